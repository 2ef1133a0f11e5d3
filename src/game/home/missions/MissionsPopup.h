// The missions board: the open missions as up to three cards, top to bottom in id order, with a filler
// card in the slots that have none. It opens from the missions icon, refreshes its cards at every mission
// event and, when a card has been collected or skipped, slides the next mission into that card's slot.
#pragma once

#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/home/missions/MissionCard.h"

#include <memory>

namespace game {

class MissionsPopup : public GenericWindow {
public:
    static constexpr float kSize = 256;
    static constexpr int kSlots = 3;
    /// The distance between the centres of two slots.
    static constexpr float kSlotsApart = 102;

    MissionsPopup(engine::Runtime& runtime, ClassManager& classes);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes);

    /// The cards now on the board, top to bottom, filler cards left out.
    std::vector<MissionCard*> cards() const;
    /// Refreshes every card, once the service has counted the event.
    void checkAchievements();

private:
    void loadMissions();
    engine::Group& newFillerCard(int slots);
    MissionCard& newMissionCard(MissionRecordPtr record, int slot);
    void loadNewMission(engine::Handle<MissionCard> leaving, float atY);
    static float slotY(int slot) { return (float(slot) - 1) * kSlotsApart; }

    ClassManager& classes_;
    engine::ListenerHandle listener_;
};

} // namespace game
