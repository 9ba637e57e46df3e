#pragma once
#include <SDL.h>

#include <functional>
#include <vector>

#include "platform/DrawList.h"

namespace platform {

// Where on the screen a frame can differ from the one shown before it, as a few rectangles:
// drawing only those, over the pixels the screen kept, gives the new frame. A call that the
// two frames share at the same place in their order draws the same pixels in both; every other
// call, old or new, marks the pixels it covers.
class FrameDiff {
 public:
  // More separate rectangles than this are merged into their neighbours.
  static constexpr int kMaxAreas = 4;
  using Bounds = std::function<SDL_Rect(const DrawCall&)>;
  // Whether two calls draw the same pixels.
  using Same = std::function<bool(const DrawCall&, const DrawCall&)>;

  // The rectangles where pNext may differ from pShown, each call's covered pixels given by
  // pBounds. False when the whole screen changes (another clear colour).
  static bool ChangedAreas(const DrawList& pShown, const DrawList& pNext, const Bounds& pBounds, const Same& pSame,
                           std::vector<SDL_Rect>& pAreas);
  // Whether pNext draws the same pixels as pShown.
  static bool SameFrame(const DrawList& pShown, const DrawList& pNext, const Same& pSame);
  // Adds pArea to pAreas, merging it with those it overlaps, and the two whose union wastes
  // least while there are more than kMaxAreas.
  static void AddArea(std::vector<SDL_Rect>& pAreas, SDL_Rect pArea);
};

}  // namespace platform
