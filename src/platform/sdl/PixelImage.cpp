/*
 * Decodes an image file into rows of ARGB pixels without gaps, and gives single pixels as colours
 * with channels from 0 to 1. Load changes pOut only after decoding and conversion have succeeded.
 */
#include "platform/sdl/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Log.h"

namespace platform {

Color PixelImage::At(int pX, int pY) const {
  std::uint32_t p = Get(pX, pY);
  auto channel = [p](int pShift) { return static_cast<float>((p >> pShift) & 0xFF) / 255.0f; };
  // Red comes first and alpha last, unlike in the pixel: 0xFF336699 gives 0.2, 0.4, 0.6 and 1.
  return {channel(16), channel(8), channel(0), channel(24)};
}

bool PixelImage::Load(const std::string& pFile, PixelImage& pOut) {
  SDL_Surface* loaded = IMG_Load(pFile.c_str());
  SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(loaded);
  if (!surface) {
    Log::Error("cannot read the image " + pFile + ": " + IMG_GetError());
    return false;
  }
  pOut.mWidth = surface->w;
  pOut.mHeight = surface->h;
  pOut.mPixels.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
  SDL_LockSurface(surface);
  // Rows are copied one by one because a surface's pitch may be larger than its width times 4.
  for (int y = 0; y < surface->h; ++y) {
    std::memcpy(&pOut.mPixels[static_cast<size_t>(y * surface->w)],
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                static_cast<size_t>(surface->w) * 4);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace platform
