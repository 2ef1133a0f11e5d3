// Anything whose state lasts the whole run: the services, the shared record, the kit. The registry owns
// them all and ends them in the reverse order of their making.
#pragma once

namespace game {

class Module {
public:
    virtual ~Module() = default;
};

} // namespace game
