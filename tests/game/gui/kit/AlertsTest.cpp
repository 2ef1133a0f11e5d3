/*
 * Checks the ready-made alert windows in two settings: standing alone, for their texts, colours
 * and sizes in three languages, and on the popup presenter above a friends scene that records
 * calls. On the presenter, an event sent to the run opens the window that the constructor table
 * holds for that name, and a tap on one of its buttons closes it. The scene and mailbox doubles
 * append what reaches them to lists, so the tests compare order as well as content. A language has
 * to be chosen with speak() before either the alerts or the builder exists.
 */
#include "KitFixture.h"
#include "game/gui/ColorList.h"
#include "game/gui/builders/GenericAlerts.h"
#include "game/gui/popups/PopupManager.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

/// Every alert, built by its constructor.
struct AlertCase {
    std::string_view name;
    std::function<std::unique_ptr<AlertWindow>(GenericAlerts&)> build;
    // Expected height of the middle piece of the info box, which differs from alert to alert.
    float boxHeight;
};

// The lambdas capture nothing and take the alerts as an argument, so the same table works after
// each change of language.
std::vector<AlertCase> allAlerts() {
    return {
        {"noInternet", [](GenericAlerts& alerts) { return alerts.newNoInternetWindow(); }, 32},
        {"genericError", [](GenericAlerts& alerts) { return alerts.newGenericError(); }, 48},
        {"backupNotFound", [](GenericAlerts& alerts) { return alerts.newBackupNotFound(); }, 48},
        {"noMessages", [](GenericAlerts& alerts) { return alerts.newNoMessagesWindow(); }, 92},
        {"noMoreVideos", [](GenericAlerts& alerts) { return alerts.newNoVideosAvailableWindow(); }, 48},
        {"needLevel10", [](GenericAlerts& alerts) { return alerts.newReachLevel10ToEnterWindow(); }, 48},
        {"confirmReject", [](GenericAlerts& alerts) { return alerts.newRejectLinkSent("Bubblegum", "7"); },
         32},
        {"waitingLinkAnswer", [](GenericAlerts& alerts) { return alerts.newWaitingLinkAnswer("Bubblegum"); },
         32},
    };
}

struct Alerts : KitFixture {
    void speak(const std::string& language) {
        // Alerts go first because they were built on the builder, and both go before textsIn()
        // replaces the texts they were given.
        alerts.reset();
        builder.reset();
        UserText& spoken = textsIn(language);
        builder = std::make_unique<GUIBuilder>(run, kit, spoken);
        alerts = std::make_unique<GenericAlerts>(run, kit, *builder, spoken, &sounds);
    }

    // Declared before alerts, so it is destroyed after them when the fixture ends.
    std::unique_ptr<GUIBuilder> builder;
    std::unique_ptr<GenericAlerts> alerts;
};

TEST_F(Alerts, EveryAlertHasItsTextsInEveryLanguageAndTheyFit) {
    for (const std::string language : {"en", "es", "br"}) {
        speak(language);
        for (const AlertCase& alert : allAlerts()) {
            const std::string where = language + " " + std::string(alert.name);
            auto window = alert.build(*alerts);
            // An assertion rather than an expectation, since the lines below dereference both
            // pointers.
            ASSERT_TRUE(window->titleGroup && window->infoText) << where;
            const BitmapText& message = *window->infoText;
            EXPECT_EQ(message.color(), ColorList::boldBlueText) << where;
            EXPECT_EQ(window->titleGroup->bold().color(), ColorList::boldBlueText) << where;
            EXPECT_FLOAT_EQ(window->titleGroup->regular().fontSize(), 24) << where;
            EXPECT_FLOAT_EQ(window->infoGroup->middle.height(), alert.boxHeight) << where;

            // The message stays on its sunken box, the title clear of the close button's corner.
            const engine::Box text = message.bounds();
            EXPECT_LE(text.width, 246) << where << ": " << message.text();
            // Line count times line height may exceed the box's middle piece by 20 points: a
            // middle of 32 allows 52 points of text, one of 92 allows 112.
            EXPECT_LE(message.numLines() * message.lineHeight(), alert.boxHeight + 20)
                << where << ": " << message.text();
            EXPECT_LE(window->titleGroup->width(), 220) << where << ": " << window->titleGroup->text();
        }
    }
    // textsIn() never clears this list, so one check after the loops covers the three languages.
    // The streamed front() is evaluated only when the expectation fails, that is, when the list
    // has an entry.
    EXPECT_TRUE(missingTexts.empty()) << missingTexts.front();
}

