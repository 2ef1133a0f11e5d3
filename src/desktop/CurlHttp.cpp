/*
 * Carries requests from the calling thread to one worker thread and brings their outcomes back.
 * send() records who waits under a fresh id and queues a Transfer; the worker's run() starts it on
 * curl's multi handle, and conclude() turns its end into a Finished. poll() then matches that by
 * id, moves a download into place and calls the callback on its own caller's thread. The two
 * queues and the stopping flag are shared under the mutex, while the waiting requests are touched
 * outside the worker only.
 */
#include "desktop/CurlHttp.h"

#include "desktop/UrlPolicy.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// Five redirects in a row are followed; a sixth fails the request.
constexpr long kMostRedirects = 5;
constexpr int kPollMilliseconds = 100;

/// What the worker hands back for one request.
struct Finished {
    std::uint64_t id = 0;
    engine::HttpReply reply;
    /// A download's bytes, complete only when the reply is ok.
    std::optional<fs::path> written;
};

/// One transfer while the worker runs it.
struct Transfer {
    std::uint64_t id = 0;
    engine::LifeToken owner;
    std::string url;
    std::optional<std::string> form;
    std::optional<fs::path> file;
    engine::HttpLimits limits;
    /// Certificate authorities trusted beside the system's, for a server of one's own.
    fs::path trusted;

    CURL* easy = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    std::string body;
    std::FILE* out = nullptr;
    fs::path temporary;
    std::size_t bytes = 0;
    bool tooLarge = false;
};

// curl hands over each piece of a body here, on the worker thread. Any return value other than the
// piece's length makes curl abort, so a short fwrite on a full disk ends the transfer too.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // Counted here as well as through curl's own size limit, because a server need not announce a
    // length. With a limit of 1000 and 900 bytes received, a piece of 100 still fits and one of
    // 101 is refused.
    if (transfer.bytes + length > transfer.limits.maxBytes) {
        transfer.tooLarge = true;
        return 0; // aborts the transfer
    }
    transfer.bytes += length;
    if (transfer.out)
        return std::fwrite(data, 1, length, transfer.out);
    transfer.body.append(data, length);
    return length;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Nobody would hear the reply of a request whose owner has gone.
    return static_cast<Transfer*>(user)->owner.expired() ? 1 : 0;
}

/// Opens a download's temporary file beside its target, so that the final rename stays on one disk.
bool openTemporary(Transfer& transfer) {
    // A target of maps/a.png gives maps/.a.png.XXXXXX, whose six X's mkstemp replaces in place, so
    // the pattern must be a writable string.
    std::string pattern =
        (transfer.file->parent_path() / ("." + transfer.file->filename().string() + ".XXXXXX")).string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        return false;
    transfer.temporary = pattern;
    // From here the stream owns the descriptor and fclose closes both; only when fdopen fails must
    // the descriptor be closed by hand.
    transfer.out = fdopen(descriptor, "wb");
    if (!transfer.out) {
        close(descriptor);
        fs::remove(transfer.temporary);
        return false;
    }
    return true;
}

// curl keeps the addresses of the transfer and its error buffer, so the Transfer must already be
// at its final place and stay there until the easy handle is cleaned up.
void configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const auto timeout = static_cast<long>(transfer.limits.timeout.count());
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    // Keeps curl from using signals for its timeouts, which would not be safe beside other
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may only lead to https, so that it cannot take a request off this machine in the clear.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!transfer.trusted.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, transfer.trusted.c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    // curl calls the progress function only when NOPROGRESS is off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Zibuville/" ZIBU_VERSION);
    // Setting the fields also turns the request into a POST; without a form it stays a GET. curl
    // takes its own copy, measured up to the first zero byte.
    if (transfer.form)
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, transfer.form->c_str());
}

// Must run before the easy handle is cleaned up, as it still asks it for the status. The status
// stays 0 when no response came.
Finished conclude(Transfer& transfer, CURLcode code) {
    Finished finished{.id = transfer.id};
    engine::HttpReply& reply = finished.reply;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    // Closing flushes the last buffered bytes, so a full disk may show only here. The stream is
    // closed whatever the code, but an earlier error is kept.
    if (transfer.out && std::fclose(transfer.out) != 0 && code == CURLE_OK)
        code = CURLE_WRITE_ERROR;
    transfer.out = nullptr;

    // Size comes first: when receive() stops a transfer, curl reports a mere write error. A 404 is
    // a success to curl, so the status is checked last; it gives "the server answered 404" with ok
    // false, and a post still gets the body.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        reply.error = "the reply is larger than " + std::to_string(transfer.limits.maxBytes) + " bytes";
    else if (code != CURLE_OK)
        reply.error = *transfer.error ? transfer.error : curl_easy_strerror(code);
    else if (status < 200 || status > 299)
        reply.error = "the server answered " + std::to_string(status);
    reply.ok = reply.error.empty();
    reply.body = std::move(transfer.body);

    if (!transfer.temporary.empty()) {
        if (reply.ok) {
            finished.written = transfer.temporary;
        } else {
            std::error_code ignored;
            fs::remove(transfer.temporary, ignored);
        }
    }
    return finished;
}

} // namespace

