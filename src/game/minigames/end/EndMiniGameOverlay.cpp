/*
 * Shows the result of a finished run and pays its coins. create takes the run's figures, has
 * record store a new best score, and builds the result, the ranking and the still hidden reward
 * window; didShow pays and plays the entrance. The ranking's button leads to next, which brings in
 * the reward window and counts the total up in timed steps; skip cuts that short. The counting
 * only displays amounts: money moves in didShow and applyVipUpgrade. goHome and playAgain are the
 * two ways out, and both pass through the curtain.
 */
#include "game/minigames/end/EndMiniGameOverlay.h"

#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"
#include "game/data/UserText.h"
#include "game/gui/BitmapText.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/kit/KitButtons.h"
#include "game/gui/popups/PopupTable.h"
#include "game/minigames/end/RankingWindow.h"
#include "game/pet/PlayerController.h"
#include "game/services/AdsManager.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <fmt/format.h>

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::Color;
using engine::Ease;

constexpr const char* kSheet = MiniGameScene::kCommonSheet;
constexpr float kBackgroundSide = 600;
constexpr float kFlareSide = 800;
constexpr float kShrunk = 0.001f;
constexpr float kPetScale = 0.54f;
constexpr float kPetBelowBadge = 24;
constexpr float kRibbonBelow = 42;
constexpr Color kRibbonEdge = Color::rgb(0.47f, 0.06f, 0.2f);
constexpr Color kRibbonFill = Color::rgb(1, 0.98f, 0.82f);
constexpr Color kRecordEdge = Color::rgb(0.59f, 0.2f, 0);
constexpr Color kRecordFill = Color::rgb(1, 0.74f, 0.12f);
// Shown as it stands in every language.
constexpr const char* kRecordLabel = "Record!";
constexpr float kRewardWindowSize = 118;
constexpr float kLeftLabels = -28;
constexpr float kRightLabels = 14;
constexpr float kButtonsY = 74;
constexpr float kVipOfferTextWidth = 60;
constexpr float kVipOfferTextX = 16;
// The total keeps clear of the coin beside it.
constexpr float kTotalClearOfCoin = 14;
constexpr float kOffScreenBelow = 150;
constexpr int kSecondsForDirt = 60;
// Both intervals count frames and not time: at 60 frames a second a star leaves six times a second
// and the offer twinkles every 2.5 seconds.
constexpr int kStarEvery = 10;
constexpr int kVipStarsEvery = 150;

/// A label of two texts laid over each other, the bold edge in `edge` under the regular face in `fill`.
std::pair<BitmapText*, BitmapText*> overlaid(GUIKit& kit, engine::Group& parent, BitmapTextOptions options,
                                             Color edge, std::optional<Color> fill, float edgeShift = 0) {
    // The options are a copy, so they can be changed between the two labels. The edge is made
    // first in order to lie underneath, and the shift is taken back for the face. With a shift of
    // 0 the two lie exactly over each other.
    options.font = "ZibuBold";
    options.x += edgeShift;
    auto& under = kit.newBitmapText(parent, options);
    under.setFillColor(edge.r, edge.g, edge.b);
    under.setReadsAsText(false);
    options.font = "ZibuRegular";
    options.x -= edgeShift;
    auto& over = kit.newBitmapText(parent, options);
    if (fill)
        over.setFillColor(fill->r, fill->g, fill->b);
    return {&under, &over};
}

std::string blanked(std::int64_t n) {
    return fmt::format(" {} ", n);
}

} // namespace

EndMiniGameOverlay::EndMiniGameOverlay(engine::Runtime& runtime, ClassManager& classes)
    : GameScene(runtime), classes_(classes) {}

// Defined here, where RankingWindow is a complete type, which the owning pointer needs in order to
// delete it.
EndMiniGameOverlay::~EndMiniGameOverlay() = default;

// To be called only after create, which builds the window and sets the handle.
GenericWindow& EndMiniGameOverlay::rewardWindow() const {
    return *rewardWindow_;
}