TEST_F(Alerts, TheLinkNoticesNameThePet) {
    speak("en");
    // The window is a temporary that lives to the end of the full expression, long enough for its
    // text to be read.
    EXPECT_EQ(alerts->newRejectLinkSent("Bubblegum", "7")->infoText->text(), "You declined Bubblegum.");
    EXPECT_NE(alerts->newWaitingLinkAnswer("Pip")->infoText->text().find("Pip"), std::string::npos);
    speak("br");
    EXPECT_EQ(alerts->newRejectLinkSent("Pip", "7")->infoText->text(), "Você recusou Pip.");
}

/// The friends scene, as far as the notices reach it.
struct FriendsScene : GameScene {
    using GameScene::GameScene;
    bool hasSocialPopUpView() const override { return true; }
    void setShowingPopup(bool showing) override { calls.push_back(showing ? "showing" : "not showing"); }
    void updateSocialPopUpView() override { calls.push_back("bubble"); }
    void onTapBlackScreen() override { calls.push_back("black screen"); }
    void refreshStats() override { calls.push_back("stats"); }
    void updateRingsInLowerBar() override { calls.push_back("rings"); }
    void rejectLinkToUser(const std::string& id) override { calls.push_back("reject " + id); }
    // Calls in order of arrival. Nothing empties the list, so a later check in the same test also
    // counts the earlier calls.
    std::vector<std::string> calls;
};

// A mailbox reduced to its role in these tests: a popup window that can be asked to drop a message
// row and notes that it was.
class Mailbox : public PopupWindow, public MessageRows {
public:
    Mailbox(engine::Runtime& runtime, std::vector<std::string>& log) : PopupWindow(runtime), log_(log) {
        size = 100;
    }
    void deleteMessageAndReorderView() override { log_.push_back("row dropped"); }

private:
    // Borrowed from the fixture, so the entries can still be read after the window has gone.
    std::vector<std::string>& log_;
};

/// Alerts on the real presenter, over the friends scene. The windows beneath them come from requests of
/// their own.
struct AlertsOnScreen : Alerts {
    AlertsOnScreen() {
        run.scenes().add("friends",
                         [](engine::Runtime& runtime) { return std::make_unique<FriendsScene>(runtime); });
        run.scenes().add("home",
                         [](engine::Runtime& runtime) { return std::make_unique<GameScene>(runtime); });
        // Both scenes are registered by now; the friends scene becomes the current one before any
        // window opens.
        run.scenes().gotoScene("friends");
        speak("en");
        // Needs the speak() above, as the alerts pointer is null until then. Tests may set a
        // constructor again afterwards to put another window behind an event name.
        alerts->registerIn(table);
        table.setConstructor(popups::showNotifications,
                             [this] { return std::make_unique<Mailbox>(run, log); });
        for (const auto* between : {&popups::buyCoins, &popups::notEnoughMoney})
            table.setConstructor(*between, [this] { return builder->newGenericWindowWithSizeAndColor(100); });
    }
    // Looks the scene up by name, not as the current one, so it still works after a test has moved
    // to the home scene. A scene of another type would throw std::bad_cast.
    FriendsScene& friends() { return dynamic_cast<FriendsScene&>(*run.scenes().find("friends")); }
    // Takes the last child of the popup group as the window on top, so at least one window must be
    // open.
    PopupWindow& top() {
        auto& layer = presenter.popupGroup();
        return dynamic_cast<PopupWindow&>(layer.child(layer.numChildren() - 1));
    }
    /// Taps the close button of the window on screen, once it has come to rest.
    void tapClose(const PopupWindow& window) {
        wait(500ms);
        // The window is centred at (160, 240) and its close button lies 137 to the right and 50
        // above the inner area. For a size of 100 that gives y = 240 - 50 - 50 = 140.
        tap({160 + 137, 240 - *window.size / 2 - 50});
    }

