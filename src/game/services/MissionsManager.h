// The player's missions: goals counted from what the player does, each paying its reward when collected
// on the missions board. The definitions come with the game's resources; the player's own records live in
// the progress file. Up to three missions are open at a time, in ascending id order as the player's level
// and social link allow, and every `MissionEvent` of the run is counted here, in whatever scene it comes.
//
// The service also keeps the missions icon of the home's lower bar up to date; the icon itself belongs to
// the home, which hands in how to build one.
#pragma once

#include "engine/display/Group.h"
#include "engine/motion/Owner.h"
#include "game/core/GlobalData.h"
#include "game/core/Module.h"
#include "game/data/DatabaseManager.h"
#include "game/services/GameHooks.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// One mission as the game defines it.
struct MissionInfo {
    int id = 0;
    /// The lowest experience level at which it may open.
    int levelReq = 0;
    /// "Facebook": it opens only while a social-network account is linked.
    std::optional<std::string> actionsReq;
    /// Action name to target count.
    std::map<std::string, std::int64_t> conditions;
    /// Coins paid when collected; a wheel spin reward is shown and pays nothing.
    std::int64_t coins = 0;
    std::int64_t spins = 0;
    /// Text keys of the card's title and of its help panel.
    std::string description;
    std::string helpDescription;
    /// "likeFacebook", "connectFacebook" or "inviteFriends": the card's go-to button.
    std::optional<std::string> goTo;

    /// A spins reward: the board shows it, skips it for nothing and pays nothing.
    bool isSpins() const { return spins > 0 && coins == 0; }
    /// The target of the one condition a card shows.
    std::int64_t target() const { return conditions.empty() ? 0 : conditions.begin()->second; }
};

/// The player's state of one mission. Open: active and not yet collected; closed: collected or skipped.
struct MissionRecord {
    int id = 0;
    int isActive = 0;
    int isFinished = 0;
    /// The count so far of each condition.
    std::map<std::string, std::int64_t> progress;
    int rewardRetrieved = 0;

    bool open() const { return isActive == 1 && rewardRetrieved == 0; }
    /// The count of the one condition a card shows.
    std::int64_t count() const { return progress.empty() ? 0 : progress.begin()->second; }
};

using MissionRecordPtr = std::shared_ptr<MissionRecord>;
/// The active set by id: the very records the service counts, shared with whoever shows them.
using ActiveMissions = std::map<int, MissionRecordPtr>;

/// What the service needs of the lower bar's missions icon.
class MissionsIconView {
public:
    virtual ~MissionsIconView() = default;
    /// Shows the finished look (calling for attention) when a mission waits to be collected, else whether
    /// any mission is under way.
    virtual void update(bool anyFinished, bool anyActive) = 0;
    /// Calms the icon; the shines of a waiting reward keep turning.
    virtual void stopAnimation() = 0;
    /// Stops everything the icon runs.
    virtual void clean() = 0;
    virtual engine::Node& node() = 0;
};

/// Builds a new icon inside a group.
using NewMissionsIcon = std::function<MissionsIconView&(engine::Group& parent)>;

class MissionsManager : public Module, public engine::Owner {
public:
    /// Open missions at a time.
    static constexpr int kMostOpen = 3;
    /// Missions below this id are never opened.
    static constexpr int kFirstId = 101;

    MissionsManager(engine::Runtime& runtime, DatabaseManager& database, GlobalData& data,
                    std::function<int()> friendsCount);

    /// How the home's icon is built; set once while the run is made.
    void setIconDelegate(NewMissionsIcon make) { MissionsIconDelegate = std::move(make); }

    /// At start-up, once: reads both tables, fills the active set and starts counting mission events.
    void init();
    /// Reads the definitions and the player's records afresh; the active set waits for getActiveMissions.
    void loadDatabaseData();
    /// After a restore wrote the records: reads them and rebuilds the active set from them, so that no
    /// record from before the restore is counted or stored again.
    void reload();

    /// Rebuilds the active set from the records, fills it up and gives it.
    const ActiveMissions& getActiveMissions();
    const ActiveMissions& activeMissions() const { return activeMissions_; }
    /// Opens the next eligible mission, when fewer than three are open, and drops closed records from
    /// the active set. Nothing when no mission could open.
    MissionRecordPtr activateNewMission();
    /// What a board's emptied slot shows next: an open mission the board does not show yet, or else a
    /// newly opened one; nothing when neither exists.
    MissionRecordPtr missionForEmptySlot(const std::vector<int>& shownIds);

    const MissionInfo* getInfoByID(int id) const;
    /// Whether some mission has not been collected or skipped yet.
    bool checkIfRemainingMissions() const;
    void updateMissionInDB(const MissionRecord& record);

    /// Counts one event; bare when `params` is null: then it only refills, checks the conditions the
    /// service fills itself, and refreshes the icon.
    void onMissionEvent(const MissionEventParams* params);

    /// The lower bar's icon, in `parent`; an earlier icon is removed first.
    MissionsIconView& createIcon(engine::Group& parent);
    /// When the home hides.
    void cleanIcon();
    /// The icon, while one exists.
    MissionsIconView* view() const;

    const std::map<int, MissionInfo>& missionDefinitions() const { return missionDefinitions_; }
    const std::map<int, MissionRecordPtr>& missionRecords() const { return missionRecords_; }

    NewMissionsIcon MissionsIconDelegate;

private:
    void refillActiveMissions();
    void checkSpecialKeys();
    void refreshIcon();
    int openCount() const;
    bool eligible(const MissionInfo& info) const;

    DatabaseManager& database_;
    GlobalData& data_;
    std::function<int()> friendsCount_;
    std::map<int, MissionInfo> missionDefinitions_;
    std::map<int, MissionRecordPtr> missionRecords_;
    ActiveMissions activeMissions_;
    engine::Handle<engine::Node> viewNode_;
    MissionsIconView* view_ = nullptr;
    bool listening_ = false;
};

} // namespace game
