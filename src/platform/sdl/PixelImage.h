#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace platform {

// Pixels in memory, row by row from the top left, each 0xAARRGGBB: a frame read back from the
// renderer or a PNG read from disk, for tests that check what was drawn.
struct PixelImage {
  int mWidth = 0;
  int mHeight = 0;
  std::vector<std::uint32_t> mPixels;

  std::uint32_t Get(int pX, int pY) const { return mPixels.at(static_cast<size_t>(pY * mWidth + pX)); }
  Color At(int pX, int pY) const;
  // Reads a PNG; false, with an error logged, when it cannot.
  static bool Load(const std::string& pFile, PixelImage& pOut);
};

}  // namespace platform
