/*
 * Compares two draw lists call by call and collects the bounds of those that differ, in their old
 * and new places. ChangedAreas passes each such rectangle to AddArea, which keeps the list free of
 * overlaps and at most kMaxAreas long. SameFrame uses the same comparison without collecting
 * areas.
 */
#include "platform/sdl/FrameDiff.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

long Area(const SDL_Rect& pRect) { return static_cast<long>(pRect.w) * static_cast<long>(pRect.h); }

SDL_Rect Union(const SDL_Rect& pA, const SDL_Rect& pB) {
  SDL_Rect united;
  SDL_UnionRect(&pA, &pB, &united);
  return united;
}

// Merges the rectangle at pIndex with every other it overlaps, until none does.
void MergeOverlaps(std::vector<SDL_Rect>& pAreas, size_t pIndex) {
  for (size_t i = 0; i < pAreas.size();) {
    if (i != pIndex && SDL_HasIntersection(&pAreas[i], &pAreas[pIndex])) {
      pAreas[pIndex] = Union(pAreas[pIndex], pAreas[i]);
      pAreas.erase(pAreas.begin() + static_cast<std::ptrdiff_t>(i));
      // Erasing an earlier entry moves the merged rectangle down by one.
      if (i < pIndex) --pIndex;
      // The grown rectangle may now reach entries already passed, so the scan starts over.
      i = 0;
    } else {
      ++i;
    }
  }
}

}  // namespace

void FrameDiff::AddArea(std::vector<SDL_Rect>& pAreas, SDL_Rect pArea) {
  // A call that covers nothing has an empty rectangle and adds no area.
  if (pArea.w <= 0 || pArea.h <= 0) return;
  pAreas.push_back(pArea);
  MergeOverlaps(pAreas, pAreas.size() - 1);
  while (pAreas.size() > static_cast<size_t>(kMaxAreas)) {
    size_t bestA = 0, bestB = 1;
    long bestWaste = -1;
    for (size_t a = 0; a < pAreas.size(); ++a) {
      for (size_t b = a + 1; b < pAreas.size(); ++b) {
        // Waste is the area the union adds: 10x10 squares at x 0 and x 20 unite to 30x10, so 300 -
        // 200 = 100. Without overlaps it is never negative, which leaves -1 free to mean no pair
        // yet.
        long waste = Area(Union(pAreas[a], pAreas[b])) - Area(pAreas[a]) - Area(pAreas[b]);
        if (bestWaste < 0 || waste < bestWaste) {
          bestWaste = waste;
          bestA = a;
          bestB = b;
        }
      }
    }
    pAreas[bestA] = Union(pAreas[bestA], pAreas[bestB]);
    // bestB is greater than bestA, so the erase leaves bestA's index valid.
    pAreas.erase(pAreas.begin() + static_cast<std::ptrdiff_t>(bestB));
    MergeOverlaps(pAreas, bestA);
  }
}

bool FrameDiff::SameFrame(const DrawList& pShown, const DrawList& pNext, const Same& pSame) {
  if (pShown == pNext) return true;
  const std::vector<DrawCall>& shown = pShown.GetCalls();
  const std::vector<DrawCall>& next = pNext.GetCalls();
  if (!(pShown.GetClear() == pNext.GetClear()) || shown.size() != next.size()) return false;
  for (size_t i = 0; i < next.size(); ++i)
    if (!pSame(shown[i], next[i])) return false;
  return true;
}

bool FrameDiff::ChangedAreas(const DrawList& pShown, const DrawList& pNext, const Bounds& pBounds, const Same& pSame,
                             std::vector<SDL_Rect>& pAreas) {
  pAreas.clear();
  if (!(pShown.GetClear() == pNext.GetClear())) return false;
  const std::vector<DrawCall>& shown = pShown.GetCalls();
  const std::vector<DrawCall>& next = pNext.GetCalls();
  if (shown.size() == next.size()) {
    for (size_t i = 0; i < next.size(); ++i) {
      // Both places count: the old one must be repainted without the call, the new one with it.
      if (pSame(shown[i], next[i])) continue;
      AddArea(pAreas, pBounds(shown[i]));
      AddArea(pAreas, pBounds(next[i]));
    }
    return true;
  }
  // Calls came or went: the frames share a run of calls at each end, and what lies between
  // them is new or gone.
  size_t head = 0;
  while (head < shown.size() && head < next.size() && pSame(shown[head], next[head])) ++head;
  // The tail stops where the head ended, so no call is matched twice. From A B C to A C, head and
  // tail are both 1 and only B is marked.
  size_t tail = 0;
  while (tail < shown.size() - head && tail < next.size() - head &&
         pSame(shown[shown.size() - 1 - tail], next[next.size() - 1 - tail])) {
    ++tail;
  }
  for (size_t i = head; i < shown.size() - tail; ++i) AddArea(pAreas, pBounds(shown[i]));
  for (size_t i = head; i < next.size() - tail; ++i) AddArea(pAreas, pBounds(next[i]));
  return true;
}

}  // namespace platform
