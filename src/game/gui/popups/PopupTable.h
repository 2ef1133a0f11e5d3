// Every popup of the game is opened by a request: an event whose name says which window to show, with
// params of the type its row gives. This is the one table of those requests: how each window is shown,
// and, filled in by the screens that own the windows, the constructor that builds it.
//
// A screen opens a popup with `openPopup(hooks, popups::askLink, message)`, and the module that owns a
// window registers it once at start-up: `table.setConstructor(popups::askLink, [&](const UserMessage&
// message) { return AskLinkPopup::newWindow(..., message); })`.
#pragma once

#include "engine/events/EventBus.h"
#include "game/gui/popups/PopupWindow.h"
#include "game/services/VipOffer.h"

#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// The records that social and account windows open on; their owners define them.
struct UserMessage;
struct FriendInfo;
struct AccountConflictRecord;
struct DidNotTransferParams;
struct ZibuChoiceRecord;

/// What a request without params carries.
struct NoParams {};
/// The store a stock or market window opens on. The request fixes it; nobody sends it.
struct StoreName {
    std::string_view name;
};
/// The name the player typed for the pet.
struct AskNameParams {
    std::string name;
};
/// What an alert does once its close has ended; nothing when empty.
struct AlertParams {
    std::function<void()> onClosed;
};
/// The VIP offer opens on what the ads manager sends with it.
using VipOptions = ShowVipParams;
struct HowToPlayParams {
    /// The minigame, 1 to 4.
    int game = 1;
};

enum class PopupKind { Stack, Modal };
enum class CloseButton { No, Yes, UnlessForced };

/// A row of the table.
struct PopupRow {
    std::string_view name;
    PopupKind kind = PopupKind::Stack;
    bool blackScreen = false;
    CloseButton closeButton = CloseButton::No;
    /// The backdrop of a modal window.
    std::optional<BackgroundColor> color;
    /// The module and constructor that build the window, as its owner names them.
    std::string_view window;
    /// The store of a stock or market row.
    std::string_view store;
    /// A request of this row may come without its params, which then take their defaults.
    bool optionalParams = false;

    /// Whether a request with these params gets the presenter's close button.
    bool usesCloseButton(const std::any& params) const;
};

/// A request name together with the type of its params.
template <typename Params>
struct PopupRequest {
    PopupRow row;
};

/// The constructor of a row's window.
template <typename Params>
using PopupFactory =
    std::conditional_t<std::is_same_v<Params, NoParams>, std::function<std::unique_ptr<PopupWindow>()>,
                       std::function<std::unique_ptr<PopupWindow>(const Params&)>>;

/// A request whose window cannot be built: no constructor yet, or params of the wrong type.
class PopupError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A request that came without its params or with params of another type: refused, the game plays on.
class PopupParamsError : public PopupError {
public:
    using PopupError::PopupError;
};

