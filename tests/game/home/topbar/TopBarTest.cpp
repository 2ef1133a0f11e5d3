#include "game/core/GameClock.h"
#include "game/data/LanguageManager.h"
#include "game/gui/ColorList.h"
#include "game/gui/TwoLayerLabel.h"
#include "game/gui/kit/KitButton.h"
#include "game/home/topbar/TopBarHost.h"
#include "game/home/topbar/TopBarTexts.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"
#include "journeys/Contrast.h"
#include "journeys/StageBox.h"

namespace testing_home {
namespace {

using game::Need;

TEST_F(TopBarTest, TheBalanceAndTheBarsFollowTheStats) {
    auto& bar = open();
    auto& stats = classes().get<game::StatsController>();
    EXPECT_EQ(bar.balance(), "500");

    ASSERT_TRUE(stats.addDeltaToMoney(1500));
    EXPECT_EQ(bar.balance(), "2.000");
    ASSERT_FALSE(stats.addDeltaToMoney(-5000));
    EXPECT_EQ(bar.balance(), "2.000");

    stats.addDeltaToStat(Need::Food, -100);
    stats.addDeltaToStat(Need::Energy, -70);
    stats.addDeltaToStat(Need::Social, 100);
    stats.setupStats(); // the catch-up redraws the scene's stats
    EXPECT_FLOAT_EQ(bar.needBar(Need::Food).width(), 0.42f);
    EXPECT_GT(bar.needBar(Need::Food).fill.r, 0.8f);
    const int energy = data().userStats[Need::Energy];
    EXPECT_FLOAT_EQ(bar.needBar(Need::Energy).width(), 42 * (energy * 0.01f + 0.01f));
    EXPECT_FLOAT_EQ(bar.needBar(Need::Social).width(), 42);
    EXPECT_LT(bar.needBar(Need::Social).fill.r, 0.5f);
}

// The panel is light: besides the two titles, the age under the name and the options button's label, every
// word on it reads in the dark blue, and none shows as a white face over an edge: each bold copy lies
// glyph for glyph under its face, the right-aligned numbers and states as well as the names.
TEST_F(TopBarTest, ThePanelsWordsReadInDarkBlueOnItsLightRows) {
    auto& bar = open();
    bar.unfold();
    play("wait 400");
    int words = 0;
    std::function<void(const engine::Node&)> look = [&](const engine::Node& node) {
        if (dynamic_cast<const game::KitButton*>(&node) || &node == &bar.ageLabel())
            return;
        if (const auto* label = dynamic_cast<const game::TwoLayerLabel*>(&node)) {
            if (label->regular().fontSize() >= 30)
                return; // a title, white over its edge
            EXPECT_FLOAT_EQ(label->bold().x, label->regular().x) << label->text();
            for (int line = 0; line < label->regular().numLines(); ++line)
                EXPECT_FLOAT_EQ(label->bold().line(line)->x, label->regular().line(line)->x) << label->text();
        }
        if (const auto* text = dynamic_cast<const game::BitmapText*>(&node);
            text && !text->shownText().empty()) {
            ++words;
            EXPECT_EQ(text->color(), game::ColorList::boldBlueText) << text->text();
        }
        if (const auto* group = dynamic_cast<const engine::Group*>(&node))
            for (int i = 0; i < group->numChildren(); ++i)
                look(group->child(i));
    };
    look(bar.panel());
    EXPECT_GE(words, 6 * 2 + 4 + 3);
}

// On every screen the money stands at the left edge and the bars reach the right one, as on the phone; a
// wider screen spreads them rather than leaving a margin on both sides.
TEST_F(TopBarTest, TheMoneyAndTheBarsReachTheEdgesOfEveryScreen) {
    for (const auto screen :
         {engine::ScreenShape::Phone, engine::ScreenShape::TallPhone, engine::ScreenShape::Tablet}) {
        journey.reset();
        auto& bar = open({.screen = screen});
        const float width = journey->game().runtime().stageSize().width;
        const engine::Box money = journeys::stageBox(bar.moneyButton());
        EXPECT_GE(money.x, 0) << engine::screenShapeName(screen);
        EXPECT_LE(money.x, 4) << engine::screenShapeName(screen);
        const engine::Box lastBar = journeys::stageBox(*bar.needBar(Need::Social).parent());
        EXPECT_LE(lastBar.right(), width) << engine::screenShapeName(screen);
        EXPECT_GE(lastBar.right(), width - 4) << engine::screenShapeName(screen);
    }
}

TEST_F(TopBarTest, AFlyingCoinPaysItsAmountOnceWhenItLands) {
    auto& bar = open();
    const auto before = data().userData.money;
    host().addMoneyWithFloatingCoinsFromPosition(4, 200, 300);
    host().addMoneyWithFloatingCoinsFromPosition(4, 100, 350);
    EXPECT_EQ(bar.floatingCoins().numChildren(), 2);
    play("wait 300");
    EXPECT_EQ(data().userData.money, before);
    play("wait 300");
    EXPECT_EQ(data().userData.money, before + 8);
    EXPECT_EQ(bar.balance(), game::balanceText(before + 8));
    EXPECT_EQ(bar.floatingCoins().numChildren(), 0);
    play("wait 2000");
    EXPECT_EQ(data().userData.money, before + 8);
}

TEST_F(TopBarTest, ACoinInFlightIsPaidEvenWhenTheScreenGoes) {
    open();
    const auto before = data().userData.money;
    host().addMoneyWithFloatingCoinsFromPosition(4, 200, 300);
    journey->game().runtime().scenes().gotoScene("scripts.scenes.TutorialScene");
    play("wait 1000");
    EXPECT_EQ(data().userData.money, before + 4);
}

TEST_F(TopBarTest, TheStripUnfoldsOnceAndTheCoverFoldsIt) {
    auto& bar = open();
    play("tap 160 40\nwait 400");
    EXPECT_FALSE(bar.isFolded());
    EXPECT_EQ(count(missions, "taptopbar"), 1);
    EXPECT_FLOAT_EQ(float(bar.panel().alpha), 1);

    // The strip and the faded money button do nothing while the panel is open.
    play("tap 30 30\nwait 400");
    EXPECT_FALSE(bar.isFolded());
    EXPECT_EQ(count(missions, "taptopbar"), 1);
    EXPECT_TRUE(requests.empty());

    play("tap 160 450\nwait 400");
    EXPECT_TRUE(bar.isFolded());
    EXPECT_FLOAT_EQ(float(bar.panel().alpha), 0);
    play("tap 30 30\nwait 400");
    EXPECT_EQ(count(requests, "buyCoins"), 1);
    EXPECT_TRUE(bar.isFolded());
}

TEST_F(TopBarTest, ThePagesSwitchAndEveryUnfoldOpensOnTheStatus) {
    auto& bar = open();
    play("tap 160 40\nwait 400");
    ASSERT_FALSE(bar.isFolded());
    bar.switchPage();
    play("wait 400");
    EXPECT_FALSE(bar.showingStatus());
    bar.optionsButton().onTap(bar.optionsButton());
    EXPECT_EQ(count(requests, "showTopBarOptions"), 1);

    bar.fold();
    play("wait 400");
    bar.unfold();
    EXPECT_TRUE(bar.showingStatus());
}

TEST_F(TopBarTest, TheSettingsToggleAndThePanelSpeaksTheNewLanguage) {
    auto& bar = open();
    auto& languages = classes().get<game::LanguageManager>();
    auto& sounds = classes().get<game::SoundManager>();
    bar.unfold();
    const std::string first = languages.userLang();
    const bool soundWasOn = sounds.soundOn();

    bar.toggleSetting("sound");
    EXPECT_NE(sounds.soundOn(), soundWasOn);
    bar.switchPage();
    play("wait 400\ntap 160 128\nwait 100"); // the language row
    EXPECT_EQ(languages.userLang(), "es");
    bar.switchPage();
    play("wait 400\nstate");
    EXPECT_NE(journey->state().find("\"Salud\""), std::string::npos) << journey->state();
    bar.toggleSetting("language");
    bar.toggleSetting("language");
    EXPECT_EQ(languages.userLang(), first);
    bar.toggleSetting("sound");
    EXPECT_EQ(sounds.soundOn(), soundWasOn);
}

// The age under the name keeps white, like the name, and reads by the dark edge drawn around it, on the
// pale panel that it alone could not stand out from.
TEST_F(TopBarTest, TheAgeIsWhiteOverADarkEdge) {
    auto& bar = open();
    bar.unfold();
    play("wait 400");
    const auto faces = journeys::wordsIn(bar.panel(), "0 days");
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->color(), engine::Color::white());
    EXPECT_GE(journeys::edgeContrastOf(*journey, *faces[0]), journeys::kWordContrast);
}

TEST_F(TopBarTest, TheStatusPageShowsAgeLevelAndLastBackupOnTheGameClock) {
    open();
    const auto now = classes().get<game::GameClock>().getActualTime();
    data().userData.created = now - 3 * 86400 - 10;
    data().userData.lastSync = now - 120;
    host().bar->unfold();
    play("wait 400\nstate");
    const auto status = journey->state();
    EXPECT_NE(status.find("\"3 days\""), std::string::npos) << status;
    EXPECT_NE(status.find("\"Level 0\""), std::string::npos) << status;
    host().bar->switchPage();
    play("wait 400\nstate");
    const auto settings = journey->state();
    EXPECT_NE(settings.find("\"A few minutes ago\""), std::string::npos) << settings;

    // One day old is one "day", in every language; any other age is in "days".
    host().bar->switchPage();
    for (const auto& [age, language, shown] :
         std::vector<std::tuple<int, std::string, std::string>>{{1, "en", "1 day"},
                                                                {2, "en", "2 days"},
                                                                {1, "es", "1 día"},
                                                                {0, "es", "0 días"},
                                                                {1, "br", "1 dia"},
                                                                {21, "br", "21 dias"}}) {
        while (classes().get<game::LanguageManager>().userLang() != language)
            classes().get<game::LanguageManager>().switchLanguage();
        data().userData.created = now - std::int64_t(age) * 86400;
        host().bar->fold();
        host().bar->unfold();
        play("wait 400");
        EXPECT_EQ(host().bar->ageLabel().text(), shown);
    }
}

} // namespace
} // namespace testing_home