// A bound belongs to the bucket that starts with it: 9 gives "0-10s", 10 gives "10-30s" and 300
// gives "+5m".
std::string EndMiniGameOverlay::timeBucket(int s) {
    return s < 10    ? "0-10s"
           : s < 30  ? "10-30s"
           : s < 60  ? "30-60s"
           : s < 120 ? "1-2m"
           : s < 300 ? "2-5m"
                     : "+5m";
}
// Bounds work as for the time: 99 is "0-100", 100 is "100-200" and 1000 is "+1000".
std::string EndMiniGameOverlay::pointsBucket(int p) {
    return p < 100 ? "0-100" : p < 200 ? "100-200" : p < 500 ? "200-500" : p < 1000 ? "500-1000" : "+1000";
}
// record passes the run's own coins, without the challenge's reward and before any doubling.
std::string EndMiniGameOverlay::coinsBucket(int c) {
    return c < 10    ? "0-10"
           : c < 20  ? "10-20"
           : c < 30  ? "20-30"
           : c < 50  ? "30-50"
           : c < 100 ? "50-100"
                     : "+100";
}

void EndMiniGameOverlay::create(engine::Group& view, const std::any& params) {
    // The flags are reset here and not only at construction, so that an earlier showing cannot
    // block next, goHome or playAgain.
    frameCount_ = 0;
    isShowingReward_ = false;
    playAgainChosen_ = false;
    leaving_ = false;
    nextTaken_ = false;
    // The pointer form of any_cast gives null instead of throwing when the params are of another
    // type; params_ then keeps what it held.
    if (const auto* given = std::any_cast<EndMiniGameParams>(&params))
        params_ = *given;
    // Has to run before buildResult, which shows or hides the trophy by newRecord_, and before
    // didShow, which pays by runTotal_.
    record();
    buildResult(view);
    ranking_ = std::make_unique<RankingWindow>(classes_, view, params_.minigameNum, params_.points);
    ranking_->nextButton().onTap = [this](KitButton&) { next(); };
    buildRewardWindow(view);
    ranking_->fill();
}

// The run's analytics, missions and best score.
void EndMiniGameOverlay::record() {
    const auto& hooks = classes_.get<GameHooks>();
    // A reward of 0 is the sign that the challenge was missed.
    const bool accomplished = params_.challengeReward != 0;
    if (accomplished) {
        // Two events for one success: the first counts for a challenge in whichever minigame, the
        // second for this minigame alone.
        hooks.sendEvent(events::MissionEvent, MissionEventParams{.action = "challengeMinigame"});
        hooks.sendEvent(events::MissionEvent, MissionEventParams{.action = fmt::format("challengeMinigame{}",
                                                                                       params_.minigameNum)});
    }
    hooks.logEvent("EndMinigame", {{"MinigameNum", std::to_string(params_.minigameNum)},
                                   {"TimePlayed", timeBucket(params_.secondsPlaying)},
                                   {"PointsEarned", pointsBucket(params_.points)},
                                   {"CoinsEarned", coinsBucket(params_.money)},
                                   {"Challenge", accomplished ? "accomplished" : "failed"}});

    auto& database = classes_.get<DatabaseManager>();
    const auto column = fmt::format("minigame{}", params_.minigameNum);
    const auto rows = database.getValues({.table = "minigames"});
    // A missing row and an empty column both count as a best of 0.
    storedBest_ = rows.empty() ? 0 : rows.front()[column].integer().value_or(0);
    runTotal_ = params_.money + params_.challengeReward;
    // Strictly more is needed: equalling the best is no record, and with nothing saved a run of 0
    // points is none either. The old best is read before the update overwrites it.
    newRecord_ = params_.points > storedBest_;
    if (newRecord_)
        database.updateValues({.table = "minigames", .columns = {column}, .values = {params_.points}});
}

