#include "standins/social/LocalSocialNetwork.h"

#include "engine/Runtime.h"
#include "standins/social/Avatar.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <stdexcept>
#include <system_error>

namespace standins {

using nlohmann::json;

namespace {

constexpr int kLargestPicture = 1024;

engine::HttpReply success(std::string body) {
    return {.ok = true, .status = 200, .body = std::move(body), .error = {}};
}

engine::HttpReply refusal(int status, const std::string& why) {
    return {.ok = false, .status = status, .body = json{{"error", {{"message", why}}}}.dump(), .error = why};
}

bool isPictureId(std::string_view id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_' || letter == '-';
    });
}

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::create_directories(to.parent_path(), error);
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
}

std::shared_future<engine::HttpReply> ready(engine::HttpReply reply) {
    std::promise<engine::HttpReply> promise;
    promise.set_value(std::move(reply));
    return promise.get_future().share();
}

/// Work that is done inside the call; the lambda lives only while the call runs.
template <typename Reply>
auto atOnce(Reply&& reply) {
    return [&reply](const std::function<void(std::shared_future<engine::HttpReply>)>& send) {
        send(ready(reply()));
    };
}

/// The friends list of the accounts the directory gave; a failure when it gave none.
engine::HttpReply friendsListOf(const std::optional<std::vector<SocialAccount>>& others) {
    if (!others)
        return refusal(503, "the friends list cannot be had now");
    json data = json::array();
    for (const SocialAccount& other : *others)
        data.push_back({{"id", other.id}, {"name", other.name}});
    return success(json{{"data", data}}.dump());
}

} // namespace

LocalSocialNetwork::LocalSocialNetwork(SocialDirectory& directory, SocialPosts& posts, std::string account,
                                       std::filesystem::path photos)
    : directory_(directory), posts_(posts), name_(std::move(account)), photos_(std::move(photos)) {
    if (!isAccountName(name_))
        throw std::invalid_argument("not an account name: " + name_);
    account_ = {accountIdFor(name_), name_};
}

std::int64_t LocalSocialNetwork::now(const engine::Owner& owner) const {
    return static_cast<std::int64_t>(std::floor(owner.runtime().platform().clock.unixNow()));
}

std::optional<SocialFault> LocalSocialNetwork::takeFault(const std::string& call) {
    const auto found = faults_.find(call);
    if (found == faults_.end())
        return std::nullopt;
    SocialFault fault = found->second;
    if (found->second.times && --*found->second.times <= 0)
        faults_.erase(found);
    return fault;
}

bool LocalSocialNetwork::allows(const std::string& permission) const {
    return loggedIn_ && permissions_.contains(permission);
}

namespace {

/// Hands the reply to `onReply` once its work is done: waiting for it, or looking again at each step so
/// that work still going on off the game's thread never holds a step up.
void deliver(engine::Owner& owner, std::shared_future<engine::HttpReply> reply, bool wait,
             const LocalSocialNetwork::OnReply& onReply) {
    if (!wait && reply.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        owner.after(engine::Duration{},
                    [&owner, reply = std::move(reply), onReply] { deliver(owner, reply, false, onReply); });
        return;
    }
    onReply(reply.get());
}

/// Sends a reply to `onReply` after the latency, spoilt, doubled or delayed as the call's fault says. The
/// owner is alive whenever it runs: at once, or from a reply that only reaches a live owner.
auto sender(engine::Owner& owner, const std::optional<SocialFault>& fault, bool waitForWork,
            LocalSocialNetwork::OnReply onReply) {
    return [&owner, fault, waitForWork,
            onReply = std::move(onReply)](std::shared_future<engine::HttpReply> reply) {
        int copies = 1;
        engine::Duration delay = LocalSocialNetwork::kLatency;
        std::optional<std::string> spoilt;
        if (fault) {
            if (fault->body && !fault->fail)
                spoilt = *fault->body;
            copies = std::max(fault->copies, 1);
            delay += fault->delay;
        }
        // The timers belong to the caller, so a reply never reaches an owner that has gone.
        for (int copy = 0; copy < copies; ++copy)
            owner.after(delay, [&owner, reply, spoilt, waitForWork, onReply] {
                if (spoilt)
                    onReply(success(*spoilt));
                else
                    deliver(owner, reply, waitForWork, onReply);
            });
    };
}

} // namespace

std::optional<LocalSocialNetwork::Send> LocalSocialNetwork::open(engine::Owner& owner,
                                                                 const std::string& call, OnReply onReply) {
    callLog_.push_back(call);
    const auto fault = takeFault(call);
    if (fault && fault->silent)
        return std::nullopt;
    Send send = sender(owner, fault, waitForWork_, std::move(onReply));
    // A call that fails on the way does nothing; one whose reply is spoiled has still been done.
    if (fault && fault->fail) {
        send(ready(refusal(500, "the network failed")));
        return std::nullopt;
    }
    return send;
}

void LocalSocialNetwork::answer(engine::Owner& owner, const std::string& call, const Work& work,
                                OnReply onReply) {
    if (auto send = open(owner, call, std::move(onReply)))
        work(std::move(*send));
}

void LocalSocialNetwork::answerInTheBackground(engine::Owner& owner, const std::string& call,
                                               std::function<engine::HttpReply()> work, OnReply onReply) {
    if (auto send = open(owner, call, std::move(onReply)))
        (*send)(std::async(std::launch::async, std::move(work)).share());
}

