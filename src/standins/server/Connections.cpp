/*
 * Keeps two ledgers, each under its own lock: open connections by address, and the bytes of
 * replies being sent. Both mark whom to drop while locked and run the callbacks only after
 * unlocking, since a callback that came back to release on the same thread would wait on the lock
 * forever. A marked entry stays listed until its owner releases it.
 */
#include "standins/server/Connections.h"

#include <algorithm>

namespace standins {

ClientConnections::Admission ClientConnections::admit(const std::shared_ptr<OpenConnection>& connection) {
    std::vector<std::shared_ptr<OpenConnection>> letGo;
    Admission admission = Admission::Taken;
    {
        const std::lock_guard lock(mutex_);
        if (open_ >= total_)
            return Admission::Full;
        std::vector<std::shared_ptr<OpenConnection>>& open = byAddress_[connection->address];
        const auto live = std::ranges::count_if(open, [](const auto& other) { return !other->lettingGo; });
        // Connections already asked to close no longer count against their address, though they
        // stay in open_ until released. With a limit of 2, one answering and one idle, a third
        // marks the idle one and is taken, so the list briefly holds three.
        if (static_cast<std::size_t>(live) >= perClient_) {
            const auto victim = std::ranges::find_if(
                open, [](const auto& other) { return !other->lettingGo && !other->answering; });
            if (victim == open.end()) {
                // Only a limit of zero gets here with an empty list, which the lookup above has
                // just created.
                if (open.empty())
                    byAddress_.erase(connection->address);
                return Admission::Refused;
            }
            (*victim)->lettingGo = true;
            letGo.push_back(*victim);
            admission = Admission::MadeRoom;
        }
        open.push_back(connection);
        ++open_;
    }
    for (const auto& victim : letGo)
        victim->letGo();
    return admission;
}

void ClientConnections::release(const OpenConnection& connection) {
    const std::lock_guard lock(mutex_);
    const auto found = byAddress_.find(connection.address);
    if (found == byAddress_.end())
        return;
    const auto erased =
        std::erase_if(found->second, [&](const auto& open) { return open.get() == &connection; });
    open_ -= erased;
    if (found->second.empty())
        byAddress_.erase(found);
}

void ClientConnections::letAllGo() {
    std::vector<std::shared_ptr<OpenConnection>> all;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [address, open] : byAddress_)
            for (const auto& connection : open) {
                connection->lettingGo = true;
                all.push_back(connection);
            }
    }
    for (const auto& connection : all)
        connection->letGo();
}

HeldReplies::Ticket HeldReplies::hold(std::size_t bytes, Cut cut) {
    std::vector<Cut> cuts;
    Ticket ticket;
    {
        const std::lock_guard lock(mutex_);
        held_.push_back({bytes, std::move(cut)});
        ticket = std::prev(held_.end());
        counted_ += bytes;
        // Stops short of the new reply, so one larger than the whole bound is still sent. With a
        // bound of 100 and 60 and 30 held, a new 50 makes 140; cutting the 60 leaves 80 and spares
        // the 30.
        for (auto oldest = held_.begin(); counted_ > most_ && oldest != ticket; ++oldest)
            if (!oldest->cutting) {
                oldest->cutting = true;
                counted_ -= oldest->bytes;
                cuts.push_back(oldest->cut);
            }
    }
    for (const Cut& each : cuts)
        each();
    return ticket;
}

void HeldReplies::release(Ticket ticket) {
    const std::lock_guard lock(mutex_);
    // The bytes of a cut reply were already taken off in hold.
    if (!ticket->cutting)
        counted_ -= ticket->bytes;
    held_.erase(ticket);
}

} // namespace standins
