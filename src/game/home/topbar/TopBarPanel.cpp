// The unfolded panel of the top bar: the status page and the settings page, side by side on a strip that
// slides by one screen width, and the panel's refresh from the game's state.
#include "game/core/GameClock.h"
#include "game/data/LanguageManager.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/home/topbar/TopBarTexts.h"
#include "game/home/topbar/TopBarView.h"
#include "game/market/LabelOnLightRow.h"
#include "game/services/NotificationsManager.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <fmt/format.h>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr const char* kSheet = "homesocialcommonatlas";
constexpr const char* kPageSlideTag = "topBarPage";
constexpr auto kPageSlide = 300ms;

// The panel waits this far up while folded. movePieces in TopBarView.cpp tweens back to a constant
// of the same value, so change both together, or the first unfold starts from another place than
// the later ones.
constexpr float kPanelHidden = -390;
constexpr float kTitleY = 2;
constexpr float kAgeY = 34;
constexpr float kFirstStatusRowY = 76;
constexpr float kFirstSettingsRowY = 58;
// Measured from the middle of one row to the middle of the next: rows 36 high leave a gap of 7.
constexpr float kRowsApart = 43;
constexpr float kRowWidth = 268;
constexpr float kRowHeight = 36;
constexpr float kLastSyncRowHeight = 54;
constexpr float kTextSize = 18;
// Inside a row: the icon at the left end, the name after it, the number or state flush right.
constexpr float kIconX = -kRowWidth / 2 + 20;
constexpr float kNameLeft = -kRowWidth / 2 + 44;
constexpr float kNameWidth = 150;
constexpr float kNumberRight = kRowWidth / 2 - 12;
constexpr float kNumberWidth = 90;

constexpr engine::Color kRowColor = engine::Color::rgb(1, 1, 1);
constexpr float kRowOpacity = 0.55f;

// The order is shared: buildSettingsPage pairs it with its icons, and refreshPanel writes the
// states of rows 0, 1 and 2 by number. Each name is also the row's text key, and the first three
// are the names toggleSetting compares with.
constexpr std::array<const char*, 4> kSettingsRows{"sound", "language", "notifications", "lastsync"};

} // namespace

// Runs once, from init, and fills the handles that unfold, switchPage and refreshPanel use without
// checking them. The panel starts raised and transparent, and movePieces brings it to y 0 and full
// opacity.
void TopBarView::buildPanel() {
    const auto& screen = classes_.get<CustomFramework>();
    auto& kit = classes_.get<GUIKit>();

    auto& details = add<engine::Group>();
    details.y = kPanelHidden;
    details.alpha = 0;
    detailsGroup_ = details;

    auto& status = details.add<engine::Group>();
    statusGroup_ = status;
    buildStatusPage(status);
    auto& settings = details.add<engine::Group>();
    // The settings page starts one screen.left off the middle, the same place unfold and
    // switchPage give it while the status page shows.
    settings.x = screen.left;
    settingsGroup_ = settings;
    buildSettingsPage(settings);

    // The button belongs to the panel and to neither page, so it stays in place while the pages
    // slide beneath it.
    auto& button = kit.buttons().newEmptyButton(details);
    button.setPosition(screen.middleX - 30, kTitleY);
    settingsIcon_ = button.add<engine::Image>(kit.sheets().frame(kSheet, "settings"), 40, 40);
    auto& back = button.add<engine::Image>(kit.sheets().frame("globalatlas", "back"), 40, 40);
    // Matches showingStatus_, which starts true; from then on showPageIcon keeps just one of the
    // two pictures visible.
    back.isVisible = false;
    backIcon_ = back;
    // The pages slide as soon as the press counts, not after the button springs back.
    button.nowTap = [this](KitButton&) { switchPage(); };
    settingsButton_ = button;
}

// Builds one row without its texts, which refreshPanel writes later. Rows are placed by number, so
// row 2 stands at 76 + 2 * 43 = 162.
TopBarView::StatusRow& TopBarView::addStatusRow(engine::Group& page, int row, std::string_view icon) {
    auto& kit = classes_.get<GUIKit>();
    auto& group = page.add<engine::Group>();
    group.y = kFirstStatusRowY + kRowsApart * float(row);
    auto& background = group.add<engine::Rectangle>(kRowWidth, kRowHeight, kRowHeight / 2);
    background.setFillColor(kRowColor.r, kRowColor.g, kRowColor.b, kRowOpacity);
    auto& picture = group.add<engine::Image>(kit.sheets().frame(kSheet, icon), 34, 34);
    picture.x = kIconX;
    // The x is the middle of the text box: the left edge is at -90, half the width is 75, so the
    // box is centred on -15.
    auto& label = kit.newBitmapText(group, {.font = "ZibuRegular",
                                            .fontSize = kTextSize,
                                            .width = kNameWidth,
                                            .align = TextAlign::Left,
                                            .x = kNameLeft + kNameWidth / 2});
    label.setFillColor(ColorList::boldBlueText.r, ColorList::boldBlueText.g, ColorList::boldBlueText.b);
    auto& number = kit.newTwoLayerLabel(group, {.fontSize = kTextSize,
                                                .color = ColorList::boldBlueText,
                                                .width = kNumberWidth,
                                                .align = TextAlign::Right});
    // Centred on 122 - 45 = 77, the box ends at 122, which is 12 short of the row's right end at
    // 134.
    number.x = kNumberRight - kNumberWidth / 2;
    readsOnLightRow(number);
    // Row 0 is the level; rows 1 to 5 go to needRows_ 0 to 4. refreshPanel looks a need up by its
    // enum value instead, so kNeedOrder has to list the needs in enum order.
    auto& rows = row == 0 ? levelRow_ : needRows_[row - 1];
    rows = {label, number};
    return rows;
}

