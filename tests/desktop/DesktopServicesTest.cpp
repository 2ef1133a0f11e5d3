/*
 * Starts the whole set of desktop services on a throwaway folder and checks that a start which has
 * to fail throws and leaves the disk as it was. Each test compares a recursive listing of the
 * folder with the expected one after the refused start.
 */
#include "desktop/DesktopServices.h"

#include "desktop/Environment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace desktop {
namespace {

using testing::ScopedVariable;
using testing::TemporaryFolder;

std::set<std::filesystem::path> everythingIn(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        found.insert(entry.path());
    return found;
}

class Start : public ::testing::Test {
protected:
    // SDL picks its audio driver from this variable, and the dummy one needs no sound hardware. As
    // a fixture member it is set before a test body builds the services.
    ScopedVariable driver_{"SDL_AUDIODRIVER", "dummy"};
    TemporaryFolder folder_;
};

TEST_F(Start, ASecondGameOnTheSameFolderIsRefusedAndChangesNothing) {
    DesktopSettings settings;
    settings.dataDir = folder_ / "data";
    settings.offline = true;
    const DesktopServices first(settings);
    EXPECT_EQ(first.device.facts().deviceId.size(), 32u);
    EXPECT_FALSE(first.http.online());
    const auto before = everythingIn(folder_.path());
    try {
        DesktopServices second(settings);
        FAIL() << "two games started on one folder";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
    }
    // The first game is still alive here, so its own files are in both listings.
    EXPECT_EQ(everythingIn(folder_.path()), before);
}

TEST_F(Start, AnUnwritableDataFolderIsRefusedAndNothingIsMade) {
    // A plain file in the path stops folder creation even for the superuser, whom permissions
    // would not hold back.
    std::ofstream(folder_ / "file") << "in the way";
    DesktopSettings settings;
    settings.dataDir = folder_ / "file/data";
    EXPECT_THROW(DesktopServices services(settings), std::runtime_error);
    EXPECT_EQ(everythingIn(folder_.path()), std::set{folder_ / "file"});
}

} // namespace
} // namespace desktop
