// The strip across the top of the home and the friends screen. Folded, it shows the coins on a button
// that opens the coin shop, and the five need bars; a tap on it unfolds a panel with the pet's status page
// (name, age, level and needs) and a settings page (sound, language, reminders, the last backup and the
// account options). Coins earned anywhere on the screen fly into the balance from here.
//
// The view is placed 27 points below the top of the content, centred; coin flights and the page slides
// start no timers of their own outside the view, except the credit of a coin in flight, which the module
// keeps so that a coin launched just before the screen changes still pays.
#pragma once

#include "engine/display/Shapes.h"
#include "game/core/ClassManager.h"
#include "game/core/GlobalData.h"
#include "game/gui/BitmapText.h"
#include "game/gui/TwoLayerLabel.h"
#include "game/gui/kit/KitButton.h"

#include <array>
#include <cstdint>
#include <string>

namespace game {

class TopBarClass;

class TopBarView : public engine::Group {
public:
    /// The need bars and the status rows follow this order.
    static constexpr std::array kNeedOrder = kNeeds;

    TopBarView(engine::Runtime& runtime, ClassManager& classes, TopBarClass& module);

    /// Builds every layer, folded on the status page, with the balance at "0" and full bars until the
    /// first `updateMoney` and `updateView`.
    TopBarView& init();

    /// Redraws the five need bars from the pet's needs.
    void updateView();
    /// Writes the balance; with `animate` the coin bumps and the coin sound plays.
    void updateMoney(bool animate = false);
    /// Flies a coin from (fromX, fromY), a point of the scene, into the balance and pays `amount` when it
    /// lands.
    void newFloatingCoinFromPosXAndPosY(std::int64_t amount, float fromX, float fromY);

    bool isFolded() const { return isFolded_; }
    bool showingStatus() const { return showingStatus_; }
    /// What the strip and the panel do on a tap; the handlers call these.
    void unfold();
    void fold();
    void switchPage();
    /// A tap on the "sound", "language" or "notifications" row of the settings page.
    void toggleSetting(std::string_view row);

    const std::string& balance() const;
    engine::Rectangle& needBar(Need need) const { return *bars_[index(need)].fill; }
    KitButton& moneyButton() const { return *moneyButton_; }
    KitButton& settingsButton() const { return *settingsButton_; }
    KitButton& optionsButton() const { return *optionsButton_; }
    engine::Group& panel() const { return *detailsGroup_; }
    TwoLayerLabel& ageLabel() const { return *ageLabel_; }
    engine::Group& floatingCoins() const { return *floatingCoinGroup_; }

private:
    struct NeedBarParts {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Rectangle> backing;
        engine::Handle<engine::Rectangle> fill;
    };
    struct StatusRow {
        engine::Handle<BitmapText> name;
        engine::Handle<TwoLayerLabel> number;
    };
    struct SettingsRow {
        engine::Handle<engine::Image> icon;
        engine::Handle<BitmapText> name;
        engine::Handle<TwoLayerLabel> state;
    };

    static int index(Need need) { return static_cast<int>(need); }

    void buildStrip();
    void buildMoneyButton();
    /// How much further out the money and the bars stand than on a phone.
    float sideSpread() const;
    void buildNeedBars();
    void buildPanel();
    void buildStatusPage(engine::Group& page);
    void buildSettingsPage(engine::Group& page);
    StatusRow& addStatusRow(engine::Group& page, int row, std::string_view icon);
    SettingsRow& addSettingsRow(engine::Group& page, int row, std::string_view key, std::string_view icon);
    /// Writes every text of the panel from the game's state, in the player's language.
    void refreshPanel();
    void showPageIcon();
    void movePieces(bool unfolded);

    ClassManager& classes_;
    TopBarClass& module_;
    bool isFolded_ = true;
    bool showingStatus_ = true;

    engine::Handle<engine::Rectangle> blackBackground_;
    engine::Handle<engine::Rectangle> blueBackground_;
    engine::Handle<engine::Image> shadow_;
    engine::Handle<engine::Image> linesBackground_;
    engine::Handle<engine::Group> barsGroup_;
    std::array<NeedBarParts, 5> bars_;
    engine::Handle<KitButton> moneyButton_;
    engine::Handle<engine::Image> coinImage_;
    engine::Handle<TwoLayerLabel> moneyText_;

    engine::Handle<engine::Group> detailsGroup_;
    engine::Handle<engine::Group> statusGroup_;
    engine::Handle<engine::Group> settingsGroup_;
    engine::Handle<KitButton> settingsButton_;
    engine::Handle<engine::Image> settingsIcon_;
    engine::Handle<engine::Image> backIcon_;
    engine::Handle<TwoLayerLabel> nameLabel_;
    engine::Handle<TwoLayerLabel> ageLabel_;
    StatusRow levelRow_;
    std::array<StatusRow, 5> needRows_;
    engine::Handle<TwoLayerLabel> settingsTitle_;
    std::array<SettingsRow, 4> settingsRows_;
    engine::Handle<TwoLayerLabel> lastSyncLabel_;
    engine::Handle<KitButton> optionsButton_;
    engine::Handle<engine::Group> floatingCoinGroup_;
    /// The coin launched last.
    engine::Handle<engine::Image> flyingCoin_;
};

} // namespace game