namespace popups {

using enum PopupKind;
using enum CloseButton;
using enum BackgroundColor;

template <typename Params = NoParams>
constexpr PopupRequest<Params> stacked(std::string_view name, bool blackScreen, CloseButton close,
                                       std::string_view window, std::string_view store = {}) {
    return {
        {.name = name, .blackScreen = blackScreen, .closeButton = close, .window = window, .store = store}};
}

// clang-format off
inline constexpr auto notEnoughEnergy = stacked("notEnoughEnergy", true, Yes, "NotEnoughEnergyPopup.newWindow()");
inline constexpr auto notEnoughMoney = stacked("notEnoughMoney", true, Yes, "NotEnoughMoneyPopup.newWindow()");
inline constexpr auto noInternet = stacked("noInternet", true, Yes, "GenericAlerts.newNoInternetWindow()");
inline constexpr auto noMessages = stacked("noMessages", true, Yes, "GenericAlerts.newNoMessagesWindow()");
inline constexpr PopupRequest<NoParams> newExperienceLevel{{.name = "newExperienceLevel", .kind = Modal,
    .color = Green, .window = "NewExperienceLevelPopup.newWindow()"}};
inline constexpr auto showFoodStock = stacked<StoreName>("showFoodStock", true, Yes, "StockPopup.newWindow(store)", "food");
inline constexpr auto showPotionsStock = stacked<StoreName>("showPotionsStock", true, Yes, "StockPopup.newWindow(store)", "potions");
inline constexpr auto showClothesStock = stacked("showClothesStock", true, Yes, "ClothesStockPopup.newWindow()");
inline constexpr auto showFoodMarket = stacked<StoreName>("showFoodMarket", true, Yes, "MarketPopup.newWindow(store)", "food");
inline constexpr auto showPotionsMarket = stacked<StoreName>("showPotionsMarket", true, Yes, "MarketPopup.newWindow(store)", "potions");
inline constexpr auto showHouseStuffMarket = stacked<StoreName>("showHouseStuffMarket", true, Yes, "MarketPopup.newWindow(store)", "houseStuff");
inline constexpr auto showClothesMarket = stacked<StoreName>("showClothesMarket", true, Yes, "MarketPopup.newWindow(store)", "clothes");
inline constexpr auto requireFacebook = stacked("requireFacebook", true, No, "RequireFacebookPopup.newWindow()");
inline constexpr auto buyCoins = stacked("buyCoins", true, Yes, "BuyCoinsPopup.newWindow()");
inline constexpr auto showNotifications = stacked("showNotifications", true, Yes, "SocialNotificationsPopup.newWindow()");
inline constexpr auto openGift = stacked<UserMessage>("openGift", true, No, "OpenGiftPopup.newWindow(message)");
inline constexpr auto askLink = stacked<UserMessage>("askLink", true, Yes, "AskLinkPopup.newWindow(message)");
inline constexpr auto sendLink = stacked<FriendInfo>("sendLink", false, Yes, "SendLinkPopup.newWindow(friend)");
inline constexpr auto sendGift = stacked<FriendInfo>("sendGift", false, Yes, "SendGiftPopup.newWindow(friend)");
inline constexpr PopupRequest<UserMessage> linkAccepted{{.name = "linkAccepted", .kind = Modal, .color = Yellow,
    .window = "LinkAcceptedPopup.newWindow(message)"}};
inline constexpr auto askRejectLink = stacked<UserMessage>("askRejectLink", true, No, "ConfirmRejectLinkPopup.newWindow(message)");
inline constexpr auto confirmReject = stacked<UserMessage>("confirmReject", true, Yes, "GenericAlerts.newRejectLinkSent(message)");
inline constexpr auto waitingLinkAnswer = stacked<FriendInfo>("waitingLinkAnswer", true, No, "GenericAlerts.newWaitingLinkAnswer(friend)");
inline constexpr auto noLink = stacked<UserMessage>("noLink", true, Yes, "UnlinkRejectLinkOrTimeOutPopup.newWindow(message)");
inline constexpr auto sendUnlink = stacked<FriendInfo>("sendUnlink", false, No, "SendUnlinkPopup.newWindow(friend)");
inline constexpr auto buyRing = stacked("buyRing", true, Yes, "BuyRingPopup.newWindow()");
inline constexpr auto askNameConfirmation = stacked<AskNameParams>("askNameConfirmation", false, No, "AskNameConfirmationPopup.newWindow(name)");
inline constexpr PopupRequest<AlertParams> genericError{{.name = "genericError", .blackScreen = true, .closeButton = Yes,
    .window = "GenericAlerts.newGenericError(onClosed)", .optionalParams = true}};
inline constexpr PopupRequest<AlertParams> backupNotFound{{.name = "backupNotFound", .blackScreen = true, .closeButton = Yes,
    .window = "GenericAlerts.newBackupNotFound(onClosed)", .optionalParams = true}};
inline constexpr PopupRequest<VipOptions> showVIP{{.name = "showVIP", .kind = Modal, .closeButton = UnlessForced,
    .color = Red, .window = "VipPopup.newWindow(options)", .optionalParams = true}};
inline constexpr auto afterBuyVIP = stacked("afterBuyVIP", false, No, "AfterBuyVipPopup.newAfterBuyVipWindow()");
inline constexpr auto showTopBarOptions = stacked("showTopBarOptions", true, Yes, "ShowTopBarOptionsPopup.newWindow()");
inline constexpr auto logoutForTransfer = stacked("logoutForTransfer", true, No, "LogoutForTransferPopup.newWindow()");
inline constexpr auto logginOut = stacked("logginOut", true, No, "LogginOutPopup.newWindow()");
inline constexpr auto retrievingZibu = stacked("retrievingZibu", true, No, "RetrievingZibuPopup.newWindow()");
inline constexpr auto accountConflict = stacked<AccountConflictRecord>("accountConflict", true, Yes, "AccountConflictPopup.newWindow(record)");
inline constexpr auto afterChoosingZibu = stacked<ZibuChoiceRecord>("afterChoosingZibu", true, No, "AfterChoosingZibuPopup.newWindow(choice)");
inline constexpr auto didNotTransfer = stacked<DidNotTransferParams>("didNotTransfer", true, No, "DidNotTransferPopup.newWindow(answers)");
inline constexpr auto deviceConflict = stacked("deviceConflict", true, No, "DeviceConflictPopup.newWindow()");
inline constexpr auto rateThisApp = stacked("rateThisApp", true, No, "RateThisAppLetter.newWindow()");
inline constexpr auto noMoreVideos = stacked("noMoreVideos", true, Yes, "GenericAlerts.newNoVideosAvailableWindow()");
inline constexpr auto needLevel10 = stacked("needLevel10", true, Yes, "GenericAlerts.newReachLevel10ToEnterWindow()");
inline constexpr auto howToPlay = stacked<HowToPlayParams>("howToPlay", true, Yes, "HowToPlayPopup.newWindow(game)");
inline constexpr auto missionsPopup = stacked("missionsPopup", true, Yes, "MissionsPopup.newWindow()");

inline constexpr std::array<const PopupRow*, 44> kRows{
    &notEnoughEnergy.row, &notEnoughMoney.row, &noInternet.row, &noMessages.row, &newExperienceLevel.row,
    &showFoodStock.row, &showPotionsStock.row, &showClothesStock.row, &showFoodMarket.row,
    &showPotionsMarket.row, &showHouseStuffMarket.row, &showClothesMarket.row, &requireFacebook.row,
    &buyCoins.row, &showNotifications.row, &openGift.row, &askLink.row, &sendLink.row, &sendGift.row,
    &linkAccepted.row, &askRejectLink.row, &confirmReject.row, &waitingLinkAnswer.row, &noLink.row,
    &sendUnlink.row, &buyRing.row, &askNameConfirmation.row, &genericError.row, &backupNotFound.row,
    &showVIP.row, &afterBuyVIP.row, &showTopBarOptions.row, &logoutForTransfer.row, &logginOut.row,
    &retrievingZibu.row, &accountConflict.row, &afterChoosingZibu.row, &didNotTransfer.row,
    &deviceConflict.row, &rateThisApp.row, &noMoreVideos.row, &needLevel10.row, &howToPlay.row,
    &missionsPopup.row,
};
// clang-format on

/// The row of a request name, or null for a name that opens nothing.
const PopupRow* rowNamed(std::string_view name);

} // namespace popups

