/*
 * Exercises the registry that holds services, modules and shared names, then the constants picked
 * from device facts. Each registry test starts with a fresh engine run and a registry built on it,
 * and covers one use: initialisers run as a batch, objects stored and found by their C++ type, or
 * named values behind a guard. The constants test needs no registry and walks a table of cases
 * instead.
 */
#include "game/core/ClassManager.h"

#include "engine/EngineTest.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct Holder {
    int value = 0;
};
// Never made in the registry, so looking it up shows both answers to absence: null from find, an
// exception from get.
struct Missing {};

class ClassManagerTest : public ::testing::Test {
protected:
    engine::testing::TestRun game;
    // Built from the run, so it has to stay declared after it; members are constructed in this
    // order and destroyed in reverse.
    ClassManager classes{game.run, App{}};
};

TEST_F(ClassManagerTest, InitialisesServicesOnceInTheOrderTheyCame) {
    std::vector<std::string> log;
    for (const auto* name : {"DatabaseManager", "SoundManager", "LanguageManager"})
        classes.addSingleton(name, [&log, name] { log.push_back(name); });
    classes.initSingletons();
    // The second call must add nothing: the log is compared whole, so a repeated initialiser would
    // show up as a fourth entry.
    classes.initSingletons();
    EXPECT_EQ(log, (std::vector<std::string>{"DatabaseManager", "SoundManager", "LanguageManager"}));
    EXPECT_TRUE(classes.getInstance("SoundManager"));
    EXPECT_FALSE(classes.getInstance("StoreManager"));
}

TEST_F(ClassManagerTest, HandsOutModulesByType) {
    classes.make<Holder>().value = 7;
    EXPECT_EQ(classes.get<Holder>().value, 7);
    EXPECT_EQ(classes.find<Missing>(), nullptr);
    EXPECT_THROW(classes.get<Missing>(), std::logic_error);
}

TEST_F(ClassManagerTest, GuardRefusesUndeclaredNames) {
    // A name written before the guard goes in counts as known afterwards, without a declare.
    classes.write("early", 1);
    classes.declare("later");
    classes.installGuard();

    EXPECT_EQ(std::any_cast<int>(classes.read("early")), 1);
    EXPECT_FALSE(classes.read("later").has_value());
    EXPECT_NO_THROW(classes.write("later", std::string("set")));
    // Neither declared nor written earlier here, yet accepted under the guard, unlike "typo"
    // below.
    EXPECT_NO_THROW(classes.write("GUIKit", 2));

    try {
        classes.read("typo");
        ADD_FAILURE();
    } catch (const UndeclaredName& error) {
        EXPECT_STREQ(error.what(), "attempt to read undeclared var. typo");
    }
    try {
        classes.write("typo", 1);
        ADD_FAILURE();
    } catch (const UndeclaredName& error) {
        EXPECT_STREQ(error.what(), "attempt to write to undeclared var. typo");
    }
}

TEST(AppConstants, KeysFollowTheStoreAndTheDebugFlag) {
    struct Case {
        engine::Store store;
        bool simulator;
        bool debug;
        std::string platform;
        bool hasAnalytics;
        bool hasAds;
    };
    // A simulator is treated as having no store even when Apple is set, while debug fills in the
    // keys without any store.
    const Case cases[] = {
        {engine::Store::Apple, false, false, "apple", true, true},
        {engine::Store::Google, false, false, "google", true, true},
        {engine::Store::None, false, false, "none", false, false},
        {engine::Store::None, false, true, "none", true, true},
        {engine::Store::Apple, true, false, "none", false, false},
    };
    for (const auto& c : cases) {
        engine::DeviceFacts device;
        device.store = c.store;
        device.isSimulator = c.simulator;
        const auto app = makeApp(device, c.debug);
        EXPECT_EQ(app.platform, c.platform);
        EXPECT_EQ(app.version, 12200);
        EXPECT_EQ(app.flurryID.size(), c.hasAnalytics ? 20u : 0u) << c.platform;
        EXPECT_EQ(app.vungleID.size(), c.hasAds ? 24u : 0u) << c.platform;
    }
    engine::DeviceFacts apple;
    EXPECT_NE(makeApp(apple, true).flurryID, makeApp(apple, false).flurryID);
}

} // namespace
} // namespace game
