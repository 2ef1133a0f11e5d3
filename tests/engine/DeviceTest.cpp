/*
 * Tests small helpers apart from a running engine: form escaping, the sizes and names of screen
 * shapes, and file access under a temporary folder. The file test uses a fixture that clears its
 * folder before and after.
 */
#include "EngineTest.h"

namespace engine::testing {
namespace {

TEST(FormTest, ValuesAreEscapedForAWebForm) {
    // The é is two bytes in UTF-8, so it becomes two escapes; a real plus must be escaped because
    // a bare one stands for a space.
    EXPECT_EQ(formEscape("Zé & Ana=1+1 ~ok_-."), "Z%C3%A9+%26+Ana%3D1%2B1+~ok_-.");
    EXPECT_EQ(formBody({{"name", "a b"}, {"digest", "x/y?"}, {"empty", ""}}),
              "name=a+b&digest=x%2Fy%3F&empty=");
    EXPECT_EQ(formBody({}), "");
}

TEST(ScreenTest, TheThreeScreensHaveTheirSizesAndNames) {
    EXPECT_EQ(pixelSize(ScreenShape::TallPhone), (Size{640, 1136}));
    EXPECT_EQ(screenShapeName(ScreenShape::Tablet), "768x1024");
}

struct FilesTest : ::testing::Test {
    FilesTest() { std::filesystem::remove_all(folder); }
    ~FilesTest() override { std::filesystem::remove_all(folder); }

    // The process id keeps test processes running side by side out of each other's folder. It is
    // declared before files, which is built from it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zibu-files-" + std::to_string(getpid()));
    FolderFiles files{folder};
};

TEST_F(FilesTest, AWriteReplacesTheFileWholeOrNotAtAll) {
    const auto file = files.documents() / "saves" / "pet.txt";
    EXPECT_FALSE(files.exists(file));
    EXPECT_EQ(files.read(file), std::nullopt);
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    ASSERT_TRUE(files.write(file, std::string("first\0line", 10)));
    ASSERT_TRUE(files.write(file, "second"));
    EXPECT_EQ(files.read(file), "second");
    // One entry: no helper file is left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);

    // A folder stands where the file should go: the write fails and leaves nothing behind.
    std::filesystem::create_directories(files.documents() / "blocked");
    EXPECT_FALSE(files.write(files.documents() / "blocked", "x"));
    EXPECT_FALSE(files.exists(files.documents() / "blocked"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.documents()), {}), 2);

    EXPECT_TRUE(files.remove(file));
    EXPECT_FALSE(files.exists(file));
    EXPECT_TRUE(files.remove(file));
}

} // namespace
} // namespace engine::testing
