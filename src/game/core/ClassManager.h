// The registry of a run. It owns the services, the shared record and every module whose state lasts the
// run, hands them out by type or by name, and keeps the few process-wide names with their guard. Nothing
// in the game is global: two registries make two games in one process.
#pragma once

#include "engine/Runtime.h"
#include "game/core/App.h"
#include "game/core/GameScene.h"
#include "game/core/Module.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace game {

/// An access to a process-wide name that was never declared, after the guard went up.
class UndeclaredName : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ClassManager {
public:
    ClassManager(engine::Runtime& runtime, App app);
    ~ClassManager();
    ClassManager(const ClassManager&) = delete;
    ClassManager& operator=(const ClassManager&) = delete;

    engine::Runtime& runtime() const { return runtime_; }
    const App& app() const { return app_; }

    /// Makes a module for the run, of any type; the registry owns it until the run ends.
    template <typename T, typename... Args>
    T& make(Args&&... args) {
        T* made = nullptr;
        if constexpr (std::is_base_of_v<Module, T>) {
            auto module = std::make_unique<T>(std::forward<Args>(args)...);
            made = module.get();
            modules_.push_back(std::move(module));
        } else {
            auto boxed = std::make_unique<Boxed<T>>(std::forward<Args>(args)...);
            made = &boxed->value;
            modules_.push_back(std::move(boxed));
        }
        byType_[typeid(T)] = made;
        return *made;
    }

    /// Lets `module` also be found as its interface `Base`.
    template <typename Base, typename T>
    void offerAs(T& module) {
        byType_[typeid(Base)] = static_cast<Base*>(&module);
    }

    /// The module of that type; asking for one that was never made is a fault of the code that asks.
    template <typename T>
    T& get() const {
        if (T* found = find<T>())
            return *found;
        throw std::logic_error(std::string("no module ") + typeid(T).name());
    }
    template <typename T>
    T* find() const {
        const auto found = byType_.find(typeid(T));
        return found == byType_.end() ? nullptr : static_cast<T*>(found->second);
    }

    /// Names a service and how it starts; initSingletons starts them in the order they were named.
    void addSingleton(std::string name, std::function<void()> init);
    /// Whether a service of that name is registered.
    bool getInstance(std::string_view name) const;
    /// Starts every named service, in order. Once.
    void initSingletons();

    /// The scene now current, as the game sees it; null while none is.
    GameScene* currentScene() const;

    // The event functions of the run's bus.
    void sendEvent(std::string_view name, std::any params = {}) const;
    engine::ListenerHandle listenEvent(engine::Owner& owner, std::string name,
                                       std::function<void(const engine::Event&)> listener) const;

    // Process-wide names. Before the guard any name may be written; after it, only declared ones and the
    // names that existed already.
    void declare(std::string name, std::any value = {});
    const std::any& read(std::string_view name) const;
    void write(std::string_view name, std::any value);
    void installGuard();
    bool guarded() const { return guarded_; }

private:
    engine::Runtime& runtime_;
    App app_;
    template <typename T>
    struct Boxed : Module {
        template <typename... Args>
        explicit Boxed(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };

    std::vector<std::unique_ptr<Module>> modules_;
    std::map<std::type_index, void*> byType_;
    struct Singleton {
        std::string name;
        std::function<void()> init;
    };
    std::vector<Singleton> singletons_;
    bool initialised_ = false;
    std::map<std::string, std::any, std::less<>> names_;
    bool guarded_ = false;
};

} // namespace game