void EndMiniGameOverlay::buildResult(engine::Group& view) {
    auto& kit = classes_.get<GUIKit>();
    auto& sheets = kit.sheets();
    const auto& screen = classes_.get<CustomFramework>();

    auto& background = view.add<engine::Rectangle>(kBackgroundSide, kBackgroundSide);
    background.setPosition(screen.middleX, screen.middleY);
    background.isVisible = false;
    // Takes taps without being drawn. As the first node added it lies beneath everything else, and
    // willShow gives it the tap that calls skip.
    background.isHitTestable = true;
    invisibleBackground_ = background;

    auto& flare = view.add<engine::Image>(sheets.frame("globalatlas", "flare"), kFlareSide, kFlareSide);
    flare.setPosition(screen.middleX, screen.middleY);
    flare.setScale(kShrunk);
    flare.isVisible = false;
    flare_ = flare;

    auto& stars = view.add<engine::Group>();
    stars.setPosition(screen.middleX, screen.middleY);
    starsGroup_ = stars;

    auto& player = view.add<engine::Group>();
    player.setPosition(screen.middleX, screen.middleY);
    // The rotation is set on the whole group, so the badge, the pet, the ribbon and the record
    // turn together.
    player.rotation = float(classes_.get<GlobalData>().gameRotation);
    playerGroup_ = player;
    badge_ = player.add<engine::Image>(sheets.frame(kSheet, "badge"), 135, 135);
    // Scale and offset go to a holder, so the view that the PlayerController makes is left as it
    // is. That view is given up again through cleanView in willHide.
    auto& petHolder = player.add<engine::Group>();
    auto& pet = classes_.get<PlayerController>().createView(true);
    petHolder.insert(pet);
    petHolder.setScale(kPetScale);
    petHolder.y = kPetBelowBadge;
    petHolder.isVisible = false;
    pet_ = petHolder;

    auto& ribbon = player.add<engine::Group>();
    ribbon.y = kRibbonBelow;
    ribbon.isVisible = false;
    ribbon.add<engine::Image>(sheets.frame(kSheet, "ribbon"), 155, 30);
    // Both copies start without text; didShow writes the points into them.
    auto [ribbonEdge, ribbonText] =
        overlaid(kit, ribbon, {.fontSize = 16, .width = 150}, kRibbonEdge, kRibbonFill);
    ribbonTexts_ = {*ribbonEdge, *ribbonText};
    ribbonGroup_ = ribbon;

    auto& record = player.add<engine::Group>();
    // Built for every run and merely hidden without a record, so didShow can place and prepare its
    // parts without asking first.
    record.isVisible = newRecord_;
    trophy_ = record.add<engine::Image>(sheets.frame(kSheet, "new_record"), 44, 61);
    auto& label = record.add<engine::Group>();
    label.setPosition(-10, 32);
    label.rotation = 14;
    overlaid(kit, label, {.fontSize = 12, .width = 100, .text = kRecordLabel}, kRecordEdge, kRecordFill);
    recordLabel_ = label;
    recordGroup_ = record;
}

