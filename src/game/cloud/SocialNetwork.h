// The social network as the game uses it: a login that asks for permissions, requests of the player's
// identity and friends, the request and feed dialogs, a photo post and the friends' profile pictures.
// Replies arrive later, never inside the call, and only while the caller's owner lives; each reply goes
// to the callback of its own request. Reply bodies are the network's JSON text, read where they are used.
#pragma once

#include "engine/device/Http.h"
#include "engine/motion/Owner.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// How a login attempt ended.
enum class SocialLoginPhase { Login, Cancelled, Failed, Logout };

/// The phase the network names: "login", "loginCancelled", "loginFailed" or "logout".
std::optional<SocialLoginPhase> socialLoginPhaseNamed(std::string_view name);

class SocialNetwork {
public:
    using OnLogin = std::function<void(std::optional<SocialLoginPhase>)>;
    using OnReply = std::function<void(const engine::HttpReply&)>;

    virtual ~SocialNetwork() = default;

    /// Logs in with the application's id, asking for `permissions` (none at first).
    virtual void login(engine::Owner& owner, const std::string& appId,
                       const std::vector<std::string>& permissions, OnLogin onLogin) = 0;
    virtual void logout() = 0;
    /// Reads a path of the network, such as "me" or "me/friends".
    virtual void request(engine::Owner& owner, const std::string& path, OnReply onReply) = 0;
    /// Posts a photo file to the player's own photos.
    virtual void postPhoto(engine::Owner& owner, const std::filesystem::path& photo, OnReply onReply) = 0;
    /// Opens a dialog, such as "apprequests" or "feed", with its fields; the reply is the dialog's result.
    virtual void showDialog(engine::Owner& owner, const std::string& action, const engine::FormFields& fields,
                            OnReply onReply) = 0;
    /// Saves the profile picture of `id`, `size` pixels square, as `file`, replacing it only when the whole
    /// picture arrived.
    virtual void downloadPicture(engine::Owner& owner, const std::string& id, int size,
                                 const std::filesystem::path& file, OnReply onReply) = 0;
};

inline std::optional<SocialLoginPhase> socialLoginPhaseNamed(std::string_view name) {
    if (name == "login")
        return SocialLoginPhase::Login;
    if (name == "loginCancelled")
        return SocialLoginPhase::Cancelled;
    if (name == "loginFailed")
        return SocialLoginPhase::Failed;
    if (name == "logout")
        return SocialLoginPhase::Logout;
    return std::nullopt;
}

/// Any object with the same calls, its login reporting the phase by name, seen as a SocialNetwork; so a
/// network of our own need not know the game.
template <typename Network>
class SocialNetworkOf : public SocialNetwork {
public:
    explicit SocialNetworkOf(Network& network) : network_(network) {}

    void login(engine::Owner& owner, const std::string& appId, const std::vector<std::string>& permissions,
               OnLogin onLogin) override {
        network_.login(owner, appId, permissions, [onLogin = std::move(onLogin)](const std::string& phase) {
            onLogin(socialLoginPhaseNamed(phase));
        });
    }
    void logout() override { network_.logout(); }
    void request(engine::Owner& owner, const std::string& path, OnReply onReply) override {
        network_.request(owner, path, std::move(onReply));
    }
    void postPhoto(engine::Owner& owner, const std::filesystem::path& photo, OnReply onReply) override {
        network_.postPhoto(owner, photo, std::move(onReply));
    }
    void showDialog(engine::Owner& owner, const std::string& action, const engine::FormFields& fields,
                    OnReply onReply) override {
        network_.showDialog(owner, action, fields, std::move(onReply));
    }
    void downloadPicture(engine::Owner& owner, const std::string& id, int size,
                         const std::filesystem::path& file, OnReply onReply) override {
        network_.downloadPicture(owner, id, size, file, std::move(onReply));
    }

private:
    Network& network_;
};

} // namespace game
