/*
 * Checks how a locale name is reduced to a language code, and which environment variable supplies
 * that name.
 */
#include "desktop/Locale.h"

#include "desktop/Environment.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using testing::ScopedVariable;

TEST(Locale, ThePrimaryTagOfEachKindOfLocale) {
    // The tag is two or three letters in lower case: DE_de gives de and fil_PH gives fil. One
    // letter, four letters, a path and the C and POSIX locales all fall back to en.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt"}, {"es_ES", "es"}, {"en_GB.UTF-8@euro", "en"}, {"fr", "fr"},
        {"pt-PT", "pt"},       {"DE_de", "de"}, {"sr@latin", "sr"},         {"fil_PH", "fil"},
        {"C", "en"},           {"POSIX", "en"}, {"C.UTF-8", "en"},          {"", "en"},
        {"x", "en"},           {"en US", "en"}, {"../../etc", "en"},        {"abcd_EF", "en"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(primaryLanguage(locale), language) << locale;
}

TEST(Locale, LcAllComesBeforeLcMessagesBeforeLang) {
    ScopedVariable all("LC_ALL", "es_ES.UTF-8");
    ScopedVariable messages("LC_MESSAGES", "fr_FR.UTF-8");
    ScopedVariable lang("LANG", "pt_BR.UTF-8");
    EXPECT_EQ(environmentLanguage(), "es");
    {
        // Set but empty counts as unset, so the search moves on to LC_MESSAGES. Each variable
        // removed below uncovers the next, down to the default en.
        ScopedVariable emptyAll("LC_ALL", "");
        EXPECT_EQ(environmentLanguage(), "fr");
        ScopedVariable noMessages("LC_MESSAGES", std::nullopt);
        EXPECT_EQ(environmentLanguage(), "pt");
        ScopedVariable noLang("LANG", std::nullopt);
        EXPECT_EQ(environmentLanguage(), "en");
    }
}

} // namespace
} // namespace desktop
