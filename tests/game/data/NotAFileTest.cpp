// Whatever the game reads from its folders may be replaced by something that is not a file. A FIFO would
// hold an open() for ever: each reader refuses it, at once, as it refuses a file it cannot read.
#include "ProgressFixture.h"
#include "desktop/DataFolderLock.h"
#include "desktop/render/PngFile.h"
#include "engine/device/PlainFile.h"
#include "sql/Error.h"
#include "standins/analytics/LocalAnalytics.h"
#include "standins/store/LocalStore.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <future>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct NotAFile : ProgressFixture {
    /// Runs `read` with a FIFO at `path`; a reader that waits on it is let go, and fails the test.
    void withFifoAt(const fs::path& path, const std::function<void()>& read) {
        fs::create_directories(path.parent_path());
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
        auto done = std::async(std::launch::async, read);
        if (done.wait_for(5s) == std::future_status::ready) {
            done.get();
            return;
        }
        ADD_FAILURE() << "waited on the FIFO at " << path;
        // Whoever waits for a writer gets one, and an end of file.
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        done.wait();
    }
};

TEST_F(NotAFile, TheSaveIsSetAsideAndTheGameStartsAfresh) {
    withFifoAt(file(), [this] {
        auto& progress = open();
        ASSERT_TRUE(progress.setAsideFile());
        EXPECT_TRUE(fs::is_fifo(*progress.setAsideFile()));
        EXPECT_TRUE(fs::is_regular_file(file()));
        EXPECT_EQ(first("user")["money"], sql::Value(500));
    });
}

TEST_F(NotAFile, ASideFileOfTheSaveIsRefusedLikeTheSave) {
    open();
    database->closeDatabases();
    withFifoAt(fs::path(file().string() + "-wal"), [this] {
        auto& progress = open();
        EXPECT_TRUE(progress.setAsideFile()) << "a save whose log is not a file cannot be read";
    });
}

TEST_F(NotAFile, EveryOtherReaderRefusesIt) {
    const auto documents = root / "documents";
    withFifoAt(documents / "server.db",
               [&] { EXPECT_THROW(sql::Connection{documents / "server.db"}, sql::Error); });
    withFifoAt(documents / "friend.png", [&] { EXPECT_FALSE(desktop::readPng(documents / "friend.png")); });
    withFifoAt(documents / "notes.txt", [&] {
        EXPECT_FALSE(files.read(documents / "notes.txt"));
        EXPECT_FALSE(engine::readPlainFile(documents / "notes.txt"));
    });
    withFifoAt(documents / "lock" / ".lock",
               [&] { EXPECT_THROW(desktop::DataFolderLock(documents / "lock"), std::runtime_error); });
    withFifoAt(documents / "analytics.log", [&] {
        standins::LocalAnalytics analytics(documents / "analytics.log");
        analytics.init("key");
        analytics.logEvent("RealPurchase", {});
    });
    withFifoAt(documents / "shop" / "store.json.new", [&] {
        std::vector<std::string> said;
        standins::LocalStore store(engine::Store::Apple, documents / "shop" / "store.json",
                                   [&](const std::string& line) { said.push_back(line); });
        store.finishTransaction({.identifier = "1000.000001"});
        EXPECT_EQ(said.size(), 1u) << "the store's file could not be written, and says so";
    });
    withFifoAt(documents / "store.json", [&] {
        std::vector<std::string> said;
        standins::LocalStore store(engine::Store::Apple, documents / "store.json",
                                   [&](const std::string& line) { said.push_back(line); });
        EXPECT_TRUE(store.openPurchases().empty());
        ASSERT_EQ(said.size(), 1u);
        EXPECT_TRUE(fs::is_fifo(documents / "store.json.damaged")) << said[0];
    });
}

} // namespace
} // namespace game::testing
