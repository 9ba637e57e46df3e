#pragma once
#include <array>
#include <map>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct PictureLevel;

// A software renderer scales a picture again on every draw; the part of a picture on screen,
// drawn into the window at the same size and place on two frames running, is kept scaled
// instead. Sizes seen once (a picture being tweened) are only remembered, without a copy, and
// no copy is larger than the window. Time is counted in the renderer's ticks.
class ScaledCopyCache {
 public:
  // By picture, drawn width and height, and the part on screen: its offset in the drawn
  // rectangle, width and height.
  using Key = std::array<int, 7>;

  explicit ScaledCopyCache(SDL_Renderer* pRenderer) : mRenderer(pRenderer) {}
  ~ScaledCopyCache();
  ScaledCopyCache(const ScaledCopyCache&) = delete;
  ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

  // Notes that pKey is drawn at pTick; true when a copy exists or it was drawn the tick before.
  bool IsWanted(const Key& pKey, long pTick);
  // The part pVisible (in the target's pixels) of pLevel drawn over pAt, made when first asked
  // for; null when it cannot be made.
  SDL_Texture* Get(const Key& pKey, const PictureLevel& pLevel, const SDL_Rect& pAt, const SDL_Rect& pVisible,
                   long pTick);
  // A copy like Get's that is not kept: the caller destroys it once drawn.
  SDL_Texture* MakeOnce(const PictureLevel& pLevel, const SDL_Rect& pAt, const SDL_Rect& pVisible) {
    return Make(pLevel, pAt, pVisible);
  }
  // Drops the copies unused for more than pKeepTicks.
  void Evict(long pTick, long pKeepTicks);

 private:
  struct Scaled {
    SDL_Texture* mTexture = nullptr;  // none yet while the size was seen on one frame only
    long mLastUsed = -2;              // never the frame before the first
  };
  SDL_Texture* Make(const PictureLevel& pLevel, const SDL_Rect& pAt, const SDL_Rect& pVisible);

  SDL_Renderer* mRenderer;
  std::map<Key, Scaled> mScaled;
};

}  // namespace platform
