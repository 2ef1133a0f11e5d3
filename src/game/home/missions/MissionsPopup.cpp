/*
 * Fills three slots with the active missions and keeps them filled. A mission event refreshes the
 * cards; a card that leaves calls back into loadNewMission(), which waits on the service's timer
 * and then slides a new card or a filler into the same place. The event sent at the end of that
 * slide comes back through the board's own listener.
 */
#include "game/home/missions/MissionsPopup.h"

#include "engine/events/EventBus.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr float kTitleY = -150;
constexpr float kAreaHeight = 320;
constexpr float kAreaWidth = 278;
constexpr float kAreaY = 16;
constexpr engine::Duration kNextCard = 600ms;
constexpr engine::Duration kSlide = 300ms;

} // namespace

MissionsPopup::MissionsPopup(engine::Runtime& runtime, ClassManager& classes)
    : GenericWindow(runtime, classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Orange),
      classes_(classes) {
    const auto& builder = classes.get<GUIBuilder>();
    auto& title = builder.newBoldTitleWithTextFontSizeAndColor(
        *this, classes.get<UserText>().translate("missionsTitle"), 23, ColorList::orangeBoldColor);
    title.y = kTitleY;
    builder.insertItemContainerInWindowWithSize(*this, kAreaHeight);
    itemContainer->setWidth(kAreaWidth);
    itemContainer->y = kAreaY;
    shadowGroup->isVisible = false;

    loadMissions();
    listener_ =
        listen(std::string(events::MissionEvent), [this](const engine::Event&) { checkAchievements(); });
    afterCloseTransition = [this] {
        for (auto* card : cards())
            card->clean();
        listener_.cancel();
    };
}

std::unique_ptr<GenericWindow> MissionsPopup::newWindow(ClassManager& classes) {
    return std::make_unique<MissionsPopup>(classes.runtime(), classes);
}

// Slots are filled from the top, and missions past the third are left out. With one active
// mission, slot ends at 1 and a single filler covers slots 1 and 2, centred at (0 + 102) / 2 = 51.
void MissionsPopup::loadMissions() {
    const auto& active = classes_.get<MissionsManager>().getActiveMissions();
    int slot = 0;
    for (const auto& [id, record] : active) {
        if (slot == kSlots)
            break;
        newMissionCard(record, slot++);
    }
    if (slot < kSlots) {
        auto& filler = newFillerCard(kSlots - slot);
        // Centred over the empty slots.
        filler.y = (slotY(slot) + slotY(kSlots - 1)) / 2;
    }
}

engine::Group& MissionsPopup::newFillerCard(int slots) {
    auto& kit = classes_.get<GUIKit>();
    auto& filler = itemDisplayGroup->add<engine::Group>();
    const bool remaining = classes_.get<MissionsManager>().checkIfRemainingMissions();
    auto& label = kit.newBitmapText(filler, {.font = "ZibuRegular",
                                             .fontSize = 15,
                                             .width = 240,
                                             .lineHeight = 16,
                                             .text = classes_.get<UserText>().translate(
                                                 remaining ? "keepPlayingToUnlock" : "waitToUpdate"),
                                             .y = -16});
    tint(label, boardOrange());
    // Half the height between the two shadows: 43 for one slot, and half a slot distance, 51, more
    // for each further one, so 94 for two and 145 for three.
    const float apart = 43 + 51 * float(slots - 1);
    const auto shadow = kit.sheets().frame("globalatlas", "shadow_brown");
    auto& top = filler.add<engine::Image>(shadow, 256, 10);
    top.y = -apart;
    auto& bottom = filler.add<engine::Image>(shadow, 256, 10);
    bottom.y = apart;
    // The same picture is flipped, so the two shadows mirror each other around the text.
    bottom.yScale = -1;
    return filler;
}

// The callback hands over the card's y as it leaves, which is how the next card finds the slot
// without a slot number being kept.
MissionCard& MissionsPopup::newMissionCard(MissionRecordPtr record, int slot) {
    auto& card =
        itemDisplayGroup->add<MissionCard>(classes_, std::move(record), [this](MissionCard& leaving) {
            loadNewMission(engine::Handle<MissionCard>(leaving), leaving.y);
        });
    card.y = slotY(slot);
    return card;
}

std::vector<MissionCard*> MissionsPopup::cards() const {
    std::vector<MissionCard*> found;
    // With no display group the list is simply empty, so callers can loop over it without a check
    // of their own.
    if (!itemDisplayGroup)
        return found;
    // Fillers are plain groups, so the cast drops them. Sorting by y is needed because children
    // stand in the order they were added, and a replacement for the top slot is added last.
    for (int i = 0; i < itemDisplayGroup->numChildren(); ++i)
        if (auto* card = dynamic_cast<MissionCard*>(&itemDisplayGroup->child(i)))
            found.push_back(card);
    std::ranges::sort(found, {}, [](const MissionCard* card) { return card->y; });
    return found;
}

void MissionsPopup::checkAchievements() {
    for (auto* card : cards())
        card->update();
}

void MissionsPopup::loadNewMission(engine::Handle<MissionCard> leaving, float atY) {
    // The service owns the wait, so the next mission opens even when the board closes meanwhile.
    auto& missions = classes_.get<MissionsManager>();
    // The board and the leaving card are held by handles because either may be gone when the wait
    // ends. The service is captured by reference, since it runs the timer itself.
    missions.after(kNextCard, [&missions, board = engine::Handle<MissionsPopup>(this), leaving, atY] {
        // Without an open board there is no slot to fill, so the mission is activated directly and
        // the service is told through onMissionEvent().
        if (!board || board->closing()) {
            missions.activateNewMission();
            missions.onMissionEvent(nullptr);
            return;
        }
        std::vector<int> shown;
        // The leaving card is still a child of the board here, so it is skipped by hand; otherwise
        // its mission would be passed on as one still shown.
        for (auto* card : board->cards())
            if (card != leaving.get())
                shown.push_back(card->missionArray->id);
        auto next = missions.missionForEmptySlot(shown);
        engine::Node* arriving = nullptr;
        if (next) {
            auto& card = board->itemDisplayGroup->add<MissionCard>(
                board->classes_, std::move(next), [popup = board.get()](MissionCard& gone) {
                    // The new card gets the same callback, so its slot can be refilled again and
                    // again.
                    popup->loadNewMission(engine::Handle<MissionCard>(gone), gone.y);
                });
            arriving = &card;
        } else {
            // When no mission is left for the slot, a filler one slot high takes the place
            // instead.
            arriving = &board->newFillerCard(1);
        }
        // The newcomer starts one card width, 280, to the right and slides to 0, at the height the
        // old card had.
        arriving->setPosition(MissionCard::kWidth, atY);
        if (leaving)
            leaving->removeSelf();
        // The event waits for the end of the slide, and its callback holds just the service, so it
        // does not depend on the board.
        arriving->tween({.x = 0}, kSlide, engine::Ease::OutExpo).then([&missions] {
            missions.runtime().events().send(events::MissionEvent, std::any());
        });
    });
}

} // namespace game
