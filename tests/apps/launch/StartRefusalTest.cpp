// A start that is refused says why on standard error and in a desktop box, in the same words: the
// player's language where the save or the device tells it, the console's English where the game's texts
// are missing.
#include "apps/launch/StartRefusal.h"

#include "../../desktop/Environment.h"
#include "../../game/data/ProgressFixture.h"
#include "desktop/DataFolderLock.h"
#include "desktop/StartRefused.h"
#include "sql/Connection.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace launch {
namespace {

using desktop::testing::TemporaryFolder;

// Opens no window and keeps title and message in one string, so a test can compare both at once.
struct RecordedBox : desktop::MessageBox {
    void showError(const std::string& title, const std::string& message) override {
        shown.push_back(title + " | " + message);
    }
    std::vector<std::string> shown;
};

/// What a refused start prints and shows, and its exit status.
struct Told {
    int status;
    std::string printed;
    std::vector<std::string> shown;
};

// Runs `tell` with a recording box and a temporary file in place of standard error, then gathers
// what both received. `tell` must return the exit status.
template <typename Tell>
Told told(Tell tell) {
    RecordedBox box;
    std::FILE* errors = std::tmpfile();
    const int status = tell(box, errors);
    // `tell` leaves the position at the end of its output, so reading has to go back to the start.
    std::rewind(errors);
    std::string printed;
    // `c` is an int so that EOF stays distinct from the byte 0xFF.
    for (int c; (c = std::fgetc(errors)) != EOF;)
        printed += static_cast<char>(c);
    std::fclose(errors);
    return {status, printed, box.shown};
}

Told refuse(const std::exception& refusal, const RefusalPlace& place) {
    return told(
        [&](RecordedBox& box, std::FILE* errors) { return refuseStart(refusal, place, box, errors); });
}

/// The refusal that a second game on the folder meets.
template <typename Check>
void whileHeld(const std::filesystem::path& folder, Check check) {
    // `first` holds the folder for the whole call, so `second` must throw, and `check` runs while
    // the folder is still held. If `second` got the lock, `FAIL` would end the call and `check`
    // would not run.
    desktop::DataFolderLock first(folder);
    try {
        desktop::DataFolderLock second(folder);
        FAIL() << "two games shared one folder";
    } catch (const desktop::StartRefused& refusal) {
        check(refusal);
    }
}

TEST(StartRefusal, AFolderHeldByAnotherGameIsSaidInThePlayersLanguageOnTheConsoleAndInABox) {
    TemporaryFolder folder;
    const auto data = folder / "data";
    const auto resources = game::testing::bakedResources();
    struct Case {
        const char* name;
        std::optional<std::string> saved;
        std::string device;
        std::string words;
    };
    // The save says es and the device pt, so Spanish shows that the save wins; without a save pt
    // is used; de has no texts, so English is the fallback.
    const Case cases[] = {
        {"the save's language", "es", "pt", "Ya hay otro juego abierto en la carpeta de datos "},
        {"the device's language without a save", std::nullopt, "pt",
         "Já tem outro jogo aberto na pasta de dados "},
        {"English for a language the game lacks", std::nullopt, "de",
         "Another game is already running on the data folder "},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case starts from an empty folder, or the Spanish save of the first would decide the
        // language of the others.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (each.saved) {
            // Closed at the end of this block, before the refusal looks for the player's language.
            sql::Connection save(data / "main100.png_");
            save.executeScript("CREATE TABLE prefs (soundPref INTEGER, notifPref INTEGER, language TEXT);"
                               "INSERT INTO prefs VALUES (1, 1, '" +
                               *each.saved + "');");
        }
        whileHeld(data, [&](const desktop::StartRefused& refusal) {
            const Told told =
                refuse(refusal, {.resources = resources, .documents = data, .deviceLanguage = each.device});
            EXPECT_EQ(told.status, EXIT_FAILURE);
            const std::string message = each.words + std::filesystem::absolute(data).string() + ".";
            EXPECT_EQ(told.printed, "zibu: " + message + "\n");
            ASSERT_EQ(told.shown.size(), 1u);
            EXPECT_TRUE(told.shown[0].ends_with(" | " + message)) << told.shown[0];
        });
    }
}

TEST(StartRefusal, WithoutTheGamesTextsTheBoxShowsTheConsolesEnglish) {
    TemporaryFolder folder;
    const desktop::StartRefused missing(
        desktop::StartRefused::Reason::AssetsMissing, {}, {},
        "the game's assets are missing: they belong in ../share/zibu beside its program");
    const std::runtime_error noDisplay("no display: nothing to show the window on (is DISPLAY set?)");
    const desktop::StartRefused unwritable(desktop::StartRefused::Reason::FolderNotWritable, folder / "data",
                                           "Permission denied",
                                           "cannot write the data folder x: Permission denied");
    // Pointers keep the objects' own types, so `refuseStart` can still tell a `StartRefused` from
    // another exception behind the base reference.
    for (const std::exception* refusal :
         std::initializer_list<const std::exception*>{&missing, &noDisplay, &unwritable}) {
        SCOPED_TRACE(refusal->what());
        const Told told = refuse(
            *refusal, {.resources = std::nullopt, .documents = folder / "data", .deviceLanguage = "es"});
        // Without resources the device's es changes nothing: console and box both carry `what()`
        // as it stands.
        EXPECT_EQ(told.status, EXIT_FAILURE);
        EXPECT_EQ(told.printed, fmt::format("zibu: {}\n", refusal->what()));
        EXPECT_EQ(told.shown,
                  std::vector<std::string>{fmt::format("Zibuville cannot start | {}", refusal->what())});
    }
    // With the texts, the reason stays as the system gave it.
    const Told told = refuse(
        unwritable,
        {.resources = game::testing::bakedResources(), .documents = folder / "data", .deviceLanguage = "es"});
    // The `what()` text names the folder x, but this message has the real path: it is built from
    // the refusal's own folder and reason, and only the wording comes from the game's texts. No
    // save exists here, so Spanish comes from the device.
    EXPECT_EQ(told.printed,
              fmt::format("zibu: No se puede escribir en la carpeta de datos {}: Permission denied\n",
                          (folder / "data").string()));
    // Keeps the part before the separator, which is the box's title.
    EXPECT_EQ(told.shown.at(0).substr(0, told.shown.at(0).find(" | ")), "Zibuville no puede empezar");
}

// `tellStopped` takes no place or resources, and its title says that the game stopped, not that it
// cannot start.
TEST(StartRefusal, AGameThatStoppedAfterItStartedIsNotSaidNotToHaveStarted) {
    const std::runtime_error failure("the display went away");
    const Told stopped =
        told([&](RecordedBox& box, std::FILE* errors) { return tellStopped(failure, box, errors); });
    EXPECT_EQ(stopped.status, EXIT_FAILURE);
    EXPECT_EQ(stopped.printed, "zibu: the display went away\n");
    EXPECT_EQ(stopped.shown, std::vector<std::string>{"Zibuville stopped | the display went away"});
}

} // namespace
} // namespace launch
