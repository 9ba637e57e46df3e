// Renders every screen and state of the game in the three scripts on one screen shape, each to
// a PNG in the output folder named STATE_LANGUAGE.png, for contact_sheets.py to lay out.
//
//   gallery WIDTHxHEIGHT OUTPUT_DIR [STATE ...]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScreenStates.h"

int main(int argc, char** argv) {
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