/// The thread that runs every transfer at once on one multi handle.
struct CurlHttp::Worker {
    std::mutex mutex;
    std::deque<Transfer> incoming;
    std::vector<Finished> finished;
    bool stopping = false;
    CURLM* multi = curl_multi_init();
    // Declared last because run() starts at once and uses the members above, which must exist by
    // then.
    std::thread thread{[this] { run(); }};

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        // Wakes the worker from its poll so that it sees the flag now. The multi handle may be
        // freed only after the join, as the worker uses it until then.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void add(Transfer transfer) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi);
    }

    // Called on the worker for transfers that ended and on the sender's thread for requests
    // refused at once, hence the lock.
    void finish(Finished done) {
        std::lock_guard lock(mutex);
        finished.push_back(std::move(done));
    }

    // Empties the queue in one step, so the callbacks run without the lock. A callback may send
    // another request, which takes this same mutex.
    std::vector<Finished> takeFinished() {
        std::lock_guard lock(mutex);
        return std::exchange(finished, {});
    }

    // Moves the transfer into the list before configuring it, so that curl gets its lasting
    // address. A failed start still produces a reply, and the entry just added is dropped again.
    void start(std::list<Transfer>& running, Transfer transfer) {
        Transfer& started = running.emplace_back(std::move(transfer));
        started.easy = curl_easy_init();
        if (!started.easy || (started.file && !openTemporary(started))) {
            finish({.id = started.id, .reply = {.error = "cannot start the request"}});
            if (started.easy)
                curl_easy_cleanup(started.easy);
            running.pop_back();
            return;
        }
        configure(started);
        curl_multi_add_handle(multi, started.easy);
    }

    // The order matters: the handle leaves the multi handle, is read by conclude(), is freed, and
    // only then does the Transfer it points into go.
    void end(std::list<Transfer>& running, CURL* easy, CURLcode code) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        curl_multi_remove_handle(multi, easy);
        finish(conclude(*transfer, code));
        curl_easy_cleanup(easy);
        running.remove_if([transfer](const Transfer& each) { return &each == transfer; });
    }

    void run() {
        std::list<Transfer> running; // a list, because curl keeps pointers to each transfer
        while (true) {
            std::deque<Transfer> arrived;
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    break;
                // Taken over under the lock but started after it, since start() may call finish(),
                // which locks the mutex again.
                arrived.swap(incoming);
            }
            for (Transfer& transfer : arrived)
                start(running, std::move(transfer));
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE)
                    end(running, message->easy_handle, message->data.result);
            // Sleeps until there is traffic, a wakeup or 100 ms have passed. A wakeup sent just
            // before this call is not lost: it makes the poll return at once.
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        // Transfers cut off by the shutdown get no reply; their handles, streams and temporary
        // files are released here.
        for (Transfer& transfer : running) {
            curl_multi_remove_handle(multi, transfer.easy);
            curl_easy_cleanup(transfer.easy);
            if (transfer.out)
                std::fclose(transfer.out);
            if (!transfer.temporary.empty())
                fs::remove(transfer.temporary);
        }
    }
};

CurlHttp::CurlHttp(bool offline, std::filesystem::path trusted)
    : offline_(offline), trusted_(std::move(trusted)) {
    // Must precede the worker, whose thread and multi handle use curl from the moment they are
    // made.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_ = std::make_unique<Worker>();
}

CurlHttp::~CurlHttp() {
    // Joins the thread before curl's global state goes; left to the member's own destruction, that
    // would happen too late.
    worker_.reset();
    curl_global_cleanup();
}

void CurlHttp::post(engine::Owner& owner, const std::string& url, const engine::FormFields& fields,
                    std::function<void(const engine::HttpReply&)> onReply, engine::HttpLimits limits) {
    send({.owner = owner.life(),
          .url = url,
          .form = engine::formBody(fields),
          .onReply = std::move(onReply),
          .limits = limits});
}

void CurlHttp::download(engine::Owner& owner, const std::string& url, const fs::path& file,
                        std::function<void(const engine::HttpReply&)> onReply, engine::HttpLimits limits) {
    send({.owner = owner.life(), .url = url, .file = file, .onReply = std::move(onReply), .limits = limits});
}

void CurlHttp::send(HttpRequest request) {
    const std::uint64_t id = nextId_++;
    // Recorded before any refusal, so that a refused request also counts as pending and is
    // answered through poll(). The file is copied because the transfer needs it too.
    waiting_.emplace(id, Waiting{request.owner, request.file, std::move(request.onReply)});
    std::optional<std::string> refusal = refusalReason(request.url);
    if (!refusal && offline_)
        refusal = "the device is offline";
    if (refusal) {
        worker_->finish({.id = id, .reply = {.error = *refusal}});
        return;
    }
    worker_->add({.id = id,
                  .owner = request.owner,
                  .url = std::move(request.url),
                  .form = std::move(request.form),
                  .file = std::move(request.file),
                  .limits = request.limits,
                  .trusted = trusted_});
}

void CurlHttp::poll() {
    for (Finished& finished : worker_->takeFinished()) {
        const auto found = waiting_.find(finished.id);
        if (found == waiting_.end())
            continue;
        Waiting waiting = std::move(found->second);
        // Removed before the callback runs, so that the callback may send anew and no longer finds
        // this request pending.
        waiting_.erase(found);
        std::error_code error;
        // Asked again here, since the owner may have gone after the transfer ended, even through
        // an earlier callback of this same round.
        if (waiting.owner.expired()) {
            if (finished.written)
                fs::remove(*finished.written, error);
            continue;
        }
        if (finished.written) {
            // The target appears, or is replaced, only once the download is complete. If the
            // rename fails, a reply that was ok becomes a failure before the callback sees it.
            fs::rename(*finished.written, *waiting.file, error);
            if (error) {
                fs::remove(*finished.written, error);
                finished.reply.ok = false;
                finished.reply.error = "cannot write " + waiting.file->string();
            }
        }
        if (waiting.onReply)
            waiting.onReply(finished.reply);
    }
}

} // namespace desktop