    CustomFramework metrics;
    GlobalData data;
    PopupTable table;
    std::vector<std::string> log;
    // Declared after metrics, data and table because it is constructed from them, and therefore
    // destroyed before them.
    PopupManager presenter{run, metrics, data,
                           kit, table,   [this](std::string_view id) { sounds.playSound(id); }};
};

TEST_F(AlertsOnScreen, AnErrorRunsItsActionOnceItsCloseHasEnded) {
    int closed = 0;
    // The action travels as the event's payload, an AlertParams inside std::any; the second half
    // of the test sends the same event without one.
    run.events().send("genericError", std::any(AlertParams{[&] { ++closed; }}));
    tapClose(top());
    wait(150ms);
    EXPECT_EQ(closed, 0);
    // 150 ms lies within the drop and 210 ms just past it, so the two checks bracket the moment at
    // which the action runs.
    wait(60ms);
    EXPECT_EQ(closed, 1) << "after the 200 ms drop";

    run.events().send("genericError");
    tapClose(top());
    wait(250ms);
    EXPECT_EQ(presenter.actualPopup(), nullptr) << "without an action it only closes";
}

TEST_F(AlertsOnScreen, TheRejectNoticeGoesBackToTheMailboxAndDropsTheRow) {
    // Puts the reject notice behind the noInternet event, so sending that name opens it on top of
    // the other windows.
    table.setConstructor(popups::noInternet, [this] { return alerts->newRejectLinkSent("Bubblegum", "42"); });
    run.events().send("showNotifications");
    PopupWindow& mailbox = top();
    run.events().send("buyCoins");
    run.events().send("notEnoughMoney");
    run.events().send("noInternet");
    tapClose(top());
    // Checked right after the tap: the two windows between leave the stack when the close begins,
    // not when it ends.
    EXPECT_EQ(presenter.stackedWindows(), std::vector<PopupWindow*>{&mailbox})
        << "the windows between are gone";

    wait(400ms);
    EXPECT_EQ(friends().calls, std::vector<std::string>{"reject 42"}) << "the scene rejects the link at once";
    EXPECT_TRUE(log.empty());
    wait(300ms);
    EXPECT_EQ(log, std::vector<std::string>{"row dropped"}) << "and the mailbox drops the row 300 ms later";
}

TEST_F(AlertsOnScreen, TheWaitingNoticeClosesTheStackAndUpdatesTheFriendsScene) {
    table.setConstructor(popups::logoutForTransfer, [this] { return alerts->newWaitingLinkAnswer("Pip"); });
    run.events().send("buyCoins");
    // Drops the sounds of the first window, so that front() below is the first sound of the notice
    // itself.
    recording.played.clear();
    run.events().send("logoutForTransfer");
    EXPECT_EQ(recording.played.front(), "verypositive") << "the notice cheers when it is requested";
    auto& notice = dynamic_cast<AlertWindow&>(top());
    ASSERT_TRUE(notice.button);

    wait(500ms);
    tap(notice.button->toStage({0, 0}));
    // One 200 ms span for the button's spring, one for the window's drop, and 20 ms of margin.
    wait(200ms + 200ms + 20ms);
    EXPECT_TRUE(presenter.stackedWindows().empty());
    // Comparing the whole list fixes the order of the updates and rules out repeated or extra
    // ones.
    EXPECT_EQ(friends().calls,
              (std::vector<std::string>{"not showing", "bubble", "black screen", "stats", "rings"}));

    run.scenes().gotoScene("home");
    run.events().send("logoutForTransfer");
    wait(500ms);
    tap(dynamic_cast<AlertWindow&>(top()).button->toStage({0, 0}));
    wait(500ms);
    // The five entries are those of the first close; a sixth would mean the notice had reached the
    // friends scene from another one.
    EXPECT_EQ(friends().calls.size(), 5u) << "over another scene only the close happens";
    EXPECT_EQ(presenter.actualPopup(), nullptr);
}

} // namespace
} // namespace game::testing