/// The constructors of the windows, by request. Modules fill it in at start-up; the presenter builds with it.
class PopupTable {
public:
    template <typename Params>
    void setConstructor(const PopupRequest<Params>& request, PopupFactory<Params> make);
    bool hasConstructor(std::string_view name) const;

    /// The window of a request, built now. Throws PopupError when the row has no constructor yet, and
    /// PopupParamsError when the params are missing or of another type than the row's.
    std::unique_ptr<PopupWindow> build(const PopupRow& row, const std::any& params) const;

private:
    using Built = std::function<std::unique_ptr<PopupWindow>(const PopupRow&, const std::any&)>;
    [[noreturn]] static void wrongParams(const PopupRow& row);

    std::map<std::string, Built, std::less<>> constructors_;
};

template <typename Params>
void PopupTable::setConstructor(const PopupRequest<Params>& request, PopupFactory<Params> make) {
    constructors_[std::string(request.row.name)] = [make = std::move(make)](const PopupRow& row,
                                                                            const std::any& params) {
        if constexpr (std::is_same_v<Params, NoParams>) {
            return make();
        } else if constexpr (std::is_same_v<Params, StoreName>) {
            return make(StoreName{row.store});
        } else {
            if (const auto* given = std::any_cast<Params>(&params))
                return make(*given);
            if (!params.has_value() && row.optionalParams)
                return make(Params{});
            wrongParams(row);
        }
    };
}

/// Opens a popup through anything that sends events: `openPopup(hooks, popups::askLink, message)`.
template <typename Sender, typename Params>
void openPopup(const Sender& sender, const PopupRequest<Params>& request,
               std::type_identity_t<Params> params) {
    sender.sendEvent(request.row.name, std::any(std::move(params)));
}
template <typename Sender, typename Params>
void openPopup(const Sender& sender, const PopupRequest<Params>& request) {
    sender.sendEvent(request.row.name, std::any());
}

} // namespace game
