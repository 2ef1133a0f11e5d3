/*
 * Checks how the player's language is chosen, stored and switched, and how a wording is looked up
 * and filled. LanguageManager starts from the device's language, and init() then lets the choice
 * stored in the database win, so the database is opened first. UserText is given both the database
 * and the manager, which is how a later switch shows in its next lookup.
 */
#include "ProgressFixture.h"
#include "game/data/UserText.h"

namespace game::testing {
namespace {

TEST(Language, ComesFromTheDeviceOnlyAtFirst) {
    struct Case {
        const char* device;
        const char* code;
    };
    // Codes and full names are both understood, and what follows the language does not matter:
    // "pt-PT" gives "br" just as "pt" does. A language without wordings of its own, such as "fr",
    // falls back to "en".
    for (const auto& [device, code] :
         {Case{"es", "es"}, Case{"español", "es"}, Case{"pt", "br"}, Case{"pt-PT", "br"},
          Case{"português", "br"}, Case{"fr", "en"}, Case{"", "en"}})
        EXPECT_EQ(LanguageManager::fromDevice(device), code) << device;
}

using Texts = ProgressFixture;

TEST_F(Texts, TheStoredChoiceWinsAndCycles) {
    LanguageManager languages("pt-PT");
    language = languages.userLang();
    open();
    languages.init(*database);
    EXPECT_EQ(languages.userLang(), "br");

    // From "br" the round goes en, es and back to br. Each switch must reach the prefs row at
    // once, since the next manager starts from what is stored there.
    for (const char* next : {"en", "es", "br"}) {
        languages.switchLanguage();
        EXPECT_EQ(languages.userLang(), next);
        EXPECT_EQ(first("prefs")["language"], sql::Value(next));
    }
    // The device alone would give "en" here, so "br" can only have come from the database.
    LanguageManager later("fr");
    later.init(*database);
    EXPECT_EQ(later.userLang(), "br");
}

TEST_F(Texts, ALookupFillsTheWording) {
    LanguageManager languages("en");
    open();
    languages.init(*database);
    std::vector<std::string> missing;
    UserText texts(*database, languages, [&](std::string_view key) { missing.emplace_back(key); });

    EXPECT_EQ(texts.translate("loading"), "Loading...");
    // The value passed along is dropped when the key has no wording; only the key is shown.
    EXPECT_EQ(texts.translate("nope", {"1"}), " Not Found -nope ");
    EXPECT_EQ(missing, std::vector<std::string>{"nope"});
    // The path holds the placeholder's own characters and a printf mark; both must come out
    // unchanged.
    const auto setAside = texts.translate("progressSetAside", {"/home/a\\z%s"});
    EXPECT_NE(setAside.find(":\n/home/a\\z%s"), std::string::npos) << setAside;

    // Asked again, a wording follows the language the player switched to, and a gap is told every time.
    EXPECT_EQ(texts.translate("nope"), " Not Found -nope ");
    EXPECT_EQ(missing.size(), 2u);
    languages.switchLanguage();
    ASSERT_EQ(languages.userLang(), "es");
    EXPECT_EQ(texts.translate("loading"), "Cargando...");
}

TEST(TextFilling, PutsValuesInLiterally) {
    struct Case {
        const char* wording;
        TextParams params;
        const char* shown;
    };
    // Values are put in by one pass over the wording and are not scanned again: with "\z" and "x"
    // for "\z/\z", the first value stays as "\z" and the second place gets "x". Spare values are
    // ignored, and a place without a value keeps its mark. The two characters "\n" become a line
    // break in the wording but not in a value.
    for (const auto& [wording, params, shown] : {
             Case{"a\\nb", {}, "a\nb"},
             Case{"\\z and \\z", {"1", "2", "3"}, "1 and 2"},
             Case{"\\z and \\z", {"1"}, "1 and \\z"},
             Case{"\\z!", {"\\n"}, "\\n!"},
             Case{"\\z/\\z", {"\\z", "x"}, "\\z/x"},
             Case{"\\z", {"100%"}, "100%"},
         })
        EXPECT_EQ(fillText(wording, params), shown) << wording;
}

} // namespace
} // namespace game::testing
