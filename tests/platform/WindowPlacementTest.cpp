#include "platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Prefs.h"

namespace platform {
namespace {

using Area = WindowPlacement::Area;

TEST(KeptPlacementTest, OpensWhereItWasOnlyOnADisplayThatHoldsIt) {
  // A laptop below a panel, and a larger screen to its right.
  const std::vector<WindowPlacement::Display> displays = {{{0, 0, 1366, 768}, {0, 32, 1366, 736}},
                                                          {{1366, 0, 2560, 1440}, {1366, 0, 2560, 1400}}};
  struct Case {
    Area mWindow;
    bool mFits;
  };
  const Case cases[] = {
      {{100, 60, 400, 700}, true},
      {{1500, 100, 700, 1244}, true},    // on the large screen only
      {{100, 60, 400, 1244}, false},     // taller than the laptop's usable area
      {{1366 - 64, 60, 400, 700}, true},  // enough of its top on the laptop to take hold of
      {{1366 + 2560 - 63, 60, 400, 700}, false},
      {{-400 + 63, 60, 400, 700}, false},
      {{100, -10, 400, 700}, false},     // its top above every display
      {{100, 1440 - 31, 400, 700}, false},
      {{5000, 60, 400, 700}, false},     // a display unplugged since
      {{100, 60, 40, 70}, false},        // too small to find
      {{100, 60, 0, 0}, false},
  };
  for (const Case& c : cases) {
    const Area& w = c.mWindow;
    EXPECT_EQ((WindowPlacement{w, false}).FitsOn(displays), c.mFits)
        << w.mWidth << "x" << w.mHeight << " at " << w.mX << "," << w.mY;
  }
  EXPECT_FALSE((WindowPlacement{{100, 60, 400, 700}, false}).FitsOn({}));
}

TEST(KeptPlacementTest, KeptInTheStore) {
  Prefs::Close();
  EXPECT_EQ(WindowPlacement::Load(), std::nullopt);
  const WindowPlacement placement{{-20, 40, 450, 800}, true};
  placement.Save();
  EXPECT_EQ(WindowPlacement::Load(), placement);
  EXPECT_EQ(Prefs::GetInt("WindowWidth"), 450);
  EXPECT_EQ(Prefs::GetInt("WindowFullscreen"), 1);
  Prefs::Close();
}

}  // namespace
}  // namespace platform
