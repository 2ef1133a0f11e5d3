/*
 * Checks where the desktop keeps its data, finds its assets and puts its photos, then how files
 * are written and how a data folder is locked. The folder tests steer the lookups through
 * environment variables that point into a temporary home, so the tester's own folders play no
 * part. The file and lock tests work on real files and look at what is left on disk after success
 * and after failure.
 */
#include "desktop/DataFolderLock.h"
#include "desktop/DesktopFiles.h"
#include "desktop/Environment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace desktop {
namespace {

using testing::ScopedVariable;
using testing::TemporaryFolder;

TEST(Folders, DocumentsFollowTheDataFolderFlagElseTheXdgDataHome) {
    TemporaryFolder home;
    ScopedVariable homeVariable("HOME", home.path().string());
    {
        // Unset only within this block; the destructor puts the old value back before the next
        // case sets its own.
        ScopedVariable data("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(defaultDataFolder(), home / ".local/share/zibuville");
    }
    ScopedVariable data("XDG_DATA_HOME", (home / "data").string());
    EXPECT_EQ(defaultDataFolder(), home / "data/zibuville");

    const Folders folders = desktopFolders(std::nullopt);
    EXPECT_EQ(folders.documents, home / "data/zibuville");
    EXPECT_EQ(folders.temporary, home / "data/zibuville/tmp");
    // A folder given outright is used as it is, with no zibuville added below it.
    EXPECT_EQ(desktopFolders(home / "elsewhere").documents, home / "elsewhere");
}

TEST(Folders, TheAssetsAreFoundBesideTheProgramFromAnyWorkingFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    TemporaryFolder somewhere;
    // From an empty working folder a search by relative path would find nothing. The old one is
    // restored before the assertions, because a failed ASSERT leaves the function at once.
    std::filesystem::current_path(somewhere.path());
    const std::optional<std::filesystem::path> assets = findAssets();
    std::filesystem::current_path(before);
    ASSERT_TRUE(assets);
    EXPECT_EQ(assets->filename(), "zibu");
    EXPECT_TRUE(std::filesystem::is_directory(*assets));
}

TEST(Folders, PhotosGoToThePicturesFolderTheDesktopNames) {
    TemporaryFolder home;
    ScopedVariable homeVariable("HOME", home.path().string());
    // With this unset, the settings are looked for in .config below HOME, which does not exist
    // until later in the test.
    ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(picturesFolder(), home / "Pictures/Zibuville");

    std::filesystem::create_directories(home / ".config");
    // The lookup has to pass over the comment and the desktop entry, and replace $HOME in the
    // value.
    std::ofstream(home / ".config/user-dirs.dirs") << "# written by the desktop\n"
                                                   << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                   << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(picturesFolder(), home / "Bilder/Zibuville");
}

TEST(Files, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    TemporaryFolder folder;
    const DesktopFiles files({folder.path(), folder.path(), folder / "tmp", folder / "pictures"});
    const std::filesystem::path file = folder / "notes.txt";
    // The first text is the longer one, so writing over it in place without cutting it would leave
    // its tail behind "second".
    ASSERT_TRUE(files.write(file, "first and rather long"));
    ASSERT_TRUE(files.write(file, "second"));
    EXPECT_EQ(files.read(file), "second");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 2) << "the file and the scratch folder, no half-written copies";
    EXPECT_FALSE(files.write(file / "inside.txt", "lost")) << "a file cannot hold another";
    EXPECT_EQ(files.read(file), "second");
}

TEST(DataFolderLock, ASecondGameOnTheSameFolderIsRefused) {
    TemporaryFolder folder;
    const std::filesystem::path data = folder / "new/data";
    // Held by pointer so that the lock can be released in the middle of the test.
    auto first = std::make_unique<DataFolderLock>(data);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    try {
        // Both locks live in one process, so the lock must also hold there; POSIX record locks,
        // which belong to the process, would let the second one in.
        DataFolderLock second(data);
        FAIL() << "two games shared one folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("already running"), std::string::npos) << error.what();
    }
    first.reset();
    EXPECT_NO_THROW(DataFolderLock again(data));
}

TEST(DataFolderLock, AnUnwritableFolderIsRefusedAndNothingIsMade) {
    TemporaryFolder folder;
    std::ofstream(folder / "file") << "in the way";
    EXPECT_THROW(DataFolderLock(folder / "file/data"), std::runtime_error);
    EXPECT_THROW(DataFolderLock(folder / "file"), std::runtime_error);

    // The cases above fail for every user, so they run before the skip.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold back the superuser";
    std::filesystem::create_directory(folder / "locked");
    // Without the write bit nothing can be created inside, while read and execute still let the
    // test list the folder.
    std::filesystem::permissions(folder / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(DataFolderLock(folder / "locked/a/b"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_empty(folder / "locked"));
}

} // namespace
} // namespace desktop
