#pragma once
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace platform {

// Gives fully transparent pixels near the visible ones the colour of their visible neighbours,
// ring by ring out to the border's width, so that filtering (scaling, rotation) blends edges
// towards the picture's own colour instead of towards black.
class EdgeBleeder {
 public:
  // Pictures and texts are kept with a transparent border of kPad pixels: a rotated picture is
  // drawn with its border, so that filtering blends its outline smoothly into the background
  // instead of cutting it off at the texture's edge. The border is wide enough to stay more
  // than a pixel wide when a picture is drawn at half of its size.
  static constexpr int kPad = 4;

  // Bleeds a locked ARGB8888 surface in place. pOpaque says that every pixel inside the border
  // is opaque: then only the border is looked at.
  static void Bleed(SDL_Surface* pSurface, bool pOpaque);

 private:
  EdgeBleeder(SDL_Surface* pSurface, bool pOpaque);
  std::uint32_t& At(int pX, int pY) { return mPixels[pY * mStride + pX]; }
  bool IsColoured(int pX, int pY) const;
  bool TouchesColoured(int pX, int pY) const;
  // The first ring: the uncoloured pixels beside a coloured one.
  void FindBorderRing();
  void FindRing();
  // Colours the ring from its coloured neighbours and makes their uncoloured neighbours the
  // next ring.
  void Spread();

  int mWidth;
  int mHeight;
  int mStride;  // in pixels
  std::uint32_t* mPixels;
  // 0 not coloured, 1 coloured, 2 queued for the next ring.
  std::vector<char> mColoured;
  std::vector<int> mRing;  // pixel indices y * mWidth + x
};

}  // namespace platform
