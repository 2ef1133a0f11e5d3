// Anything whose state lasts the whole run: the services, the shared record, the kit. The registry owns
// them all and ends them in the reverse order of their making.
#pragma once

namespace game {

class Module {
public:
    virtual ~Module() = default;
};

/// A service that the registry brings up in a fixed order at start-up.
class Service : public Module {
public:
    /// Runs once per run, after every service exists.
    virtual void init() {}
};

} // namespace game
