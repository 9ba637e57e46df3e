/*
 * Spreads the colour of visible pixels into the fully transparent ones around them, writing into
 * the surface's own memory and leaving alpha at 0. The constructor marks which pixels count as
 * coloured, one of two searches collects the first ring of uncoloured pixels touching them, and
 * each Spread colours the current ring and replaces it with the next one outward. The marks and
 * the ring are the state that the passes hand to each other.
 */
#include "platform/sdl/EdgeBleeder.h"

#include <SDL.h>

#include <cstring>

namespace platform {

void EdgeBleeder::Bleed(SDL_Surface* pSurface, bool pOpaque) {
  EdgeBleeder bleeder(pSurface, pOpaque);
  if (pOpaque) {
    bleeder.FindBorderRing();
  } else {
    bleeder.FindRing();
  }
  // A diagonal step counts as one, so ring r holds the pixels r steps from the coloured area. With
  // kPad 4 this makes at most five passes; with pOpaque the border is used up after four, and the
  // empty ring ends the loop.
  for (int pass = 0; pass <= kPad && !bleeder.mRing.empty(); ++pass) bleeder.Spread();
}

EdgeBleeder::EdgeBleeder(SDL_Surface* pSurface, bool pOpaque)
    : mWidth(pSurface->w),
      mHeight(pSurface->h),
      mStride(pSurface->pitch / 4),
      mPixels(static_cast<std::uint32_t*>(pSurface->pixels)),
      mColoured(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight)) {
  if (pOpaque) {
    for (int y = kPad; y < mHeight - kPad; ++y) {
      // The surface must be at least 2 * kPad wide, or the length turns negative. A row of 108
      // pixels gets 100 marks, x 4 to 103.
      std::memset(&mColoured[static_cast<size_t>(y * mWidth + kPad)], 1, mWidth - 2 * kPad);
    }
    return;
  }
  for (int y = 0; y < mHeight; ++y) {
    for (int x = 0; x < mWidth; ++x) mColoured[static_cast<size_t>(y * mWidth + x)] = (At(x, y) >> 24) != 0;
  }
}

bool EdgeBleeder::IsColoured(int pX, int pY) const {
  return pX >= 0 && pY >= 0 && pX < mWidth && pY < mHeight && mColoured[static_cast<size_t>(pY * mWidth + pX)];
}

bool EdgeBleeder::TouchesColoured(int pX, int pY) const {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (IsColoured(pX + dx, pY + dy)) return true;
    }
  }
  return false;
}

void EdgeBleeder::FindBorderRing() {
  auto startRing = [&](int pY, int pFromX, int pToX) {
    for (int x = pFromX; x < pToX; ++x) {
      if (!mColoured[static_cast<size_t>(pY * mWidth + x)] && TouchesColoured(x, pY)) mRing.push_back(pY * mWidth + x);
    }
  };
  for (int y = 0; y < mHeight; ++y) {
    if (y >= kPad && y < mHeight - kPad) {
      startRing(y, 0, kPad);
      startRing(y, mWidth - kPad, mWidth);
    } else {
      startRing(y, 0, mWidth);
    }
  }
}

void EdgeBleeder::FindRing() {
  // Whether a column of three rows about y holds a coloured pixel, padded by one column on each
  // side: a pixel touches a coloured one when any of the three columns about it does.
  std::vector<char> column(static_cast<size_t>(mWidth) + 2);
  for (int y = 0; y < mHeight; ++y) {
    const char* above = y > 0 ? &mColoured[static_cast<size_t>((y - 1) * mWidth)] : nullptr;
    const char* row = &mColoured[static_cast<size_t>(y * mWidth)];
    const char* below = y + 1 < mHeight ? &mColoured[static_cast<size_t>((y + 1) * mWidth)] : nullptr;
    for (int x = 0; x < mWidth; ++x) {
      // Folding three rows into one flag per column leaves the next loop three flags to test
      // instead of nine pixels. The padding entries at both ends stay 0, so the first and last x
      // need no bounds check.
      column[static_cast<size_t>(x) + 1] = static_cast<char>(row[x] | (above ? above[x] : 0) | (below ? below[x] : 0));
    }
    for (int x = 0; x < mWidth; ++x) {
      size_t c = static_cast<size_t>(x) + 1;
      if (!row[x] && (column[c - 1] | column[c] | column[c + 1])) mRing.push_back(y * mWidth + x);
    }
  }
}

void EdgeBleeder::Spread() {
  // Every pixel of the ring takes its colour from the neighbours coloured before this pass, so
  // the colours are all worked out before any is written.
  std::vector<std::uint32_t> colours;
  colours.reserve(mRing.size());
  for (int i : mRing) {
    int x = i % mWidth, y = i / mWidth;
    unsigned r = 0, g = 0, b = 0, n = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (!IsColoured(x + dx, y + dy)) continue;
        std::uint32_t p = At(x + dx, y + dy);
        r += (p >> 16) & 0xFF;
        g += (p >> 8) & 0xFF;
        b += p & 0xFF;
        ++n;
      }
    }
    // The division truncates: neighbours with red 10, 10 and 11 give 31 / 3 = 10.
    colours.push_back(n ? ((r / n) << 16) | ((g / n) << 8) | (b / n) : 0);
  }
  for (size_t k = 0; k < mRing.size(); ++k) {
    At(mRing[k] % mWidth, mRing[k] / mWidth) = colours[k];  // alpha stays 0
    mColoured[static_cast<size_t>(mRing[k])] = 1;
  }
  std::vector<int> next;
  for (int i : mRing) {
    int x = i % mWidth, y = i / mWidth;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= mWidth || ny >= mHeight) continue;
        size_t j = static_cast<size_t>(ny * mWidth + nx);
        if (mColoured[j] == 0) {
          // The mark 2 keeps a pixel that borders several ring pixels from being queued twice.
          mColoured[j] = 2;
          next.push_back(ny * mWidth + nx);
        }
      }
    }
  }
  // IsColoured takes any nonzero mark as coloured, so queued pixels go back to 0; otherwise the
  // next pass would average in neighbours that have no colour yet.
  for (int i : next) mColoured[static_cast<size_t>(i)] = 0;
  mRing.swap(next);
}

}  // namespace platform
