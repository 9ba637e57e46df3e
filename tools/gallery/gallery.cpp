// Renders every screen and state of the game in the three scripts on one screen shape, each to
// a PNG in the output folder named STATE_LANGUAGE.png, for contact_sheets.py to lay out.
//
//   gallery WIDTHxHEIGHT OUTPUT_DIR [STATE ...]
//   gallery --readme OUTPUT_DIR      the README's screenshots, on a 1080 x 1920 phone
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "level/GameLayer.h"
#include "platform/Object.h"
#include "support/ScreenStates.h"

namespace {

// The README's pictures: the menu, a level in play and a won level in simplified script, and
// a level and a won level in traditional script on a board that shows Taiwan's forms.
int ReadmeShots(const std::filesystem::path& pOut) {
  std::filesystem::create_directories(pOut);
  int failures = 0;
  auto save = [&](TestGame& pGame, const char* pName) {
    if (!pGame.Screenshot((pOut / (std::string(pName) + ".png")).string())) {
      std::fprintf(stderr, "gallery: %s could not be taken\n", pName);
      ++failures;
    }
  };
  for (auto [state, name] : {std::pair{"menu", "menu"}, {"play_capsules", "level"}, {"won", "result"}}) {
    StateGame shot(*FindScreenState(state), "ChineseSimplified", 1080, 1920);
    if (shot.mReached) save(shot.mGame, name);
    else ++failures;
  }
  for (bool won : {false, true}) {
    TestGame::Config config;
    config.mLanguage = "ChineseTraditional";
    config.mSeed = 38;
    config.mPlayDifficulty = 1;
    config.mPlayLevel = 1;
    TestGame game(config);
    game.StepSeconds(1.0f);
    // 捨己為人 and 吃裡扒外 are the two idioms whose Taiwan forms differ from the older ones.
    std::vector<std::u16string> words = {u"捨己為人", u"吃裡扒外"};
    if (won) words = {u"捨己為人", u"廢寢忘食", u"婀娜多姿", u"歪風邪氣", u"怒火沖天", u"吃裡扒外", u"艱苦創業"};
    for (const std::u16string& word : words) {
      if (!DragOverWord(game, word)) ++failures;
    }
    game.StepSeconds(won ? 3.5f : 0.8f);
    if (won) {
      CloseAdvert(game);
      game.StepSeconds(0.4f);
    }
    save(game, won ? "result_traditional" : "level_traditional");
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--readme") return ReadmeShots(argv[2]);
  int width = 0, height = 0;
  if (argc < 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: gallery WIDTHxHEIGHT OUTPUT_DIR [STATE ...]\n");
    return 2;
  }
  std::filesystem::path out = argv[2];
  std::filesystem::create_directories(out);
  std::vector<std::string> wanted(argv + 3, argv + argc);
  int failures = 0;
  for (const ScreenState& state : AllScreenStates()) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), state.mName) == wanted.end()) continue;
    for (const char* language : {"ChineseSimplified", "ChineseTraditional", "English"}) {
      StateGame shot(state, language, width, height);
      std::filesystem::path file = out / (std::string(state.mName) + "_" + language + ".png");
      if (!shot.mReached || !shot.mGame.Screenshot(file.string())) {
        std::fprintf(stderr, "gallery: %s in %s on %dx%d could not be taken\n", state.mName, language, width, height);
        ++failures;
      }
    }
  }
  return failures == 0 ? 0 : 1;
}
