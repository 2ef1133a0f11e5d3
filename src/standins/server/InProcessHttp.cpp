/*
 * Posts whose URL starts with the base are run on the server object at once, but their replies are
 * queued in waiting_ and handed out by poll(). Failures made here go through the same queue, so a
 * caller meets success and failure in the same way. Other requests are passed to the network
 * behind, which is driven by the same poll() and counted in pending(). The queue, the faults and
 * the log have no lock, so calls must not overlap between threads.
 */
#include "standins/server/InProcessHttp.h"

#include <cmath>

namespace standins {

namespace {

engine::HttpReply failure(std::string why) {
    return {.ok = false, .status = 0, .body = {}, .error = std::move(why)};
}

engine::HttpReply replyOf(const ServerReply& reply) {
    return {.ok = reply.ok(),
            .status = reply.status,
            .body = reply.body,
            .error = reply.ok() ? std::string() : "HTTP " + std::to_string(reply.status)};
}

// Rounds up, so a time-out of 2.5 steps allows 3 polls.
int pollsWithin(engine::Duration timeout) {
    return static_cast<int>(std::ceil(timeout / engine::kStep));
}

} // namespace

InProcessHttp::InProcessHttp(GameServer& server, std::string base, engine::Http* network)
    : server_(server), base_(std::move(base)), network_(network) {}

void InProcessHttp::post(engine::Owner& owner, const std::string& url, const engine::FormFields& fields,
                         std::function<void(const engine::HttpReply&)> onReply, engine::HttpLimits limits) {
    if (url.starts_with(base_))
        submit(owner.life(), url, fields, std::move(onReply), limits);
    else if (network_ && online_)
        network_->post(owner, url, fields, std::move(onReply), limits);
    else
        answerLater(owner.life(), std::move(onReply), failure("no network"));
}

void InProcessHttp::submit(engine::LifeToken owner, const std::string& url, const engine::FormFields& fields,
                           std::function<void(const engine::HttpReply&)> onReply, engine::HttpLimits limits) {
    // Without a '?', find() gives npos and the count is huge, which substr() cuts at the URL's
    // end. With a base of 10 characters and a '?' at 30, the path is the 20 characters from 10.
    const std::string path = url.substr(base_.size(), url.find('?', base_.size()) - base_.size());
    requestLog_.push_back(path);
    if (!online_)
        return answerLater(owner, std::move(onReply), failure("offline"));

    // Taken after the offline check, so an offline request uses up none of a fault's count. The
    // order below matters: `fail` returns before the server is called, while `loseReply` returns
    // after handle(), whose changes stay.
    const ServerFault fault = takeFault(path).value_or(ServerFault{});
    if (fault.fail)
        return answerLater(owner, std::move(onReply), failure("the server cannot be reached"));
    engine::HttpReply reply = replyOf(server_.handle(path, fields));
    if (fault.loseReply)
        return answerLater(owner, std::move(onReply), failure("the connection broke"));
    if (fault.body)
        reply = {.ok = true, .status = 200, .body = *fault.body, .error = {}};
    if (reply.body.size() > limits.maxBytes)
        reply = failure("the reply is too large");
    const int timeoutPolls = pollsWithin(limits.timeout);
    // With a delay of 5 and 3 polls allowed, the caller gets a failure after 3, although the
    // server has already acted.
    if (fault.delayPolls >= timeoutPolls)
        return answerLater(owner, std::move(onReply), failure("timed out"), timeoutPolls);
    // The callback is copied, not moved, because each delivery needs its own; with 0 copies the
    // caller hears nothing.
    for (int copy = 0; copy < fault.copies; ++copy)
        answerLater(owner, onReply, reply, fault.delayPolls);
}

void InProcessHttp::download(engine::Owner& owner, const std::string& url, const std::filesystem::path& file,
                             std::function<void(const engine::HttpReply&)> onReply,
                             engine::HttpLimits limits) {
    // The game server serves no files; pictures come from elsewhere.
    if (network_ && online_ && !url.starts_with(base_))
        network_->download(owner, url, file, std::move(onReply), limits);
    else
        answerLater(owner.life(), std::move(onReply), failure("no file here"));
}

bool InProcessHttp::online() const {
    return online_;
}

void InProcessHttp::poll() {
    if (network_)
        network_->poll();
    std::vector<Waiting> due, later;
    // A wait of 0 is due now; a wait of 2 is passed over twice and due at the third poll. The
    // count drops before the entry is moved, so the lowered value is kept.
    for (Waiting& waiting : std::exchange(waiting_, {}))
        (waiting.polls-- > 0 ? later : due).push_back(std::move(waiting));
    // Requests posted by the callbacks below are answered at a later poll.
    waiting_ = std::move(later);
    // The owner is checked just before its call, since an earlier callback in this loop may have
    // ended it.
    for (const Waiting& waiting : due)
        if (!waiting.life.expired())
            waiting.onReply(waiting.reply);
}

int InProcessHttp::pending() const {
    int count = network_ ? network_->pending() : 0;
    for (const Waiting& waiting : waiting_)
        count += waiting.life.expired() ? 0 : 1;
    return count;
}

std::optional<ServerFault> InProcessHttp::takeFault(const std::string& path) {
    const auto found = faults_.find(path);
    if (found == faults_.end())
        return std::nullopt;
    ServerFault fault = found->second;
    // A count of 2 drops to 1, then to 0, which erases the entry; `fault` is a copy and outlives
    // it. A fault without a count stays.
    if (found->second.times && --*found->second.times <= 0)
        faults_.erase(found);
    return fault;
}

void InProcessHttp::answerLater(engine::LifeToken owner,
                                std::function<void(const engine::HttpReply&)> onReply,
                                engine::HttpReply reply, int polls) {
    waiting_.push_back({std::move(owner), std::move(onReply), std::move(reply), polls});
}

} // namespace standins