void EndMiniGameOverlay::buildRewardWindow(engine::Group& view) {
    auto& kit = classes_.get<GUIKit>();
    auto& sheets = kit.sheets();
    auto& texts = classes_.get<UserText>();
    auto& builder = classes_.get<GUIBuilder>();
    auto owned = builder.newGenericWindowWithSizeAndColor(kRewardWindowSize, WindowColor::Blue);
    auto& window = *owned;
    // The view takes over ownership. The reference taken above stays good, because moving the
    // pointer does not move the window itself.
    view.adopt(std::move(owned), std::nullopt);
    window.alpha = 0;
    // Its buttons answer only once next has brought it in.
    window.takesInput = false;
    rewardWindow_ = window;
    builder.createEmbossedSquareWithSize(window, 100).y = -86;

    const auto green = ColorList::normalGreenText;
    // Adds one line with a name on the left and a value on the right. The group is returned so
    // that next can hide the line and skip can bring it back at once, the label so that its value
    // can be reached. Without a colour the labels keep the one they were made with.
    auto row = [&](float y, const std::string& left, const std::string& right,
                   std::optional<Color> colour) -> std::pair<engine::Group*, BitmapText*> {
        auto& group = window.add<engine::Group>();
        group.y = y;
        auto& l = kit.newBitmapText(group, {.font = "ZibuRegular",
                                            .fontSize = 15,
                                            .width = 180,
                                            .align = TextAlign::Left,
                                            .text = left,
                                            .x = kLeftLabels});
        auto& r = kit.newBitmapText(group, {.font = "ZibuRegular",
                                            .fontSize = 15,
                                            .width = 180,
                                            .align = TextAlign::Right,
                                            .text = right,
                                            .x = kRightLabels});
        if (colour) {
            l.setFillColor(colour->r, colour->g, colour->b);
            r.setFillColor(colour->r, colour->g, colour->b);
        }
        return {&group, &r};
    };
    auto& bar = window.add<engine::Image>(sheets.frame(kSheet, "vip_bar"), 250, 38);
    bar.y = -20;
    vipBar_ = bar;
    // The rows lie on the light embossed panel, where white would hardly show: they take the windows'
    // dark blue, and the VIP row its green.
    const auto ink = ColorList::boldBlueText;
    auto [coins, coinsValue] =
        row(-84, texts.translate("EndMinigameEarnedCoins"), blanked(params_.money), ink);
    coinsRow_ = *coins;
    coinsValue_ = *coinsValue;
    auto [challenge, challengeValue] =
        row(-58, texts.translate("EndMinigameChallenge"), blanked(params_.challengeReward), ink);
    challengeRow_ = *challenge;
    challengeValue_ = *challengeValue;
    auto [vip, vipValue] = row(-24, texts.translate("EndMinigameVipMember"), " x2 ", green);
    (void)vipValue;
    vipRow_ = *vip;
    auto& line = window.add<engine::Image>(sheets.frame(kSheet, "line"), 232, 2);
    // Anchored at its left end, so that growing xScale draws it from left to right: 232 wide from
    // -116, it ends at 116. It runs across the VIP row and crosses it out for a player who is not
    // a VIP.
    line.setAnchor(0, 0.5f);
    line.setPosition(-116, -20);
    line_ = line;

    auto& totalRow = window.add<engine::Group>();
    totalRow.y = 10;
    kit.newBitmapText(totalRow, {.font = "ZibuRegular",
                                 .fontSize = 15,
                                 .width = 180,
                                 .align = TextAlign::Left,
                                 .text = texts.translate("EndMinigameTotal"),
                                 .x = kLeftLabels})
        .setFillColor(ink.r, ink.g, ink.b);
    // On the light panel the total's face is blue too, and its bold copy lies right under it as a white
    // halo: a blue copy beside it would fill the letters in.
    auto [totalEdge, total] = overlaid(
        kit, totalRow,
        {.fontSize = 15, .width = 160, .align = TextAlign::Right, .x = kRightLabels - kTotalClearOfCoin},
        Color::white(), ink);
    totalEdge_ = *totalEdge;
    total_ = *total;
    auto& coin = totalRow.add<engine::Image>(sheets.frame("globalatlas", "coin"), 23, 23);
    coin.x = 104;
    totalCoin_ = coin;
    totalRow_ = totalRow;
    // Comes after both handles are set, since showTotal passes over an empty one and the labels
    // would start without a number.
    showTotal(0);

    auto& home = kit.buttons().newEmptyButton(window);
    home.add<engine::Image>(sheets.frame("globalatlas", "home_button"), 48, 48);
    home.setPosition(-102, kButtonsY);
    home.onTap = [this](KitButton&) { goHome(); };
    home_ = home;

    auto& offer = kit.buttons().newEmptyButton(window);
    offer.add<engine::Image>(sheets.frame("globalatlas", "label_blue"), 67, 41);
    auto& corner = offer.add<engine::Image>(sheets.frame("globalatlas", "label_blue_corner"), 21, 41);
    corner.x = 44;
    corner.xScale = -1;
    auto& corner2 = offer.add<engine::Image>(sheets.frame("globalatlas", "label_blue_corner"), 21, 41);
    corner2.x = -44;
    offer.add<engine::Image>(sheets.picture("assets/graphics/vip/vip_badge.png"), 47.5f, 46).x = -40;
    auto& star1 = offer.add<engine::Image>(sheets.frame(kSheet, "vip_star"), 8, 8);
    star1.setPosition(-50, -12);
    // Unseen until twinkleVipStars lights it.
    star1.alpha = 0;
    vipStar1_ = star1;
    auto& star2 = offer.add<engine::Image>(sheets.frame(kSheet, "vip_star"), 10, 10);
    star2.setPosition(-30, -4);
    star2.alpha = 0;
    vipStar2_ = star2;
    // Between the badge and the plate's end, so that the offer keeps to its two lines in every language
    // rather than running over the badge on one.
    auto& offerText = kit.newBitmapText(offer, {.font = "ZibuRegular",
                                                .fontSize = 12,
                                                .width = kVipOfferTextWidth,
                                                .lineHeight = 16,
                                                .text = texts.translate("EndMinigameVipButton"),
                                                .x = kVipOfferTextX,
                                                .y = -10});
    const auto blue = ColorList::boldBlueText;
    offerText.setFillColor(blue.r, blue.g, blue.b);
    offer.overrideSound = std::nullopt;
    // The popup's outcome is not reported back here; frame notices a purchase by watching
    // userData.isVIP.
    offer.onTap = [this](KitButton&) {
        classes_.get<SoundManager>().playSound("positive");
        openPopup(classes_.get<GameHooks>(), popups::showVIP, VipOptions{.isForced = false});
    };
    offer.y = kButtonsY;
    vip_ = offer;

    auto& again = kit.buttons().newEmptyButton(window);
    again.add<engine::Image>(sheets.frame(kSheet, "play_button"), 56, 56);
    again.setPosition(100, 70);
    again.overrideSound = std::nullopt;
    again.onTap = [this](KitButton&) { playAgain(); };
    playAgainButton_ = again;
}