void LocalSocialNetwork::login(engine::Owner& owner, const std::string& appId,
                               const std::vector<std::string>& permissions, OnPhase onPhase) {
    callLog_.push_back(kLogin);
    std::string phase = appId.empty() ? "loginFailed" : "login";
    int copies = 1;
    engine::Duration delay = kLatency;
    if (const auto fault = takeFault(kLogin)) {
        if (fault->silent)
            return;
        if (fault->fail)
            phase = "loginFailed";
        else if (fault->phase)
            phase = *fault->phase;
        copies = std::max(fault->copies, 1);
        delay += fault->delay;
    }
    auto tell = [&owner, copies, delay, onPhase = std::move(onPhase)](const std::string& ended) {
        for (int copy = 0; copy < copies; ++copy)
            owner.after(delay, [ended, onPhase] { onPhase(ended); });
    };
    if (phase != "login")
        return tell(phase);
    // The account is on the server's directory from the first login on; without the directory there is no
    // login, as there is none without the network.
    directory_.join(owner, name_,
                    [this, permissions, tell = std::move(tell)](std::optional<SocialAccount> joined) {
                        if (!joined)
                            return tell("loginFailed");
                        loggedIn_ = true;
                        permissions_.insert(permissions.begin(), permissions.end());
                        tell("login");
                    });
}

void LocalSocialNetwork::logout() {
    loggedIn_ = false;
    permissions_.clear();
}

void LocalSocialNetwork::request(engine::Owner& owner, const std::string& path, OnReply onReply) {
    answer(
        owner, path, [this, &owner, path](Send send) { read(owner, path, std::move(send)); },
        std::move(onReply));
}

void LocalSocialNetwork::read(engine::Owner& owner, const std::string& path, Send send) {
    if (!loggedIn_)
        return send(ready(refusal(401, "not logged in")));
    if (path == kMe)
        return send(ready(success(json{{"id", account_.id}, {"name", account_.name}}.dump())));
    if (path != kFriends)
        return send(ready(refusal(404, "no such path")));
    if (!allows(kFriendsPermission))
        return send(ready(refusal(403, "the friends list was not allowed")));
    // A thousand accounts take milliseconds to read and list again, so that is done off the game's thread,
    // as a real network makes its replies away from the game.
    directory_.accounts(owner, account_.id,
                        [id = account_.id, send = std::move(send)](const engine::HttpReply& reply) {
                            send(std::async(std::launch::async, [reply, id] {
                                     return friendsListOf(SocialDirectory::othersIn(reply, id));
                                 }).share());
                        });
}

void LocalSocialNetwork::postPhoto(engine::Owner& owner, const std::filesystem::path& photo,
                                   OnReply onReply) {
    answer(owner, kPhoto, atOnce([&] {
               std::error_code error;
               if (!allows(kPublishPermission))
                   return refusal(403, "posting was not allowed");
               if (!std::filesystem::is_regular_file(photo, error))
                   return refusal(400, "no photo to post");
               const std::int64_t post = posts_.record(
                   account_.id, "photo", json{{"file", photo.filename().string()}}.dump(), now(owner));
               if (!copyFile(photo, photos_ / fmt::format("{}{}", post, photo.extension().string())))
                   return refusal(500, "the photo could not be kept");
               return success(
                   json{{"id", std::to_string(post)}, {"post_id", fmt::format("{}_{}", account_.id, post)}}
                       .dump());
           }),
           std::move(onReply));
}

void LocalSocialNetwork::showDialog(engine::Owner& owner, const std::string& action,
                                    const engine::FormFields& fields, OnReply onReply) {
    answer(owner, action, atOnce([&] {
               if (!loggedIn_)
                   return refusal(401, "not logged in");
               if (action != "apprequests" && action != "feed")
                   return refusal(404, "no such dialog");
               json details = json::object();
               for (const auto& [key, value] : fields)
                   details[key] = value;
               const std::int64_t post = posts_.record(account_.id, action, details.dump(), now(owner));
               if (action == "feed")
                   return success(json{{"post_id", fmt::format("{}_{}", account_.id, post)}}.dump());
               // Every friend here already plays, so an invitation reaches nobody.
               return success(json{{"request", std::to_string(post)}, {"to", json::array()}}.dump());
           }),
           std::move(onReply));
}

void LocalSocialNetwork::downloadPicture(engine::Owner& owner, const std::string& id, int size,
                                         const std::filesystem::path& file, OnReply onReply) {
    if (!isPictureId(id) || size < 1 || size > kLargestPicture)
        return answer(owner, kPicture, atOnce([] { return refusal(400, "no such picture"); }),
                      std::move(onReply));
    answerInTheBackground(
        owner, kPicture,
        [id, size, file] {
            // Written beside the file and renamed over it, so a failed write leaves the old picture.
            std::filesystem::path partial = file;
            partial += ".part";
            std::error_code error;
            std::filesystem::create_directories(file.parent_path(), error);
            if (makeAvatar(id, size).savePng(partial)) {
                std::filesystem::rename(partial, file, error);
                if (!error)
                    return success(file.filename().string());
            }
            std::filesystem::remove(partial, error);
            return refusal(500, "the picture could not be saved");
        },
        std::move(onReply));
}

} // namespace standins
