/*
 * Checks how a locale string becomes a language name and which environment variable supplies that
 * string. The first test passes fixed strings straight to FromLocale; the second changes LC_ALL,
 * LC_MESSAGES and LANG for the whole process, asks Current after each change, and puts the old
 * values back at the end.
 */
#include "framework/Parse/Helpers/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using KorVane::Parse::Helpers::DeviceLanguage;

TEST(DeviceLanguageTest, LocalesMapToTheListsNames) {
    struct Case {
        const char* locale;
        const char* name;
    };
    // Chinese is told apart by region or script: zh_CN gives ChineseSimplified, zh-Hant-HK gives
    // ChineseTraditional, and zh with neither stays Chinese. Charset and @ suffixes, the separator
    // and letter case make no difference to the result.
    for (const Case& c : {Case{"en_US.UTF-8", "English"}, Case{"de_DE.UTF-8@euro", "German"}, Case{"de", "German"},
                          Case{"pt-BR", "Portuguese"}, Case{"nb_NO", "Norwegian"}, Case{"sr_RS@latin", "SerboCroatian"},
                          Case{"iw_IL", "Hebrew"}, Case{"in_ID", "Indonesian"}, Case{"FR_fr", "French"},
                          Case{"zh_CN.UTF-8", "ChineseSimplified"}, Case{"zh_TW", "ChineseTraditional"},
                          Case{"zh-Hant-HK", "ChineseTraditional"}, Case{"zh", "Chinese"}, Case{"hu_HU", "Hungarian"},
                          Case{"C", "Unknown"}, Case{"C.UTF-8", "Unknown"}, Case{"POSIX", "Unknown"},
                          Case{"", "Unknown"}, Case{"tlh_001", "Unknown"}})
        EXPECT_EQ(DeviceLanguage::FromLocale(c.locale), c.name) << c.locale;
}

TEST(DeviceLanguageTest, MessagesLocaleComesFirst) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // An empty optional marks a variable that was unset, so the restoring loop can unset it again
    // instead of leaving an empty string behind.
    Saved saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    for (auto& s : saved)
        if (const char* v = std::getenv(s.name)) s.value = v;

    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "sv_SE.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage::Current(), "Swedish");
    // LC_MESSAGES still says Swedish here, so Japanese proves that LC_ALL outranks it.
    setenv("LC_ALL", "ja_JP", 1);
    EXPECT_EQ(DeviceLanguage::Current(), "Japanese");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(DeviceLanguage::Current(), "German");
    unsetenv("LANG");
    EXPECT_EQ(DeviceLanguage::Current(), "Unknown");

    for (const auto& s : saved) {
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
    }
}

}  // namespace