void EndMiniGameOverlay::willShow() {
    // Taps arrive from now on, but skip ignores them until next has started the counting.
    invisibleBackground_->onTap([this](const engine::Tap&) {
        skip();
        return true;
    });
    auto& data = classes_.get<GlobalData>();
    data.isPlayingMinigame = false;
    // The player's group was already turned in buildResult; the two windows follow here.
    if (data.gameRotation == 90) {
        ranking_->window().rotation = 90;
        rewardWindow_->rotation = 90;
    }
}

void EndMiniGameOverlay::didShow() {
    auto& data = classes_.get<GlobalData>();
    const auto& screen = classes_.get<CustomFramework>();
    const bool sideways = data.gameRotation == 90;
    if (data.userData.isVIP) {
        // With 30 coins and a challenge reward of 10 a VIP is paid 80, anyone else 40.
        paidTotal_ = 2 * runTotal_;
        vipWatch_ = false;
        vip_->isVisible = false;
        line_->isVisible = false;
    } else {
        paidTotal_ = runTotal_;
        // Makes frame look out for a purchase. It stays off for a player who is a VIP already,
        // whose coins have just been doubled.
        vipWatch_ = true;
    }
    for (auto& text : ribbonTexts_)
        text->setText(fmt::format(" {} Pts. ", params_.points));

    auto& stats = classes_.get<StatsController>();
    // Paid before the show begins, so that the player has the coins whichever buttons follow and
    // however soon.
    stats.addDeltaToMoney(paidTotal_);

    const float playerY = screen.middleY - (sideways ? 152 : 104);
    const float rankingY = screen.middleY + (sideways ? 76 : 96);
    if (sideways)
        recordGroup_->setPosition(72, -110);
    else
        recordGroup_->setPosition(104, -30);

    auto& flare = *flare_;
    flare.isVisible = true;
    flare.tween({.scale = 1}, 1000ms, Ease::OutExpo);
    // The group rises at 2050 ms, just after the ranking has set off from below at 2000, so the
    // badge clears the middle as the ranking comes in.
    playerGroup_->tween({.y = playerY}, 400ms, {.ease = Ease::OutBack, .delay = 2050ms});
    auto& ribbon = *ribbonGroup_;
    // Squeezed, stretched and tilted while hidden, so that the ribbon springs into shape when the
    // step at 400 ms shows it.
    ribbon.xScale = 0.2f;
    ribbon.yScale = 1.5f;
    ribbon.rotation = -15;
    badge_->xScale = 0.7f;
    badge_->yScale = 0.5f;
    badge_->alpha = 0;
    for (engine::Node* faded :
         {static_cast<engine::Node*>(trophy_.get()), static_cast<engine::Node*>(recordLabel_.get())}) {
        // Starting state for the record's entrance: unseen and 1.4 times its size. Without a
        // record the whole group is hidden and this has no effect.
        faded->alpha = 0;
        faded->setScale(1.4f);
    }
    auto& ranking = ranking_->window();
    // Waits below the lower edge until the step at 400 ms sends it up.
    ranking.setPosition(screen.middleX, screen.top + kOffScreenBelow);
    rewardWindow_->setPosition(screen.middleX, screen.middleY);

    auto& pet = classes_.get<PlayerController>();
    // A run without points gets no celebration. The animation begins 200 ms before the holder is
    // shown, so the pet is already moving when it appears.
    if (params_.points > 0)
        whileShown().after(200ms, [&pet] { pet.showFinishMiniGameAnimation(); });
    auto& sounds = classes_.get<SoundManager>();
    sounds.playSound("minigameend", "minigames");

    // Delays in here count from 400 ms: the badge opens at 900, the ranking enters at 2000, the
    // trophy and its sound come at 2500 and the record's label at 2600. Changing the 400 shifts
    // them all.
    whileShown().after(400ms, [this, rankingY, &sounds] {
        ribbonGroup_->isVisible = true;
        pet_->isVisible = true;
        ribbonGroup_->tween({.rotation = 0, .xScale = 1, .yScale = 1}, 300ms, Ease::OutBack);
        badge_->tween({.xScale = 1, .yScale = 1, .alpha = 1}, 500ms, {.ease = Ease::OutExpo, .delay = 500ms});
        ranking_->window().tween({.y = rankingY}, 400ms, {.ease = Ease::OutBack, .delay = 1600ms});
        if (newRecord_) {
            whileShown().after(2100ms, [&sounds] { sounds.playSound("record", "minigames"); });
            // Fade and scale are separate tweens, as they differ in length and in ease.
            trophy_->tween({.alpha = 1}, 300ms, {.ease = Ease::OutQuint, .delay = 2100ms});
            trophy_->tween({.scale = 1}, 700ms, {.ease = Ease::OutBounce, .delay = 2100ms});
            recordLabel_->tween({.alpha = 1}, 300ms, {.ease = Ease::OutQuint, .delay = 2200ms});
            recordLabel_->tween({.scale = 1}, 700ms, {.ease = Ease::OutBounce, .delay = 2200ms});
        }
    });

    // Made anew for each showing; willHide stops it and didHide drops it.
    perFrame_ = std::make_unique<engine::FrameListener>(whileShown(), [this] { frame(); });
    perFrame_->start();
    runtime().input().setFocus(nullptr);

    const auto& hooks = classes_.get<GameHooks>();
    auto mission = [&hooks](std::string action, int amount) {
        hooks.sendEvent(events::MissionEvent,
                        MissionEventParams{.action = std::move(action), .amount = amount});
    };
    // The limits do not exclude one another: a paid total of 60 reports both the 20 and the 50
    // coin mission. They go by what was paid, so a VIP's 12 coins count as 24 and reach the first.
    if (params_.points >= 500)
        mission("500pointsminigame", 1);
    if (paidTotal_ >= 20)
        mission("20coinsminigame", 1);
    if (paidTotal_ >= 50)
        mission("50coinsminigame", 1);
    mission(fmt::format("coinsMinigame{}", params_.minigameNum), int(paidTotal_));
    mission("playminigame", 1);
}

