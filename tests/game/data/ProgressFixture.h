// A progress file in a fresh temporary folder, over the resource database that the build baked.
#pragma once

#include "engine/device/Clock.h"
#include "engine/device/Files.h"
#include "game/data/DatabaseManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

namespace fs = std::filesystem;

/// The baked data.db lives beside the test program: bin/../share/zibu.
inline fs::path bakedResources() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "share" / "zibu";
}

class TestFiles : public engine::Files {
public:
    /// The folder may be chosen after this is made.
    explicit TestFiles(const fs::path& root) : root_(root) {}
    fs::path documents() const override { return root_ / "documents"; }
    fs::path resources() const override { return bakedResources(); }
    fs::path temporary() const override { return root_ / "temporary"; }
    fs::path pictures() const override { return root_ / "pictures"; }

private:
    const fs::path& root_;
};

struct ProgressFixture : ::testing::Test {
    static constexpr double kStart = 1'700'000'000;

    ProgressFixture() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("zibu-" + std::string(test->test_suite_name()) + "-" +
                                            test->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "documents");
    }
    ~ProgressFixture() override {
        database.reset();
        fs::remove_all(root);
    }

    DatabaseManager& open() {
        database = std::make_unique<DatabaseManager>(
            files, clock, [this] { return language; },
            [this](const std::string& line) { logged.push_back(line); });
        database->init();
        return *database;
    }
    fs::path file() const { return root / "documents" / DatabaseManager::kProgressFile; }
    /// A second look at the file, as another program would take it.
    sql::Row first(const std::string& table) const {
        sql::Connection look(file(), sql::Access::ReadOnly);
        return look.queryFirst("SELECT * FROM " + sql::quoteName(table)).value_or(sql::Row{});
    }

    fs::path root;
    TestFiles files{root};
    engine::ManualClock clock{kStart};
    std::string language = "en";
    std::vector<std::string> logged;
    std::unique_ptr<DatabaseManager> database;
};

} // namespace game::testing
