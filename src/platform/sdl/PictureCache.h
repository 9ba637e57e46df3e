#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// A picture at one of its sizes: its own, or halved one or more times.
struct PictureLevel {
  SDL_Texture* mTexture = nullptr;  // with the border; null until first drawn at this size
  int mWidth = 0;                   // without the border
  int mHeight = 0;
};

// A picture is decoded when it is first drawn, and only at the sizes it is drawn at: linear
// filtering reads the four nearest pixels, so a picture shown at less than half its size is
// drawn from a copy halved (2 x 2 pixels averaged) as often as it takes, which also keeps the
// textures of a window smaller than the phone small.
struct Picture {
  std::string mFile;
  int mWidth = 0;  // its own size, without the border
  int mHeight = 0;
  bool mInspected = false;  // decoded once: mOpaque and mUniform are known
  bool mFailed = false;     // the file could not be decoded
  bool mOpaque = false;     // no transparent pixel: drawn without blending when untinted in alpha
  // Every pixel has the same colour (a plain white picture tinted to dim the screen, say): it is
  // drawn as a filled rectangle, however large, and needs no texture.
  bool mUniform = false;
  Color mUniformColor;
  std::vector<PictureLevel> mLevels;  // at index k: halved k times
};

// The pictures a renderer was asked to load, by TextureId, with the textures made of them:
// bordered and edge-bled, at each size they are drawn at.
class PictureCache {
 public:
  // pSoftware: pRenderer draws in memory, where a texture can be filled in place.
  PictureCache(SDL_Renderer* pRenderer, bool pSoftware);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Reads just the PNG's size; 0 (after logging) when the file is not a readable PNG.
  TextureId Add(const std::string& pFile, int& pWidth, int& pHeight);
  // Null for 0 and ids it did not give.
  Picture* Find(TextureId pId);
  // Decodes the picture once to learn whether it is opaque or of one colour; false when it
  // cannot be decoded. pKeep, when given, receives the decoded pixels.
  bool Inspect(Picture& pPicture, SDL_Surface** pKeep);
  // The picture halved pLevel times, made when first asked for (from pPixels, its decoded
  // pixels, when given; they are freed); null when it cannot be.
  const PictureLevel* Level(Picture& pPicture, int pLevel, SDL_Surface* pPixels = nullptr);
  // How many times a picture of pWidth x pHeight is halved to be drawn at pDrawnW x pDrawnH.
  static int LevelFor(int pWidth, int pHeight, float pDrawnW, float pDrawnH);

 private:
  // The picture's pixels as ARGB8888, without a border; null (after logging) when unreadable.
  static SDL_Surface* LoadPixels(const std::string& pFile);
  static void Examine(Picture& pPicture, const SDL_Surface* pPixels);
  // A bordered, edge-bled texture of pPixels (which it leaves as they are).
  SDL_Texture* MakeTexture(SDL_Surface* pPixels, bool pOpaque, const std::string& pFile);

  SDL_Renderer* mRenderer;
  bool mSoftware;
  std::vector<Picture> mPictures;  // at TextureId - 1
};

}  // namespace platform