// The count goes up after the tests, so the very first frame, number 0, already sends a star and a
// twinkle.
void EndMiniGameOverlay::frame() {
    flare_->rotation += 0.1f;
    if (frameCount_ % kStarEvery == 0)
        flyStar();
    if (frameCount_ % kVipStarsEvery == 0)
        twinkleVipStars();
    ++frameCount_;
    if (vipWatch_ && classes_.get<GlobalData>().userData.isVIP)
        applyVipUpgrade();
    ranking_->watchLogin();
}

// Sends one star out from the group's centre while it grows from a tenth to its full size. Its end
// lies up to 400 to either side but at least 300 above or below, so it travels far even when toX
// comes out as 0.
void EndMiniGameOverlay::flyStar() {
    auto& r = runtime();
    const float size = float(r.randomInt(30, 80));
    auto& star = starsGroup_->add<engine::Image>(
        classes_.get<GUIKit>().sheets().frame("globalatlas", "sparkling_star"), size, size);
    star.setScale(0.1f);
    const float toX = float(r.randomInt(0, 400)) * (r.randomInt(0, 1) ? -1.f : 1.f);
    const float toY = float(r.randomInt(300, 400)) * (r.randomInt(0, 1) ? -1.f : 1.f);
    const auto time = std::chrono::milliseconds(r.randomInt(1600, 3200));
    // A handle and not a reference, because willHide may remove the star before its tween is over.
    engine::Handle<engine::Image> flying = star;
    // The star removes itself on arrival; otherwise the group would gain one more every ten
    // frames.
    star.tween({.x = toX, .y = toY, .scale = 1}, time, Ease::OutExpo).then([flying] {
        if (auto* done = flying.get())
            done->removeSelf();
    });
}

