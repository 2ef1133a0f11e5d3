/*
 * Checks what the desktop tells the engine about the device, and how it hands work to other
 * programs. The device id is read through file objects on temporary folders, so each test starts
 * without one. The facts join that id with the settings and the locale variables. The launcher
 * tests cover both starting a program and building or refusing the addresses that are to be
 * opened.
 */
#include "desktop/DesktopDevice.h"
#include "desktop/DesktopFiles.h"
#include "desktop/Environment.h"
#include "desktop/Launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace desktop {
namespace {

using testing::ScopedVariable;
using testing::TemporaryFolder;

DesktopFiles filesIn(const TemporaryFolder& folder) {
    return DesktopFiles({folder.path(), folder.path(), folder / "tmp", folder / "pictures"});
}

TEST(DeviceId, IsMadeOnceAndOutlivesAWipeOfTheProgress) {
    TemporaryFolder folder;
    const DesktopFiles files = filesIn(folder);
    const std::string first = deviceIdIn(files);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;

    ASSERT_TRUE(files.write(folder / "main100.png_", "progress"));
    // A newly built file object reads the id, so the match has to come from the disk and not from
    // something kept in memory.
    EXPECT_EQ(deviceIdIn(filesIn(folder)), first);
    std::filesystem::remove(folder / "main100.png_");
    EXPECT_EQ(deviceIdIn(filesIn(folder)), first);

    // The id belongs to the folder, not to the machine: a second folder gets a different one.
    TemporaryFolder other;
    EXPECT_NE(deviceIdIn(filesIn(other)), first);
}

TEST(DeviceId, AMangledFileGetsANewId) {
    TemporaryFolder folder;
    const DesktopFiles files = filesIn(folder);
    ASSERT_TRUE(files.write(folder / "device-id", "not an id"));
    const std::string id = deviceIdIn(files);
    EXPECT_EQ(id.size(), 32u);
    // The second call has to find the replacement on disk; an id made anew at each call would
    // differ.
    EXPECT_EQ(deviceIdIn(files), id);
}

TEST(DeviceFacts, ComeFromTheSettingsAndTheLocale) {
    TemporaryFolder folder;
    const DesktopFiles files = filesIn(folder);
    // Both of these come before LANG, so a value left in the tester's own environment would hide
    // the one set below.
    ScopedVariable all("LC_ALL", std::nullopt);
    ScopedVariable messages("LC_MESSAGES", std::nullopt);
    ScopedVariable lang("LANG", "es_MX.UTF-8");
    DesktopSettings settings;
    settings.screen = engine::ScreenShape::TallPhone;
    settings.store = engine::Store::Google;
    settings.simulator = true;
    engine::DeviceFacts facts = desktopFacts(settings, files);
    EXPECT_EQ(facts.language, "es");
    EXPECT_EQ(facts.screen, engine::ScreenShape::TallPhone);
    EXPECT_EQ(facts.store, engine::Store::Google);
    EXPECT_TRUE(facts.isSimulator);
    EXPECT_EQ(facts.deviceId, deviceIdIn(files));
    EXPECT_EQ(facts.deviceName, hostName());

    // The flag wins over the locale and is cut to its primary tag in the same way: pt-BR gives pt
    // although LANG still says es.
    settings.language = "pt-BR";
    EXPECT_EQ(desktopFacts(settings, files).language, "pt");
}

TEST(DeviceOrientation, TurnsTheWindowOnceOneIsThere) {
    DesktopDevice device({});
    // Nobody listens yet. The device keeps this turn and reports it when onTurn registers the
    // callback, which is why Landscape comes first in the list.
    device.setOrientation(engine::Orientation::Landscape);
    std::vector<engine::Orientation> turns;
    device.onTurn([&](engine::Orientation orientation) { turns.push_back(orientation); });
    device.setOrientation(engine::Orientation::Portrait);
    EXPECT_EQ(turns, (std::vector{engine::Orientation::Landscape, engine::Orientation::Portrait}));
    EXPECT_EQ(device.orientation(), engine::Orientation::Portrait);
}

TEST(Launcher, AnArgumentReachesTheProgramAsItStands) {
    TemporaryFolder folder;
    // A shell would split this name at the semicolon and the spaces and run the substitution. The
    // exact file appears only if touch receives the name as one argument.
    const std::filesystem::path odd = folder / "a; touch $(echo b) 'c'";
    ASSERT_TRUE(launch("touch", {odd.string()}));
    // The program runs on its own; a busy machine may take a while to start it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(odd) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(folder / "b"));
    EXPECT_FALSE(launch("no-such-program-anywhere", {}));
}

TEST(Launcher, OnlyAddressesWithASchemeAreOpened) {
    DesktopDevice device({});
    EXPECT_FALSE(device.openUrl("--help"));
    EXPECT_FALSE(device.openUrl("/etc/passwd"));
    // These two only ask for the scheme, since opening them would start a browser or mail program
    // during the test.
    EXPECT_TRUE(hasScheme("https://example.com/rate"));
    EXPECT_TRUE(hasScheme("mailto:someone@example.com"));
}

TEST(Launcher, AMailAddressEscapesItsSubjectAndBody) {
    // An unescaped & or = would be read as the start or the middle of another field, and a bare %
    // as the start of an escape.
    EXPECT_EQ(mailtoUrl("help@zibu.example", "Zibu & me?", "Line one\nx=1 100%"),
              "mailto:help@zibu.example?subject=Zibu%20%26%20me%3F&body=Line%20one%0Ax%3D1%20100%25");
    // The question mark in the address becomes %3F, so it cannot open the query early and add a cc
    // field.
    EXPECT_EQ(mailtoUrl("a?cc=b@c", "", ""), "mailto:a%3Fcc%3Db@c?subject=&body=");
}

} // namespace
} // namespace desktop
