#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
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