void EndMiniGameOverlay::twinkleVipStars() {
    // The tween ends with the star turned by 180 and unseen, so both values are set back before
    // another round.
    auto twinkle = [](engine::Image& star) {
        star.rotation = 0;
        star.alpha = 0.8f;
        star.tween({.rotation = 180, .alpha = 0}, 1000ms, Ease::OutQuad);
    };
    if (auto* first = vipStar1_.get())
        twinkle(*first);
    // The second star follows half a second after the first. The timer holds a copy of the handle
    // and tests it when it fires, by which time the star may be gone.
    engine::Handle<engine::Image> second = vipStar2_;
    whileShown().after(500ms, [second, twinkle] {
        if (auto* star = second.get())
            twinkle(*star);
    });
}

// VIP bought from the offer while the overlay shows: the run's coins are paid once more.
void EndMiniGameOverlay::applyVipUpgrade() {
    // Cleared before paying, as frame would otherwise pay again on the next frame. With 30 coins
    // and a challenge reward of 10, the paid total goes from 40 to 70.
    vipWatch_ = false;
    classes_.get<StatsController>().addDeltaToMoney(params_.money);
    paidTotal_ += params_.money;
    vip_->isVisible = false;
    line_->isVisible = false;
    showTotal(paidTotal_);
}

// Writes the same text into the edge and the face, which lie over each other and would blur if
// they differed.
void EndMiniGameOverlay::showTotal(std::int64_t amount) {
    for (auto* text : {totalEdge_.get(), total_.get()})
        if (text)
            text->setText(blanked(amount));
}

// Leads from the ranking to the reward. Only the first tap gets through: a second one during the
// slide would add the experience again and start another set of timers.
void EndMiniGameOverlay::next() {
    if (nextTaken_)
        return;
    nextTaken_ = true;
    classes_.get<AdsManager>().checkForAds(true);
    classes_.get<SoundManager>().playSound("endminigamenext", "minigames");
    classes_.get<StatsController>().addExperience(2);
    // From here on a tap on the background reaches the body of skip.
    isShowingReward_ = true;

    const auto& screen = classes_.get<CustomFramework>();
    const bool sideways = classes_.get<GlobalData>().gameRotation == 90;
    ranking_->window().tween({.y = screen.top + kOffScreenBelow}, 500ms, Ease::OutQuint);
    auto& window = *rewardWindow_;
    // The window grows from 0.8 and slides from 26 below the middle to 76 or 96 below it, the
    // place that the ranking is leaving.
    window.setScale(0.8f);
    window.alpha = 0;
    window.y = screen.middleY + 26;
    // Lifts the block set in buildRewardWindow, so the buttons answer from the start of the slide.
    window.takesInput = true;
    window.tween({.y = screen.middleY + (sideways ? 76 : 96), .scale = 1, .alpha = 1}, 500ms, Ease::OutQuint);

    // Blanked for the timers to bring back one after another. The total's row stays in sight
    // throughout.
    for (engine::Node* hidden :
         {static_cast<engine::Node*>(coinsRow_.get()), static_cast<engine::Node*>(challengeRow_.get()),
          static_cast<engine::Node*>(vipRow_.get()), static_cast<engine::Node*>(vipBar_.get())})
        hidden->alpha = 0;
    line_->xScale = kShrunk;

    // With 30 coins and a reward of 10 the total reads 30, then 40, then 80 for a VIP or 40 again
    // for others. The amounts are read when a timer fires, so a VIP upgrade in the meantime is
    // part of the last figure.
    rewardTimer1_ = whileShown().after(700ms, [this] {
        coinsRow_->alpha = 1;
        showTotal(params_.money);
    });
    rewardTimer2_ = whileShown().after(1400ms, [this] {
        challengeRow_->alpha = 1;
        showTotal(runTotal_);
    });
    rewardTimer3_ = whileShown().after(2100ms, [this] {
        vipBar_->alpha = 1;
        vipRow_->alpha = 1;
        showTotal(paidTotal_);
    });
    // Starts 200 ms after the VIP row has appeared and crosses it out by 2500 ms. For a VIP the
    // line is invisible and the row stays clear.
    rewardTweener_ = line_->tween({.xScale = 1}, 200ms, {.ease = Ease::OutQuint, .delay = 2300ms});
}

