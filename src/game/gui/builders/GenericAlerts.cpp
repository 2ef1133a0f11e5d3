/*
 * Builds the game's standard message windows. One shared routine makes the blue window, its title
 * and a box with the centred message from a small layout record; the public methods supply the
 * measures and the translated texts, and some add a picture, a button or work to do after closing.
 * That work is stored in the window and runs later, so it looks up the current scene afresh.
 * Alerts that need no player's name are also entered in the popup table, to be built on demand.
 */
#include "game/gui/builders/GenericAlerts.h"

#include "game/gui/ColorList.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
using namespace std::chrono_literals;

constexpr float kTitleSize = 24;
/// Inside the frame's rim the blue reaches this far into the top cap, and into the bottom one.
constexpr float kTopInside = 49;
constexpr float kBottomInside = 43;
/// The title's middle, below the top of the blue.
constexpr float kTitleDrop = 21;
constexpr float kTitleHalfHeight = 15;
constexpr engine::Duration kRowDropDelay = 300ms;
constexpr const char* kVan = "assets/graphics/social/van.png";

} // namespace

/// How one alert is sized: the window's inner height, the box's, and the message's type.
struct GenericAlerts::Layout {
    float size;
    float boxHeight;
    std::string_view title;
    float fontSize = 16;
    float width = 220;
    float lineHeight = 20;
};

GenericAlerts::GenericAlerts(engine::Runtime& runtime, GUIKit& kit, GUIBuilder& builder,
                             const UserText& texts, SoundManager* sounds)
    : runtime_(runtime), kit_(kit), builder_(builder), texts_(texts), sounds_(sounds) {}

// Null when the current scene is not a GameScene, so callers that use the result check it.
GameScene* GenericAlerts::currentScene() const {
    return dynamic_cast<GameScene*>(runtime_.scenes().current());
}

// Measures are taken from the window's centre. For a size of 54 the title's middle is at -27 - 49
// + 21 = -55. The handles stored in the window (title, box, text) let the methods below adjust the
// result.
std::unique_ptr<AlertWindow> GenericAlerts::newAlert(const Layout& layout, const std::string& message) const {
    auto window = std::make_unique<AlertWindow>(runtime_, kit_.sheets(), currentScene(), layout.size,
                                                WindowColor::Blue);
    const auto edge = ColorList::boldBlueText;

    auto& title = builder_.newBoldTitleWithTextFontSizeAndColor(*window, texts_.translate(layout.title),
                                                                kTitleSize, edge);
    title.y = -layout.size / 2 - kTopInside + kTitleDrop;
    window->titleGroup = title;

    // The box takes the middle of the blue below the title, reaching into the caps where it is taller
    // than the band.
    const float below = ((title.y + kTitleHalfHeight) + (layout.size / 2 + kBottomInside)) / 2;
    // The size cancels out of this midpoint: for 54 the title ends at -40 and the blue at 70, for
    // 40 at -33 and 63, and both give 15. Changing one of the constants above therefore shifts the
    // box in every alert.
    auto& box = builder_.createEmbossedSquareWithSize(*window, layout.boxHeight);
    // A panel's origin is the top of its middle band, so half the height is taken off: a box of 48
    // starts at 15 - 24 = -9 and ends at 39.
    box.y = below - layout.boxHeight / 2;
    window->infoGroup = box;
    auto& text = kit_.newBitmapText(box, {.font = std::string(regularFont),
                                          .fontSize = layout.fontSize,
                                          .width = layout.width,
                                          .lineHeight = layout.lineHeight,
                                          .text = message,
                                          .y = layout.boxHeight / 2});
    text.setFillColor(edge.r, edge.g, edge.b);
    // Lines hang from the text's position: centre what they draw on the box.
    const engine::Box drawn = text.bounds();
    // Replaces the provisional y given above, as the drawn height is known only once the text is
    // laid out. If the glyphs run from 10 to 60 below the text's position, their middle is 35, and
    // in a box of 48 the text moves to 24 - 35 = -11.
    text.y = layout.boxHeight / 2 - (drawn.y + drawn.height / 2);
    window->infoText = text;
    return window;
}

std::unique_ptr<AlertWindow> GenericAlerts::newNoInternetWindow() const {
    return newAlert({.size = 40, .boxHeight = 32, .title = "NoInternetAlertTitle"},
                    texts_.translate("NoInternetAlertText"));
}

std::unique_ptr<AlertWindow> GenericAlerts::newGenericError(std::function<void()> onClosed) const {
    auto window = newAlert({.size = 54, .boxHeight = 48, .title = "genericErrorTitle", .width = 236},
                           texts_.translate("genericErrorText"));
    // Kept for the end of the closing transition; nothing is called while the window is being
    // built.
    window->afterCloseTransition = std::move(onClosed);
    return window;
}

std::unique_ptr<AlertWindow> GenericAlerts::newBackupNotFound(std::function<void()> onClosed) const {
    auto window =
        newAlert({.size = 54, .boxHeight = 48, .title = "zibuNotFoundTitle", .fontSize = 15, .width = 236},
                 texts_.translate("zibuNotFoundText"));
    window->afterCloseTransition = std::move(onClosed);
    return window;
}

