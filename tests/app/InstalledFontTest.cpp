/*
 * Runs the game with fontconfig narrowed to one temporary folder, to see which font it picks and
 * what it reports when none will do. Each test passes a font to RunWithFontsOf, which links it
 * into the folder, points FONTCONFIG_FILE at a new configuration and starts the game. That
 * variable belongs to the whole process, so TearDown has to unset it before other tests run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// The game on a machine whose fontconfig knows only the fonts of one folder.
class InstalledFontTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side apart, and the removal clears what an
  // earlier run with the same id left.
  void SetUp() override {
    mDir = fs::temp_directory_path() / ("idiom-hunt-font-" + std::to_string(::getpid()));
    fs::remove_all(mDir);
    fs::create_directories(mDir / "fonts");
  }
  void TearDown() override {
    ::unsetenv("FONTCONFIG_FILE");
    fs::remove_all(mDir);
  }
  ProcessResult RunWithFontsOf(const fs::path& pFont, const std::string& pLanguage) {
    // An empty path links nothing, so the game then sees no fonts at all.
    if (!pFont.empty()) fs::create_symlink(pFont, mDir / "fonts" / pFont.filename());
    std::ofstream(mDir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (mDir / "fonts").string()
                                      << "</dir><cachedir>" << (mDir / "cache").string() << "</cachedir></fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", (mDir / "fonts.conf").c_str(), 1);
    return RunGame({"--headless", "--frames", "2", "--verbose", "--lang", pLanguage}, mDir);
  }
  fs::path mDir;
};

TEST_F(InstalledFontTest, AnotherCjkFontDrawsTheGameWhereNotoIsMissing) {
  const fs::path wenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  ASSERT_TRUE(fs::exists(wenQuanYi)) << "fonts-wqy-microhei is missing (scripts/setup installs it)";
  for (const char* language : {"ChineseSimplified", "ChineseTraditional"}) {
    ProcessResult run = RunWithFontsOf(wenQuanYi, language);
    EXPECT_EQ(run.mExitCode, 0) << run.mErr;
    // The expected path is the link inside the test's folder, not the font's own place, which
    // shows the choice came through this configuration.
    EXPECT_NE(run.mErr.find("[debug] texts drawn with " + (mDir / "fonts" / wenQuanYi.filename()).string()),
              std::string::npos)
        << language << ": " << run.mErr;
    // create_symlink throws when the name is taken, so the link must go before the next language.
    fs::remove(mDir / "fonts" / wenQuanYi.filename());
  }
}

TEST_F(InstalledFontTest, WithoutAFontThatDrawsTheBoardTheGameSaysSoAndStillRuns) {
  // A Latin font alone cannot draw the board.
  fs::path latin;
  // The last candidate that exists wins; with neither installed the path stays empty and the same
  // error is expected.
  for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/lato/Lato-Regular.ttf"}) {
    if (fs::exists(candidate)) latin = candidate;
  }
  ProcessResult run = RunWithFontsOf(latin, "ChineseSimplified");
  EXPECT_EQ(run.mExitCode, 0) << run.mErr;
  EXPECT_NE(run.mErr.find("[error] no installed font draws every character of the game"), std::string::npos)
      << run.mErr;
}

}  // namespace
