// Every sound the game plays, by id and group. The short global sounds stay loaded for the run; the
// groups of the story, the pet and the minigames come and go with their scenes. One switch, kept in the
// player's preferences, lets nothing new start.
#pragma once

#include "engine/device/Audio.h"
#include "game/data/DatabaseManager.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A sound of the catalog and the file it plays, relative to the resources.
struct SoundFile {
    std::string id;
    std::string file;
};

class SoundManager {
public:
    static constexpr std::string_view kGlobal = "";

    /// `onMissing` hears every sound file that cannot be loaded; it is logged when none is given.
    SoundManager(engine::Audio& audio, std::filesystem::path resources, DatabaseManager& database,
                 LogLine onMissing = {});

    /// Once: loads the global sounds and reads the switch.
    void init();
    void playSound(std::string_view id, std::string_view group = kGlobal);
    void playContinuous(std::string_view id, std::string_view group = kGlobal);
    void pauseSound(std::string_view id);
    void resumeSound(std::string_view id);
    void stopSound(std::string_view id);
    void toggleSound();
    bool soundOn() const { return soundState_ == 1; }

    /// "tutorial", "zibu" or "minigames"; any other name does nothing.
    void prepareScene(std::string_view group);
    /// Starts decoding a group's sounds beside the run, for a scene that will prepare them soon.
    void prefetchScene(std::string_view group);
    /// Stops whatever the group's sounds are playing, also while sound is off.
    void stopScene(std::string_view group);
    void disposeScene(std::string_view group);

    /// The sounds of a group, or the global ones for the empty name.
    static std::vector<SoundFile> catalog(std::string_view group);

private:
    void play(std::string_view id, std::string_view group, int loops);
    void load(std::string_view group);

    engine::Audio& audio_;
    std::filesystem::path resources_;
    DatabaseManager& database_;
    LogLine onMissing_;
    bool initialized_ = false;
    int soundState_ = 1;
    /// Per group, the loaded sounds by id.
    std::map<std::string, std::map<std::string, engine::SoundId, std::less<>>, std::less<>> loaded_;
    std::map<std::string, engine::Channel, std::less<>> channels_;
};

} // namespace game
