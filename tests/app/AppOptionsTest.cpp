#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/Utf.h"
#include "support/GameProcess.h"

namespace {

// Every number the command line takes, written as pNumber in the place of that option's number.
struct NumberOption {
  const char* mName;
  std::string (*mWrite)(const std::string& pNumber);
  bool mFraction;
};
const NumberOption kNumberOptions[] = {
    {"--frames", [](const std::string& p) { return p; }, false},
    {"--seed", [](const std::string& p) { return p; }, false},
    {"--autoplay", [](const std::string& p) { return p; }, false},
    {"--ad-fail", [](const std::string& p) { return p; }, false},
    {"--screen", [](const std::string& p) { return "1080x" + (p == "1" ? std::string("1920") : p); }, false},
    {"--play", [](const std::string& p) { return "2:" + p; }, false},
    {"--window-scale", [](const std::string& p) { return p; }, true},
    {"--ad-delay", [](const std::string& p) { return p; }, true},
};

TEST(AppOptionsTest, EveryNumberOptionTakesPlainDecimalsAndNothingElse) {
  // Forms no number option takes, whatever its range.
  const char* const refused[] = {" 1", "1 ", "+1", "0x1", "0x1p-1", "1e0", "nan", "inf", "", "1.", ".5", "1,5",
                                 "１", "1_0", "99999999999999999999999"};
  for (const NumberOption& option : kNumberOptions) {
    SCOPED_TRACE(option.mName);
    AppOptions options;
    std::string error;
    EXPECT_TRUE(ParseAppOptions({option.mName, option.mWrite("1")}, options, error)) << error;
    EXPECT_EQ(ParseAppOptions({option.mName, option.mWrite("1.5")}, options, error), option.mFraction) << error;
    for (const char* form : refused) {
      AppOptions untouched;
      EXPECT_FALSE(ParseAppOptions({option.mName, option.mWrite(form)}, untouched, error)) << "[" << form << "]";
      EXPECT_EQ(error.rfind(option.mName, 0), 0u) << error;
      EXPECT_NE(error.find("\"" + option.mWrite(form) + "\""), std::string::npos) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
  }
}

// Each number option at the ends of its range, and just past them.
TEST(AppOptionsTest, EveryNumberOptionTakesItsWholeRangeAndNoMore) {
  struct Case {
    const char* mName;
    std::string (*mWrite)(const std::string& pNumber);
    const char *mLowest, *mHighest, *mBelow, *mAbove;
  };
  const auto same = [](const std::string& p) { return p; };
  const Case cases[] = {
      {"--screen", [](const std::string& p) { return p + "x1920"; }, "100", "8192", "99", "8193"},
      {"--screen", [](const std::string& p) { return "1080x" + p; }, "100", "8192", "99", "8193"},
      {"--window-scale", same, "0.05", "4", "0.049", "4.001"},
      {"--seed", same, "0", "9223372036854775807", "-1", "9223372036854775808"},
      {"--frames", same, "1", "1000000000", "0", "1000000001"},
      {"--autoplay", same, "1", "100000000", "0", "100000001"},
      {"--play", [](const std::string& p) { return p + ":1"; }, "1", "3", "0", "4"},
      {"--play", [](const std::string& p) { return "2:" + p; }, "1", "1000000", "0", "1000001"},
      {"--ad-delay", same, "0", "600", "-0.001", "600.001"},
      {"--ad-fail", same, "0", "1000000", "-1", "1000001"},
  };
  for (const Case& c : cases) {
    for (const char* number : {c.mLowest, c.mHighest, c.mBelow, c.mAbove}) {
      const std::string value = c.mWrite(number);
      const bool inside = number == c.mLowest || number == c.mHighest;
      AppOptions options;
      std::string error;
      EXPECT_EQ(ParseAppOptions({c.mName, value}, options, error), inside) << c.mName << " " << value << ": " << error;
    }
  }
  // The values taken are the values given.
  AppOptions options;
  std::string error;
  ASSERT_TRUE(ParseAppOptions({"--play", "3:1000000", "--seed", "9223372036854775807"}, options, error)) << error;
  EXPECT_EQ(options.mPlayDifficulty, 3);
  EXPECT_EQ(options.mPlayLevel, 1000000);
  EXPECT_EQ(options.mSeed, 9223372036854775807u);
}

// Every option's value ends up in texts of the game (logs, the state dump, the page's console):
// a value that is no UTF-8 is refused with one line that quotes it readably.
TEST(AppOptionsTest, AValueThatIsNoUtf8IsRefused) {
  // The options that take a value, from the table the help text is made of: "| `--name VALUE` |".
  std::vector<std::string> names;
  std::istringstream table(AppOptionsMarkdown());
  for (std::string line; std::getline(table, line);) {
    const size_t name = line.find("`--"), space = line.find(' ', name), end = line.find('`', name + 1);
    if (name != std::string::npos && space < end && line[space - 1] != ',')
      names.push_back(line.substr(name + 1, space - name - 1));
  }
  ASSERT_GE(names.size(), 14u);
  const char* const malformed[] = {"Chinese\xC0\x80", "\xFF", "a\xED\xA0\x80", "\xE4\xB8", "\xF4\x90\x80\x80"};
  for (const std::string& name : names) {
    for (const char* value : malformed) {
      AppOptions options;
      std::string error;
      EXPECT_FALSE(ParseAppOptions({name, value}, options, error)) << name;
      EXPECT_EQ(error.rfind(name + " wants UTF-8 text, not \"", 0), 0u) << error;
      EXPECT_TRUE(platform::Utf::IsUtf8(error)) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
  }
  AppOptions options;
  std::string error;
  EXPECT_FALSE(ParseAppOptions({"--lang", "Chinese\xC0\x80"}, options, error));
  EXPECT_EQ(error, "--lang wants UTF-8 text, not \"Chinese\\xC0\\x80\"");
  EXPECT_TRUE(ParseAppOptions({"--lang", "中文\xEF\xBF\xBD"}, options, error)) << error;
}

// The web build hands the page's parameters over one option at a time.
TEST(AppOptionsTest, OneOptionParsesAloneAndARefusedOneChangesNothing) {
  AppOptions options;
  std::string error;
  ASSERT_TRUE(ParseAppOptions({"--seed", "5"}, options, error)) << error;
  ASSERT_TRUE(ParseAppOptions({"--frames=30"}, options, error)) << error;
  ASSERT_TRUE(ParseAppOptions({"--native-message", "A:TW"}, options, error)) << error;
  ASSERT_TRUE(ParseAppOptions({"--native-message", "B:x", "--headless"}, options, error)) << error;
  EXPECT_EQ(options.mSeed, 5u);
  EXPECT_EQ(options.mFrames, 30);
  EXPECT_TRUE(options.mHeadless);
  EXPECT_EQ(options.mNativeMessages, (std::vector<std::string>{"A:TW", "B:x"}));

  EXPECT_FALSE(ParseAppOptions({"--seed", "5", "--window-scale", "9"}, options, error));
  EXPECT_EQ(error, "--window-scale wants a number from 0.05 to 4, not \"9\"");
  EXPECT_FALSE(ParseAppOptions({"--seed"}, options, error));
  EXPECT_FALSE(ParseAppOptions({"--sead", "5"}, options, error));
  EXPECT_EQ(error, "unknown option \"--sead\" (see --help)");
  EXPECT_EQ(options.mSeed, 5u);
  EXPECT_EQ(options.mWindowScale, 0.0f);
}

// The README's table of options and the manual page's list are the ones the help text is made
// from: each document holds its part word for word.
TEST(AppOptionsTest, TheReadmeAndTheManualPageListTheOptionsOfTheHelpText) {
  const std::filesystem::path root = std::filesystem::path(IDIOM_HUNT_ASSETS) / "..";
  const std::pair<const char*, std::string> documents[] = {{"README.md", AppOptionsMarkdown()},
                                                            {"packaging/idiom-hunt.6", AppOptionsManPage()}};
  for (const auto& [document, part] : documents)
    EXPECT_NE(ReadAll(root / document).find(part), std::string::npos)
        << document << "'s list of options should read:\n" << part;
  for (const char* option : {"--screen WxH", "--touch-script FILE", "--help, -h", "--version"})
    EXPECT_NE(AppHelpText().find(option), std::string::npos) << option;
}

// On the rendered page an option's dashes are minus signs, so that it can be copied into a
// shell; a hyphen inside a word stays one, and placeholders and choices read apart.
TEST(AppOptionsTest, TheManualPageWritesOptionsToCopyIntoAShell) {
  const std::string page = AppOptionsManPage();
  for (const char* roff : {".TP\n\\fB\\-\\-screen\\fR \\fIWxH\\fR\nThe phone's pixel size",
                           "\\fB\\-\\-help\\fR, \\fB\\-h\\fR\n",
                           "\\fB\\-\\-network\\fR \\fBauto\\fR|\\fBonline\\fR|\\fBoffline\\fR\n",
                           "each run a fresh \\-\\-data\\-dir.\n", "(\\-100000 to 100000)", "a one-line summary"})
    EXPECT_NE(page.find(roff), std::string::npos) << roff;
}

}  // namespace