void TopBarView::buildStatusPage(engine::Group& page) {
    auto& kit = classes_.get<GUIKit>();
    const auto& petName = classes_.get<GlobalData>().userData.zibuName;
    // A pet without a name gets an empty title.
    auto& title = kit.newTwoLayerLabel(
        page, {.text = petName.value_or(""), .fontSize = 30, .color = ColorList::boldBlueText});
    title.y = kTitleY;
    nameLabel_ = title;
    // White over a dark edge, like the name above it: the panel is too pale for white alone.
    auto& age = kit.newTwoLayerLabel(page, {.fontSize = kTextSize, .color = ColorList::boldBlueText});
    age.y = kAgeY;
    ageLabel_ = age;

    addStatusRow(page, 0, "status0");
    // Row 0 is taken by the level, so need 0 gets row 1 and the picture "status1", the same
    // picture that buildNeedBars puts over its bar.
    for (std::size_t i = 0; i < kNeedOrder.size(); ++i)
        addStatusRow(page, int(i + 1), "status" + std::to_string(i + 1));
}

// Builds a switch row with a state at its right end and a tap handler, or, for "lastsync", a
// taller row with a second line of text and no tap.
TopBarView::SettingsRow& TopBarView::addSettingsRow(engine::Group& page, int row, std::string_view key,
                                                    std::string_view icon) {
    auto& kit = classes_.get<GUIKit>();
    const bool lastSync = key == "lastsync";
    auto& group = page.add<engine::Group>();
    group.name = std::string(key);
    // The taller row is moved down by half its extra height, (54 - 36) / 2 = 9, so its top edge
    // keeps the usual gap: it is centred on 196 and starts at 169, 7 below the end of the row
    // above at 162.
    group.y = kFirstSettingsRowY + kRowsApart * float(row) + (lastSync ? 9 : 0);
    const float height = lastSync ? kLastSyncRowHeight : kRowHeight;
    auto& background = group.add<engine::Rectangle>(kRowWidth, height, kRowHeight / 2);
    background.setFillColor(kRowColor.r, kRowColor.g, kRowColor.b, kRowOpacity);
    auto& picture = group.add<engine::Image>(kit.sheets().frame(kSheet, icon), 34, 34);
    picture.x = kIconX;
    auto& label = kit.newBitmapText(group, {.font = "ZibuRegular",
                                            .fontSize = kTextSize,
                                            .width = kNameWidth,
                                            .align = TextAlign::Left,
                                            .x = kNameLeft + kNameWidth / 2,
                                            .y = lastSync ? -11.f : 0.f});
    label.setFillColor(ColorList::boldBlueText.r, ColorList::boldBlueText.g, ColorList::boldBlueText.b);
    auto& made = settingsRows_[row];
    // The state handle is empty until a switch row sets it below. It stays empty for "lastsync",
    // so refreshPanel must not write a state there.
    made = {picture, label, {}};
    if (lastSync) {
        auto& when = kit.newTwoLayerLabel(group, {.fontSize = 16,
                                                  .color = ColorList::boldBlueText,
                                                  .width = kRowWidth - 60,
                                                  .align = TextAlign::Left});
        // The second line is 208 wide, so its middle is at -90 + 104 = 14 and it starts flush with
        // the name above it.
        when.setPosition(kNameLeft + (kRowWidth - 60) / 2, 12);
        readsOnLightRow(when);
        lastSyncLabel_ = when;
        return made;
    }
    auto& state = kit.newTwoLayerLabel(group, {.fontSize = kTextSize,
                                               .color = ColorList::boldBlueText,
                                               .width = kNumberWidth,
                                               .align = TextAlign::Right});
    state.x = kNumberRight - kNumberWidth / 2;
    readsOnLightRow(state);
    made.state = state;
    // The handler keeps its own string, because it outlives this call and a string_view would
    // depend on the caller's text.
    group.onTap([this, key = std::string(key)](const engine::Tap&) {
        toggleSetting(key);
        return true;
    });
    return made;
}