std::unique_ptr<AlertWindow> GenericAlerts::newNoMessagesWindow() const {
    // The box is taller than the window's inner 86 points. Its band runs from -31 to 61, and with
    // its 17-point edges from -48 to 78, which leaves 8 points of blue under the title and 8 above
    // the lower rim.
    return newAlert({.size = 86, .boxHeight = 92, .title = "NoMessagesAlertTitle", .width = 230},
                    texts_.translate("NoMessagesAlertText"));
}

std::unique_ptr<AlertWindow> GenericAlerts::newNoVideosAvailableWindow() const {
    return newAlert({.size = 54, .boxHeight = 48, .title = "NoVideosAlertTitle", .width = 230},
                    texts_.translate("NoVideosAlertText"));
}

std::unique_ptr<AlertWindow> GenericAlerts::newReachLevel10ToEnterWindow() const {
    return newAlert({.size = 54, .boxHeight = 48, .title = "NeedLevel10Title", .width = 230},
                    texts_.translate("NeedLevel10Text"));
}

// The sender's id is copied into the closing work because the caller's string may be gone by then.
// The notice is held by reference, which is sound because the window itself stores that work.
std::unique_ptr<AlertWindow> GenericAlerts::newRejectLinkSent(const std::string& senderZibuName,
                                                              const std::string& senderZibuId) const {
    auto window = newAlert({.size = 40, .boxHeight = 32, .title = "AfterConfirmRejectTitle"},
                           texts_.translate("AfterConfirmRejectText", {senderZibuName}));
    window->backToFirstOnClose = true;
    AlertWindow& notice = *window;
    window->afterCloseTransition = [this, &notice, senderZibuId] {
        // The windows between the mailbox and this notice are already gone: the window it returns to is the
        // mailbox. The timer is the mailbox's own, so it ends with it.
        if (PopupWindow* mailbox = notice.getLastPopup())
            mailbox->after(kRowDropDelay, [mailbox] {
                // Checked when the timer fires: a window that has no message rows is left as it
                // is.
                if (auto* rows = dynamic_cast<MessageRows*>(mailbox))
                    rows->deleteMessageAndReorderView();
            });
        // Runs at once, not after the row's delay, and also when there was no window to return to.
        if (GameScene* scene = currentScene())
            scene->rejectLinkToUser(senderZibuId);
    };
    return window;
}

// Places its parts by hand for an inner size of 160: the van spans -91.5 to 19.5, the message band
// 30 to 62, and the button is centred at 112. A change to the size or to one part means checking
// the others.
std::unique_ptr<AlertWindow> GenericAlerts::newWaitingLinkAnswer(const std::string& friendZibuName) const {
    auto window = newAlert(
        {.size = 160, .boxHeight = 32, .title = "WaitingLinkAlertTitle", .fontSize = 14, .lineHeight = 18},
        texts_.translate("WaitingLinkAlertInfo", {friendZibuName}));
    window->closeOthersOnEnd = true;
    AlertWindow& notice = *window;

    auto& van = window->add<engine::Image>(kit_.sheets().picture(kVan), 208.f, 111.f);
    van.y = -36;
    // Overrides the shared placement, which would put the box at 15 - 16 = -1, behind the van. The
    // message moves along, being a child of the box.
    window->infoGroup->y = 30;
    SmallButton& ok =
        kit_.buttons().newSmallButton(notice, ButtonColor::Green, texts_.translate("WaitingLinkAlertButton"));
    ok.y = 112;
    // The tap only starts the closing; the refresh below waits until the window has gone.
    ok.onTap = [&notice](KitButton&) { notice.popupEnded(); };
    window->button = ok;

    // Sounds are optional, and a null manager leaves the notice silent. The sound starts when the
    // window is built, so build it only when it is about to be shown.
    if (sounds_)
        sounds_->playSound("verypositive");

    // Does nothing unless the scene current at closing time has its social view; only then are the
    // popup flag, that view, the stats and the lower bar brought up to date.
    window->afterCloseTransition = [this] {
        GameScene* scene = currentScene();
        if (!scene || !scene->hasSocialPopUpView())
            return;
        scene->setShowingPopup(false);
        scene->updateSocialPopUpView();
        scene->onTapBlackScreen();
        scene->refreshStats();
        scene->updateRingsInLowerBar();
    };
    return window;
}

// The table keeps functions that point back to this object, so it must outlive their use. Each
// call builds a new window. The last two entries take parameters, from which they copy the
// callback to run after closing.
void GenericAlerts::registerIn(PopupTable& table) const {
    table.setConstructor(popups::noInternet, [this] { return newNoInternetWindow(); });
    table.setConstructor(popups::noMessages, [this] { return newNoMessagesWindow(); });
    table.setConstructor(popups::noMoreVideos, [this] { return newNoVideosAvailableWindow(); });
    table.setConstructor(popups::needLevel10, [this] { return newReachLevel10ToEnterWindow(); });
    table.setConstructor(popups::genericError,
                         [this](const AlertParams& params) { return newGenericError(params.onClosed); });
    table.setConstructor(popups::backupNotFound,
                         [this](const AlertParams& params) { return newBackupNotFound(params.onClosed); });
}

} // namespace game