// Jumps to the state in which the three timers and the line's tween would end. It works once per
// counting, since it clears its own flag.
void EndMiniGameOverlay::skip() {
    if (!isShowingReward_)
        return;
    isShowingReward_ = false;
    // A timer left running would still change the total, for instance back to 30 after the final
    // figure has been shown.
    for (auto* timer : {&rewardTimer1_, &rewardTimer2_, &rewardTimer3_})
        timer->cancel();
    rewardTweener_.cancel();
    for (engine::Node* shown :
         {static_cast<engine::Node*>(coinsRow_.get()), static_cast<engine::Node*>(challengeRow_.get()),
          static_cast<engine::Node*>(vipRow_.get()), static_cast<engine::Node*>(vipBar_.get()),
          static_cast<engine::Node*>(totalCoin_.get()), static_cast<engine::Node*>(totalRow_.get())})
        shown->alpha = 1;
    line_->xScale = 1;
    showTotal(paidTotal_);
}

void EndMiniGameOverlay::goHome() {
    // The flag is shared with playAgain: the first way out that is taken holds, and taps while the
    // curtain closes do nothing.
    if (leaving_)
        return;
    leaving_ = true;
    classes_.get<SoundManager>().playSound("enterhome");
    auto& data = classes_.get<GlobalData>();
    data.secondsPlayingMinigames += params_.secondsPlaying;
    // The seconds add up in the global data: 45 from before and 20 from this run make 65, which
    // sets the flag, while exactly 60 does not. It is written to the live stats and to the table,
    // so that the two agree.
    if (data.secondsPlayingMinigames > kSecondsForDirt) {
        data.userStats.dirty = true;
        classes_.get<DatabaseManager>().updateValues({.table = "stats", .columns = {"dirty"}, .values = {1}});
    }
    auto& scenes = runtime().scenes();
    // The home's pictures are read again while the curtain closes, and take the game's place once it covers.
    classes_.get<SceneCurtain>().showCurtain(
        [&scenes] { scenes.gotoScene(MiniGameScene::kHomeScene); }, data.gameRotation == 90,
        SceneCurtain::Handover{.leaving = MiniGameScene::kSheetKeeper, .coming = MiniGameScene::kHomeScene});
}

void EndMiniGameOverlay::playAgain() {
    if (leaving_)
        return;
    classes_.get<SoundManager>().playSound("positive");
    // Checked before leaving_ is set, so a player without enough energy can still go home or try
    // again.
    if (!classes_.get<StatsController>().checkIfEnoughEnergyToPlay())
        return;
    leaving_ = true;
    classes_.get<GlobalData>().isPlayingMinigame = true;
    // Tells didHide to start the game afresh; on the way home it stays false and didHide does
    // nothing more.
    playAgainChosen_ = true;
    auto& scenes = runtime().scenes();
    // Only the overlay is hidden and the game's scene stays. The curtain remains closed until
    // didHide has reset the game behind it.
    classes_.get<SceneCurtain>().showCurtain([&scenes] { scenes.hideOverlay(); });
}

void EndMiniGameOverlay::willHide() {
    if (perFrame_)
        perFrame_->stop();
    // Gives up the pet's view that buildResult had the controller create.
    classes_.get<PlayerController>().cleanView();
    // Removes the first child until none is left, as removal shifts the others down. Stars still
    // in flight go too, and the handles in their tween endings then come up empty.
    if (auto* stars = starsGroup_.get())
        while (stars->numChildren() > 0)
            stars->child(0).removeSelf();
}

void EndMiniGameOverlay::didHide() {
    perFrame_.reset();
    if (!playAgainChosen_)
        return;
    // The cast gives null when the current scene is no minigame, and cleaning is then skipped. The
    // curtain opens in both cases, or the screen would stay covered, and it opens last so that the
    // reset happens out of sight.
    if (auto* game = dynamic_cast<MiniGameScene*>(runtime().scenes().current()))
        game->cleanGame(true);
    classes_.get<SceneCurtain>().hideCurtain();
}

} // namespace game
