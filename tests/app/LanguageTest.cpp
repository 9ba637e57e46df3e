#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/AppOptions.h"

namespace {

// The game's language from the environment, read as gettext reads it.
TEST(LanguageTest, TheEnvironmentGivesTheLanguageAsGettextReadsIt) {
  struct Case {
    std::map<std::string, std::string> mEnvironment;
    const char* mLanguage;
  };
  const Case cases[] = {
      {{}, "English"},
      {{{"LANG", "zh_CN.UTF-8"}}, "ChineseSimplified"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, "ChineseTraditional"},
      {{{"LC_MESSAGES", "zh_TW.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "Japanese"},
      // LANGUAGE is a list by preference, ahead of the locale variables...
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zh_HK:zh_CN:en"}}, "ChineseTraditional"},
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", ":ko"}}, "Korean"},
      // ...but counts only under a locale other than C, and not at all without one.
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "zh_CN"}}, "English"},
      {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "zh_CN"}}, "English"},
      {{{"LANGUAGE", "zh_CN"}}, "English"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", ""}}, "French"},
  };
  for (const Case& c : cases) {
    const std::string language = LanguageFromEnvironment([&c](const char* pVariable) -> const char* {
      auto found = c.mEnvironment.find(pVariable);
      return found == c.mEnvironment.end() ? nullptr : found->second.c_str();
    });
    std::string described;
    for (const auto& [name, value] : c.mEnvironment) described += name + "=" + value + " ";
    EXPECT_EQ(language, c.mLanguage) << described;
  }
}

}  // namespace
