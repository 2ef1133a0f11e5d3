/*
 * Turns sound ids into files by group, loads them through the audio engine and starts, pauses and
 * stops them. `catalog` is the one list behind both loading and prefetching; `loaded_` holds the
 * handles per group, while `channels_` is keyed by id alone and shared by the groups. A sound is
 * heard when its group has been loaded, by `init` for the global ones or `prepareScene` for a
 * scene, and the switch is on. A scene's sounds are stopped before they are disposed of.
 */
#include "game/services/SoundManager.h"

#include "game/data/ProgressRows.h"

#include <fmt/format.h>

namespace game {
namespace {

constexpr std::array<std::string_view, 22> kGlobalIds{
    "button",         "nextpopup",   "buttonnav",    "buttonbuy",      "buttonselect", "slide",
    "enterminigames", "entersocial", "enterhome",    "pause",          "levelup",      "greeting",
    "close",          "open",        "page",         "pencil_short",   "pencil_long",  "zibu_show",
    "zibu_show_hit",  "positive",    "verypositive", "buttonclosetbuy"};

constexpr std::array<std::string_view, 21> kPetIds{
    "zibu_breath",     "zibu_snoring",    "zibu_fall",   "zibu_openmouth1", "zibu_openmouth2",
    "zibu_openmouth3", "zibu_fulloffood", "zibu_scream", "zibu_fart",       "zibu_chewing",
    "zibu_wakeup",     "zibu_poo",        "zibu_pootap", "zibu_clean1",     "zibu_clean2",
    "zibu_jump",       "zibu_purr",       "zibu_goup",   "zibu_godown",     "zibu_happyjump",
    "zibu_ilikethis"};

constexpr std::array<std::string_view, 8> kMinigameSharedIds{
    "bubble", "combo", "coconut", "minigamecoin", "bird", "watersplash", "diamond", "powerup"};
constexpr std::array<std::string_view, 17> kMinigameIds{
    "smallbullet",   "stonehit", "bigbrickhit", "bigbrickbreak",   "record",       "metalhit",
    "minigameend",   "warning",  "playerhit",   "endminigamenext", "bigbullet",    "challenge",
    "challengefail", "chest",    "laser",       "mine_explode",    "laser_prepare"};

/// The groups that come and go with their scenes.
bool isSceneGroup(std::string_view group) {
    // The empty global name is not among these, so `prepareScene` and `prefetchScene` leave the
    // global group alone.
    return group == "tutorial" || group == "minigames" || group == "zibu";
}

/// A pet sound's file drops the "zibu_" of its id.
std::string petFile(std::string_view id) {
    // Five is the length of "zibu_": "zibu_snoring" becomes assets/sound/zibu/snoring.wav. An id
    // shorter than that would make `substr` throw, so pass ids that carry the prefix.
    return fmt::format("assets/sound/zibu/{}.wav", id.substr(5));
}

} // namespace

std::vector<SoundFile> SoundManager::catalog(std::string_view group) {
    std::vector<SoundFile> sounds;
    const auto add = [&](std::string_view id, std::string file) {
        sounds.push_back({std::string(id), std::move(file)});
    };
    if (group == kGlobal) {
        for (const auto id : kGlobalIds)
            add(id, fmt::format("assets/sound/{}.wav", id));
        // Shares its file with "minigamecoin" of the minigames group, so the global coin sound
        // works without that group being loaded.
        add("coin", "assets/sound/minigamecoin.wav");
    } else if (group == "tutorial") {
        for (const auto id : {"keyboard_key", "eggcrack"})
            add(id, fmt::format("assets/sound/tutorial/{}.wav", id));
    } else if (group == "zibu") {
        for (const auto id : kPetIds)
            add(id, petFile(id));
        // Has no "zibu_" to drop, so its path is written out instead of going through `petFile`.
        add("camshot", "assets/sound/zibu/camshot.wav");
    } else if (group == "minigames") {
        for (const auto id : kMinigameSharedIds)
            add(id, fmt::format("assets/sound/{}.wav", id));
        // These ids are in the pet's group too; listing them here lets a minigame play them while
        // that group is unloaded.
        for (const auto id : {"zibu_happyjump", "zibu_goup", "zibu_godown"})
            add(id, petFile(id));
        add("birdgift", "assets/sound/zibu/poo.wav");
        for (const auto id : kMinigameIds)
            add(id, fmt::format("assets/sound/minigames/{}.wav", id));
        add("minigameloop", "assets/sound/minigames/minigameloop.mp3");
    }
    return sounds;
}

SoundManager::SoundManager(engine::Audio& audio, std::filesystem::path resources, DatabaseManager& database,
                           LogLine onMissing)
    : audio_(audio), resources_(std::move(resources)), database_(database),
      onMissing_(orConsole(std::move(onMissing))) {}

void SoundManager::init() {
    if (initialized_)
        return;
    initialized_ = true;
    load(kGlobal);
    // The sounds are loaded whatever the switch says, so turning it on later needs no loading.
    soundState_ = loadPrefs(database_).soundPref ? 1 : 0;
}

void SoundManager::load(std::string_view group) {
    auto& sounds = loaded_[std::string(group)];
    for (const auto& [id, file] : catalog(group)) {
        // Preparing a group again keeps the handles it has and tries again just those files that
        // failed before.
        if (sounds.contains(id))
            continue;
        // A missing file does not stop the others: it is reported, and `play` later ignores its id
        // quietly.
        if (const auto sound = audio_.load(resources_ / file))
            sounds.emplace(id, *sound);
        else
            onMissing_(
                fmt::format("The sound {} cannot be loaded from {}", id, (resources_ / file).string()));
    }
}

void SoundManager::play(std::string_view id, std::string_view group, int loops) {
    if (soundState_ != 1)
        return;
    const auto sounds = loaded_.find(group);
    if (sounds == loaded_.end())
        return;
    const auto sound = sounds->second.find(id);
    if (sound == sounds->second.end())
        return;
    // One channel is kept per id, the newest, and pause, resume and stop act on that one.
    channels_[std::string(id)] = audio_.play(sound->second, {.loops = loops});
}

void SoundManager::playSound(std::string_view id, std::string_view group) {
    play(id, group, 0);
}

void SoundManager::playContinuous(std::string_view id, std::string_view group) {
    play(id, group, -1);
}

void SoundManager::pauseSound(std::string_view id) {
    if (const auto channel = channels_.find(id); soundState_ == 1 && channel != channels_.end())
        audio_.pause(channel->second);
}

void SoundManager::resumeSound(std::string_view id) {
    if (const auto channel = channels_.find(id); soundState_ == 1 && channel != channels_.end())
        audio_.resume(channel->second);
}

void SoundManager::stopSound(std::string_view id) {
    // With the switch off nothing happens and the channel stays recorded, which is why `stopScene`
    // goes to the audio engine itself.
    if (const auto channel = channels_.find(id); soundState_ == 1 && channel != channels_.end()) {
        audio_.stop(channel->second);
        channels_.erase(channel);
    }
}

void SoundManager::toggleSound() {
    // Channels already playing are left as they are; the new state is seen by later calls.
    soundState_ = soundState_ == 0 ? 1 : 0;
    database_.updateValues({.table = "prefs", .columns = {"soundPref"}, .values = {soundState_}});
}

void SoundManager::prepareScene(std::string_view group) {
    if (isSceneGroup(group))
        load(group);
}

void SoundManager::prefetchScene(std::string_view group) {
    if (!isSceneGroup(group))
        return;
    // `loaded_` is read but not changed here, so the scene must still call `prepareScene` before
    // its sounds can play. A group that was never loaded has no entry, and then its whole catalog
    // is prefetched.
    const auto loaded = loaded_.find(group);
    std::vector<std::filesystem::path> files;
    for (const auto& [id, file] : catalog(group))
        if (loaded == loaded_.end() || !loaded->second.contains(id))
            files.push_back(resources_ / file);
    audio_.prefetch(files);
}

void SoundManager::stopScene(std::string_view group) {
    // The ids to stop come from the loaded group, so call this before `disposeScene`: once the
    // group is erased there is nothing left to look up and its channels play on.
    const auto sounds = loaded_.find(group);
    if (sounds == loaded_.end())
        return;
    for (const auto& [id, sound] : sounds->second) {
        if (const auto channel = channels_.find(id); channel != channels_.end()) {
            audio_.stop(channel->second);
            channels_.erase(channel);
        }
    }
}

void SoundManager::disposeScene(std::string_view group) {
    const auto sounds = loaded_.find(group);
    // The global group is refused, as `init` loads it a single time and nothing would bring it
    // back.
    if (sounds == loaded_.end() || group == kGlobal)
        return;
    // Unloads the handles before the map entry that holds them goes. Channels are not stopped
    // here.
    for (const auto& [id, sound] : sounds->second)
        audio_.unload(sound);
    loaded_.erase(sounds);
}

} // namespace game
