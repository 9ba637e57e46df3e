/*
 * Keeps pictures by id and makes textures of them as drawing asks for them. Add stores the file
 * name and the size in its header; Inspect decodes the file and records whether it is opaque or of
 * one colour; Level decodes, halves and uploads one size, then returns that texture on later
 * calls. Decoded pixels are not kept in between, so a new level costs another decode unless the
 * caller passes them in.
 */
#include "platform/sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/EdgeBleeder.h"
#include "platform/sdl/PngFile.h"

namespace platform {

namespace {

constexpr int kPad = EdgeBleeder::kPad;

// A surface of ARGB8888 pixels half as wide and high (rounded up): each pixel the average of
// the 2 x 2 it covers, colours weighted by their alpha so that transparent pixels add none of
// their colour.
SDL_Surface* Halve(SDL_Surface* pSource) {
  int w = (pSource->w + 1) / 2, h = (pSource->h + 1) / 2;
  SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!half) return nullptr;
  auto row = [](SDL_Surface* pS, int pY) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(pS->pixels) + pY * pS->pitch);
  };
  for (int y = 0; y < h; ++y) {
    Uint32* out = row(half, y);
    for (int x = 0; x < w; ++x) {
      // pr, pg and pb are weighted by alpha; r, g and b are plain sums, used only where the whole
      // block is transparent.
      unsigned a = 0, r = 0, g = 0, b = 0, pr = 0, pg = 0, pb = 0, n = 0;
      for (int sy = 2 * y; sy < std::min(2 * y + 2, pSource->h); ++sy) {
        const Uint32* in = row(pSource, sy);
        for (int sx = 2 * x; sx < std::min(2 * x + 2, pSource->w); ++sx) {
          Uint32 p = in[sx];
          unsigned pa = p >> 24;
          a += pa;
          pr += ((p >> 16) & 0xFF) * pa;
          pg += ((p >> 8) & 0xFF) * pa;
          pb += (p & 0xFF) * pa;
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
          ++n;
        }
      }
      // Adding half the divisor rounds to nearest. One opaque red pixel among three transparent
      // ones has a = 255 and pr = 65025, so red stays 255 while alpha becomes (255 + 2) / 4 = 64.
      if (a > 0) {
        r = (pr + a / 2) / a;
        g = (pg + a / 2) / a;
        b = (pb + a / 2) / a;
      } else {
        // Dividing by a would be a division by zero here; n is at least 1, as the rounded-up size
        // never reaches past the source.
        r /= n;
        g /= n;
        b /= n;
      }
      out[x] = (((a + n / 2) / n) << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return half;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* pRenderer, bool pSoftware) : mRenderer(pRenderer), mSoftware(pSoftware) {}

// The renderer must still exist here, so its owner has to destroy this cache first.
PictureCache::~PictureCache() {
  for (Picture& p : mPictures) {
    for (PictureLevel& level : p.mLevels) {
      if (level.mTexture) SDL_DestroyTexture(level.mTexture);
    }
  }
}

TextureId PictureCache::Add(const std::string& pFile, int& pWidth, int& pHeight) {
  // A picture is decoded when a frame that shows it is first drawn: start-up, frames nobody
  // reads and pictures never shown need no pixels.
  Picture picture;
  std::string why;
  if (!PngFile::ReadUsableSize(pFile, picture.mWidth, picture.mHeight, why)) {
    Log::Error("cannot load the picture " + pFile + ": " + why);
    return 0;
  }
  picture.mFile = pFile;
  pWidth = picture.mWidth;
  pHeight = picture.mHeight;
  // Growing the vector can move the pictures, so a pointer from Find may not outlast the next Add.
  // The first picture gets id 1, which leaves 0 for failure.
  mPictures.push_back(std::move(picture));
  return static_cast<TextureId>(mPictures.size());
}

Picture* PictureCache::Find(TextureId pId) {
  if (pId <= 0 || pId > static_cast<TextureId>(mPictures.size())) return nullptr;
  return &mPictures[static_cast<size_t>(pId - 1)];
}

SDL_Surface* PictureCache::LoadPixels(const std::string& pFile) {
  SDL_Surface* loaded = IMG_Load(pFile.c_str());
  if (!loaded) {
    Log::Error("cannot load the picture " + pFile + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!pixels) Log::Error("cannot load the picture " + pFile + ": " + SDL_GetError());
  return pixels;
}

SDL_Texture* PictureCache::MakeTexture(SDL_Surface* pPixels, bool pOpaque, const std::string& pFile) {
  int w = pPixels->w + 2 * kPad, h = pPixels->h + 2 * kPad;
  SDL_Texture* texture = nullptr;
  SDL_Surface* surface = nullptr;
  if (mSoftware) {
    // A software texture is a surface in memory: the picture is bordered and bled in it
    // directly, instead of in a surface of its own that is then copied.
    texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
      surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    }
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  bool copied = false;
  if (surface) {
    // The blit covers just the middle and locked texture memory may hold anything, so the border
    // is cleared first.
    SDL_FillRect(surface, nullptr, 0);
    // Blending onto the cleared surface would darken colours by their alpha; this copies all four
    // channels unchanged.
    SDL_SetSurfaceBlendMode(pPixels, SDL_BLENDMODE_NONE);
    SDL_Rect at{kPad, kPad, pPixels->w, pPixels->h};
    copied = SDL_BlitSurface(pPixels, nullptr, surface, &at) == 0;
  }
  if (copied) {
    SDL_LockSurface(surface);
    EdgeBleeder::Bleed(surface, pOpaque);
    SDL_UnlockSurface(surface);
  }
  // A software texture already holds the pixels and only needs unlocking. Freeing the surface
  // afterwards leaves them alone, as it merely wraps the texture's memory.
  if (texture) {
    SDL_UnlockTexture(texture);
  } else if (copied) {
    texture = SDL_CreateTextureFromSurface(mRenderer, surface);
  }
  SDL_FreeSurface(surface);
  if (!copied && texture) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (!texture) {
    Log::Error("cannot make a texture of " + pFile + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void PictureCache::Examine(Picture& pPicture, const SDL_Surface* pPixels) {
  pPicture.mInspected = true;
  const auto* first = static_cast<const Uint32*>(pPixels->pixels);
  Uint32 colour = *first;
  bool opaque = true, uniform = true;
  // Both answers can only turn false, so the scan ends after the row that settles them. Alpha is
  // compared too: a uniform picture need not be opaque.
  for (int y = 0; y < pPixels->h && (opaque || uniform); ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pPixels->pixels) + y * pPixels->pitch);
    for (int x = 0; x < pPixels->w; ++x) {
      opaque = opaque && (row[x] >> 24) == 0xFF;
      uniform = uniform && row[x] == colour;
    }
  }
  pPicture.mOpaque = opaque;
  pPicture.mUniform = uniform;
  pPicture.mUniformColor = {static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                            static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                            static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>(colour >> 24) / 255.0f};
}

bool PictureCache::Inspect(Picture& pPicture, SDL_Surface** pKeep) {
  // A failure is final: the file is not decoded, nor its error logged, again.
  if (pPicture.mFailed) return false;
  if (pPicture.mInspected && !pKeep) return true;
  SDL_Surface* pixels = LoadPixels(pPicture.mFile);
  // Add has already handed out the size, so a file since replaced by one of another size is
  // refused.
  if (pixels && (pixels->w != pPicture.mWidth || pixels->h != pPicture.mHeight)) {
    Log::Error("the picture " + pPicture.mFile + " changed its size while the game ran");
    SDL_FreeSurface(pixels);
    pixels = nullptr;
  }
  if (!pixels) {
    pPicture.mFailed = true;
    return false;
  }
  if (!pPicture.mInspected) Examine(pPicture, pixels);
  if (pKeep) {
    *pKeep = pixels;
  } else {
    SDL_FreeSurface(pixels);
  }
  return true;
}

const PictureLevel* PictureCache::Level(Picture& pPicture, int pLevel, SDL_Surface* pPixels) {
  SDL_Surface* pixels = pPixels;
  // Comes before any look at mFailed, so levels already made stay usable after another one fails.
  if (pLevel < static_cast<int>(pPicture.mLevels.size()) && pPicture.mLevels[static_cast<size_t>(pLevel)].mTexture) {
    if (pixels) SDL_FreeSurface(pixels);
    return &pPicture.mLevels[static_cast<size_t>(pLevel)];
  }
  // Pixels passed in skip Inspect, so the caller must have run it before: mOpaque is needed below.
  if (!pixels && !Inspect(pPicture, &pixels)) return nullptr;
  for (int i = 0; i < pLevel && pixels; ++i) {
    SDL_Surface* half = Halve(pixels);
    SDL_FreeSurface(pixels);
    pixels = half;
  }
  if (!pixels) return nullptr;
  // Lower levels not drawn yet get empty entries. Resizing can move the entries, so level pointers
  // returned earlier may dangle.
  if (static_cast<int>(pPicture.mLevels.size()) <= pLevel) pPicture.mLevels.resize(static_cast<size_t>(pLevel) + 1);
  PictureLevel& level = pPicture.mLevels[static_cast<size_t>(pLevel)];
  level.mTexture = MakeTexture(pixels, pPicture.mOpaque, pPicture.mFile);
  level.mWidth = pixels->w;
  level.mHeight = pixels->h;
  SDL_FreeSurface(pixels);
  if (!level.mTexture) {
    pPicture.mFailed = true;
    return nullptr;
  }
  return &level;
}

// The axis that shrinks less decides. A 1000 x 1000 picture drawn at 200 x 200 has the ratios 0.2,
// 0.4 and then 0.8, so it is halved twice.
int PictureCache::LevelFor(int pWidth, int pHeight, float pDrawnW, float pDrawnH) {
  int level = 0;
  float w = static_cast<float>(pWidth), h = static_cast<float>(pHeight);
  while (std::max(pDrawnW / w, pDrawnH / h) <= 0.5f && w > 1 && h > 1 && level < 12) {
    w = std::ceil(w / 2);
    h = std::ceil(h / 2);
    ++level;
  }
  return level;
}

}  // namespace platform
