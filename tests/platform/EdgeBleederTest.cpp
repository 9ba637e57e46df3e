#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "platform/sdl/EdgeBleeder.h"

namespace platform {
namespace {

constexpr int kPad = EdgeBleeder::kPad;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

struct SurfaceFree {
  void operator()(SDL_Surface* pSurface) const { SDL_FreeSurface(pSurface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A transparent black ARGB8888 surface.
Surface Blank(int pWidth, int pHeight) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, pWidth, pHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, 0);
  return s;
}

std::uint32_t& At(SDL_Surface* pSurface, int pX, int pY) {
  return static_cast<std::uint32_t*>(pSurface->pixels)[pY * (pSurface->pitch / 4) + pX];
}

// A red and a blue pixel side by side in the middle of a wide transparent field: the colour
// spreads out to the border's width, mixed where both reach, and no pixel gains any alpha.
TEST(EdgeBleederTest, TransparentPixelsNearAPictureTakeItsColourButStayTransparent) {
  Surface s = Blank(24, 24);
  At(s.get(), 10, 10) = kRed;
  At(s.get(), 11, 10) = kBlue;
  EdgeBleeder::Bleed(s.get(), false);
  struct Case {
    int mX, mY;
    std::uint32_t mExpected;
  } cases[] = {
      {10, 10, kRed},                 // the picture itself is untouched
      {11, 10, kBlue},
      {9, 10, 0x00FF0000u},           // beside red only
      {12, 10, 0x000000FFu},          // beside blue only
      {10, 9, 0x007F007Fu},           // above both: their average
      {10 - kPad, 10, 0x00FF0000u},   // the border's width away, still red
      {11 + kPad, 10, 0x000000FFu},
      {0, 0, 0u},                     // far away: left alone
      {23, 23, 0u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(At(s.get(), c.mX, c.mY), c.mExpected) << "at " << c.mX << "," << c.mY;
  }
}

// An opaque picture inside its border: only the border is coloured, from the picture's edge.
TEST(EdgeBleederTest, AnOpaquePictureColoursItsWholeBorder) {
  const int side = 2 * kPad + 2;
  Surface s = Blank(side, side);
  for (int y = kPad; y < kPad + 2; ++y) {
    for (int x = kPad; x < kPad + 2; ++x) At(s.get(), x, y) = kRed;
  }
  EdgeBleeder::Bleed(s.get(), true);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      bool inside = x >= kPad && x < kPad + 2 && y >= kPad && y < kPad + 2;
      EXPECT_EQ(At(s.get(), x, y), inside ? kRed : 0x00FF0000u) << "at " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace platform