void TopBarView::buildSettingsPage(engine::Group& page) {
    auto& kit = classes_.get<GUIKit>();
    auto& title = kit.newTwoLayerLabel(page, {.fontSize = 30, .color = ColorList::boldBlueText});
    title.y = kTitleY;
    settingsTitle_ = title;
    const std::string language = classes_.get<LanguageManager>().userLang();
    // One icon for each entry of kSettingsRows, in the same order. The language icon carries the
    // language in its name, and refreshPanel swaps it after a switch.
    const std::array<std::string, 4> icons{"settings1", "settings2_" + language, "settings3", "settings4"};
    for (std::size_t row = 0; row < kSettingsRows.size(); ++row)
        addSettingsRow(page, int(row), kSettingsRows[row], icons[row]);

    auto& options = kit.buttons().newSmallButton(page, ButtonColor::Green);
    // Row 4 would stand at 58 + 172 = 230; another 30 puts the button at 260, clear of the backup
    // row, which ends at 223.
    options.y = kFirstSettingsRowY + kRowsApart * 4 + 30;
    options.onTap = [this](KitButton&) { classes_.sendEvent("showTopBarOptions"); };
    optionsButton_ = options;
}

// Does nothing while folded, since unfold sets both pages back to the status page anyway.
void TopBarView::switchPage() {
    if (isFolded_)
        return;
    const auto& screen = classes_.get<CustomFramework>();
    // A second press during a slide ends the running tweens first, or two of them would pull the
    // same page in opposite directions.
    runtime().tweens().cancelTag(kPageSlideTag);
    showingStatus_ = !showingStatus_;
    // Must follow the flip of showingStatus_, which it reads.
    showPageIcon();
    const engine::TweenOptions slide{.ease = engine::Ease::InOutQuad, .tag = kPageSlideTag};
    // The pages move together: the status page leaves to the side opposite the one the settings
    // page comes from.
    statusGroup_->tween({.x = showingStatus_ ? 0 : -screen.left}, kPageSlide, slide);
    settingsGroup_->tween({.x = showingStatus_ ? screen.left : 0}, kPageSlide, slide);
}

void TopBarView::showPageIcon() {
    settingsIcon_->isVisible = showingStatus_;
    backIcon_->isVisible = !showingStatus_;
}

// A name that is none of the three switches clicks but changes nothing and skips the refresh.
void TopBarView::toggleSetting(std::string_view row) {
    // The click comes first: switching sound off still clicks, switching it on is silent.
    classes_.get<SoundManager>().playSound("button");
    if (row == "sound")
        classes_.get<SoundManager>().toggleSound();
    else if (row == "language")
        classes_.get<LanguageManager>().switchLanguage();
    else if (row == "notifications")
        classes_.get<NotificationsManager>().toggleNotifications();
    else
        return;
    // The whole panel is rewritten, not just the tapped row, because a new language changes nearly
    // every text in it.
    refreshPanel();
}

// Called by unfold before the panel moves, and after each switched setting. The time is read once,
// so the age and the last backup are measured from the same moment.
void TopBarView::refreshPanel() {
    const auto& texts = classes_.get<UserText>();
    const auto& data = classes_.get<GlobalData>();
    const std::int64_t now = classes_.get<GameClock>().getActualTime();

    const std::int64_t age = ageInDays(data.userData.created, now);
    // The word follows the number: an age of 1 takes the key "day", while 0 and 2 take "days".
    ageLabel_->setText(fmt::format("{} {}", age, texts.translate(std::string(daysKey(age)))));
    levelRow_.name->setText(fmt::format("{} {}", texts.translate("level"), data.userData.expLevel));
    levelRow_.number->setText(fmt::format("{}%", classes_.get<StatsController>().getExperiencePercent()));
    for (const Need need : kNeedOrder) {
        auto& row = needRows_[index(need)];
        row.name->setText(texts.translate(std::string(needName(need))));
        row.number->setText(fmt::format("{}%", data.userStats[need]));
    }

    for (std::size_t i = 0; i < kSettingsRows.size(); ++i)
        settingsRows_[i].name->setText(texts.translate(kSettingsRows[i]));
    // The states of the switches read the same in every language.
    settingsRows_[0].state->setText(classes_.get<SoundManager>().soundOn() ? "on" : "off");
    // Read anew on each refresh, so after switchLanguage both the state and the icon follow the
    // new language.
    const std::string& language = classes_.get<LanguageManager>().userLang();
    settingsRows_[1].state->setText(language);
    settingsRows_[1].icon->setPicture(classes_.get<GUIKit>().sheets().frame(kSheet, "settings2_" + language));
    settingsRows_[2].state->setText(classes_.get<NotificationsManager>().notificationsPref() ? "on" : "off");
    // The last backup bears the server's time, so it is measured on the game clock, like the age, and a
    // device clock set wrong cannot make it read "long ago" or "a moment ago".
    lastSyncLabel_->setText(texts.translate(std::string(lastSyncKey(data.userData.lastSync, now))));

    // The handle is typed as a plain KitButton, which is why the label needs a cast. The cast is
    // unchecked and holds only while buildSettingsPage makes this button with newSmallButton.
    static_cast<SmallButton&>(*optionsButton_).label.setText(texts.translate("options"));
    settingsTitle_->setText(texts.translate("settings"));
}

} // namespace game
