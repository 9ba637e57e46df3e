/*
 * Keeps pictures already scaled to their drawn size, in a map shared by the methods. For each draw
 * IsWanted comes first, as it notes the tick; when it returns true, Get hands out the copy or has
 * Make draw it. Evict later removes entries by the noted tick, including those that never got a
 * copy.
 */
#include "platform/sdl/ScaledCopyCache.h"

#include <SDL.h>

#include "platform/sdl/EdgeBleeder.h"
#include "platform/sdl/PictureCache.h"

namespace platform {

ScaledCopyCache::~ScaledCopyCache() {
  for (auto& [key, scaled] : mScaled) {
    if (scaled.mTexture) SDL_DestroyTexture(scaled.mTexture);
  }
}

bool ScaledCopyCache::IsWanted(const Key& pKey, long pTick) {
  Scaled& entry = mScaled[pKey];
  // Drawn at ticks 7 and 8, a key is wanted at 8; drawn at 7 and 9, it is not. The test must come
  // before mLastUsed is overwritten.
  bool wanted = entry.mTexture || entry.mLastUsed == pTick - 1;
  entry.mLastUsed = pTick;
  return wanted;
}

SDL_Texture* ScaledCopyCache::Get(const Key& pKey, const PictureLevel& pLevel, const SDL_Rect& pAt,
                                  const SDL_Rect& pVisible, long pTick) {
  Scaled& entry = mScaled[pKey];
  if (entry.mTexture) return entry.mTexture;
  SDL_Texture* scaled = Make(pLevel, pAt, pVisible);
  if (scaled) entry = {scaled, pTick};
  return scaled;
}

SDL_Texture* ScaledCopyCache::Make(const PictureLevel& pLevel, const SDL_Rect& pAt, const SDL_Rect& pVisible) {
  SDL_Texture* scaled =
      SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pVisible.w, pVisible.h);
  if (!scaled) return nullptr;
  // Drawn into apart, then the target and clip of the frame being drawn are put back.
  SDL_Texture* drawingInto = SDL_GetRenderTarget(mRenderer);
  SDL_Rect clip;
  bool clipped = SDL_RenderIsClipEnabled(mRenderer);
  SDL_RenderGetClipRect(mRenderer, &clip);
  SDL_SetRenderTarget(mRenderer, scaled);
  SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
  SDL_RenderClear(mRenderer);
  // Blending into the clear target would multiply the colours by alpha here and again when the
  // copy is drawn.
  SDL_SetTextureBlendMode(pLevel.mTexture, SDL_BLENDMODE_NONE);
  // A tint left from an earlier draw would otherwise be baked into the copy.
  SDL_SetTextureColorMod(pLevel.mTexture, 255, 255, 255);
  SDL_SetTextureAlphaMod(pLevel.mTexture, 255);
  SDL_Rect inner{EdgeBleeder::kPad, EdgeBleeder::kPad, pLevel.mWidth, pLevel.mHeight};
  // With pAt.x at -50 and pVisible.x at 0, the picture starts at -50 in the copy and the target
  // cuts off the rest.
  SDL_Rect whole{pAt.x - pVisible.x, pAt.y - pVisible.y, pAt.w, pAt.h};
  SDL_RenderCopy(mRenderer, pLevel.mTexture, &inner, &whole);
  SDL_SetTextureBlendMode(pLevel.mTexture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(mRenderer, drawingInto);
  if (clipped) SDL_RenderSetClipRect(mRenderer, &clip);
  SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
  return scaled;
}

void ScaledCopyCache::Evict(long pTick, long pKeepTicks) {
  for (auto it = mScaled.begin(); it != mScaled.end();) {
    if (pTick - it->second.mLastUsed > pKeepTicks) {
      if (it->second.mTexture) SDL_DestroyTexture(it->second.mTexture);
      it = mScaled.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
