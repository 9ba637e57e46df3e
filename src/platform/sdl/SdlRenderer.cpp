#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <array>
#include <map>
#include <unordered_map>

#include "platform/DrawList.h"
#include "platform/Log.h"
#include "platform/sdl/LineBreaker.h"
#include "platform/sdl/PngFile.h"

namespace platform {

namespace {

Uint8 ToByte(float pValue) { return static_cast<Uint8>(std::lround(std::clamp(pValue, 0.0f, 1.0f) * 255.0f)); }

// Pictures and texts are kept with a transparent border of kPad pixels: a rotated picture is
// drawn with its border, so that filtering blends its outline smoothly into the background
// instead of cutting it off at the texture's edge. The border is wide enough to stay more than
// a pixel wide when a picture is drawn at half of its size.
constexpr int kPad = 4;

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

struct TextEntry {
  SDL_Texture* mTexture = nullptr;  // with the border
  int mWidth = 0;                   // without the border
  int mHeight = 0;
  // Distance from the top of the texture to the middle of its lines' letters.
  float mMiddle = 0;
  long mLastUsed = 0;
};

// Where the phone's pixels land on the surface a frame is drawn into: scaled, then moved.
struct Mapping {
  float mScale = 1;
  float mX = 0;
  float mY = 0;
  ScreenQuad Map(const ScreenQuad& pQuad) const {
    return {pQuad.mCenterX * mScale + mX, pQuad.mCenterY * mScale + mY, pQuad.mWidth * mScale,
            pQuad.mHeight * mScale, pQuad.mRotation};
  }
};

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
      if (a > 0) {
        r = (pr + a / 2) / a;
        g = (pg + a / 2) / a;
        b = (pb + a / 2) / a;
      } else {
        r /= n;
        g /= n;
        b /= n;
      }
      out[x] = (((a + n / 2) / n) << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return half;
}

// The size of a PNG from its header, without decoding it.
bool ReadPngSize(const std::string& pFile, int& pWidth, int& pHeight) {
  SDL_RWops* file = SDL_RWFromFile(pFile.c_str(), "rb");
  if (!file) return false;
  unsigned char header[24] = {};
  bool read = SDL_RWread(file, header, 1, sizeof header) == sizeof header;
  SDL_RWclose(file);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!read || std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return false;
  auto bigEndian = [&](int pAt) {
    return (header[pAt] << 24) | (header[pAt + 1] << 16) | (header[pAt + 2] << 8) | header[pAt + 3];
  };
  pWidth = bigEndian(16);
  pHeight = bigEndian(20);
  return pWidth > 0 && pHeight > 0;
}


// The name of the OpenGL implementation under an OpenGL renderer when it draws on the
// processor (Mesa's llvmpipe or softpipe, SwiftShader); empty for a graphics card, another
// kind of renderer, or when SDL_RENDER_DRIVER chose the renderer.
std::string EmulatedGpu(SDL_Renderer* pRenderer) {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  SDL_RendererInfo info;
  if ((chosen && *chosen) || SDL_GetRendererInfo(pRenderer, &info) != 0) return "";
  if (std::strncmp(info.name, "opengl", 6) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return "";
  std::string text(reinterpret_cast<const char*>(name));
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
    if (text.find(software) != std::string::npos) return text;
  }
  return "";
}

// Along one axis: a picture pSource pixels long drawn over [pStart, pStart + pLength), mirrored
// or not, on a surface pLimit long. Narrows the drawn span to the whole source pixels
// [pFrom, pTo) that cover the part on the surface, and returns false when none is on it.
bool VisibleSpan(float& pStart, float& pLength, float pLimit, int pSource, bool pMirrored, int& pFrom, int& pTo) {
  float end = pStart + pLength;
  float shownFrom = std::max(pStart, 0.0f), shownTo = std::min(end, pLimit);
  if (shownTo <= shownFrom) return false;
  pFrom = 0;
  pTo = pSource;
  if (shownFrom == pStart && shownTo == end) return true;
  float perPixel = pLength / static_cast<float>(pSource);
  // Where the source's pixels run from the far end, the shown part's ends swap.
  float low = pMirrored ? end - shownTo : shownFrom - pStart;
  float high = pMirrored ? end - shownFrom : shownTo - pStart;
  pFrom = std::clamp(static_cast<int>(std::floor(low / perPixel)), 0, pSource);
  pTo = std::clamp(static_cast<int>(std::ceil(high / perPixel)), pFrom, pSource);
  if (pTo == pFrom) return false;
  float newStart = pMirrored ? end - static_cast<float>(pTo) * perPixel : pStart + static_cast<float>(pFrom) * perPixel;
  pLength = static_cast<float>(pTo - pFrom) * perPixel;
  pStart = newStart;
  return true;
}

}  // namespace

struct SdlRenderer::Impl {
  SDL_Renderer* mRenderer = nullptr;
  SDL_Window* mWindow = nullptr;
  SDL_Surface* mSurface = nullptr;  // the off-screen frame
  int mWidth = 0;                   // the phone's
  int mHeight = 0;
  bool mOffscreen = false;
  bool mInFrame = false;
  std::string mName;
  bool mVsync = false;
  // Frames whose pictures and texts were looked up; the caches count time in them. Off-screen
  // that is every recorded frame (texts are rendered as they are recorded), in a window every
  // frame drawn into it.
  long mTick = 0;
  DrawList mFrame;               // the frame being recorded, or the last finished one
  DrawList mShown;               // the frame the window shows
  bool mRasterized = true;       // off-screen: the surface shows mFrame
  bool mWindowStale = true;      // the window must be drawn again even if the frame is the same
  long mPresented = 0;
  long mSkipped = 0;
  std::vector<Picture> mTextures;  // at TextureId - 1

  std::string mFontFile = kRegularFont;
  bool mSimplified = false;
  bool mFontMissing = false;
  int mFaceIndex = -1;  // of the font file for the script; -1 until looked up
  // One open face, resized on demand: rendered texts are kept, so sizes change rarely.
  TTF_Font* mFont = nullptr;
  int mFontSize = 0;
  std::unordered_map<std::string, TextEntry> mTexts;
  int mTextRenders = 0;
  // A software renderer scales a picture again on every draw; the part of a picture on screen,
  // drawn into the window at the same size and place on two frames running, is kept scaled
  // instead. Sizes seen once (a picture being tweened) are only remembered, without a copy, and
  // no copy is larger than the window.
  bool mSoftware = false;
  struct Scaled {
    SDL_Texture* mTexture = nullptr;  // none yet while the size was seen on one frame only
    long mLastUsed = -2;              // never the frame before the first
  };
  // By picture, drawn width and height, and the part on screen: its offset in the drawn
  // rectangle, width and height.
  using ScaledKey = std::array<int, 7>;
  std::map<ScaledKey, Scaled> mScaled;

  ~Impl() {
    ClearTexts();
    CloseFonts();
    for (Picture& p : mTextures) {
      for (PictureLevel& level : p.mLevels) {
        if (level.mTexture) SDL_DestroyTexture(level.mTexture);
      }
    }
    ClearScaled();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
    TTF_Quit();
  }

  void ClearScaled() {
    for (auto& [key, scaled] : mScaled) {
      if (scaled.mTexture) SDL_DestroyTexture(scaled.mTexture);
    }
    mScaled.clear();
  }

  bool WantsScaledCopy(const ScaledKey& pKey) {
    Scaled& entry = mScaled[pKey];
    bool wanted = entry.mTexture || entry.mLastUsed == mTick - 1;
    entry.mLastUsed = mTick;
    return wanted;
  }

  // The part pVisible (in the target's pixels) of pLevel drawn over pAt.
  SDL_Texture* ScaledCopy(const ScaledKey& pKey, const PictureLevel& pLevel, const SDL_Rect& pAt,
                          const SDL_Rect& pVisible) {
    Scaled& entry = mScaled[pKey];
    if (entry.mTexture) return entry.mTexture;
    SDL_Texture* scaled =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pVisible.w, pVisible.h);
    if (!scaled) return nullptr;
    SDL_Texture* drawingInto = SDL_GetRenderTarget(mRenderer);
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(mRenderer);
    SDL_RenderGetClipRect(mRenderer, &clip);
    SDL_SetRenderTarget(mRenderer, scaled);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
    SDL_RenderClear(mRenderer);
    SDL_SetTextureBlendMode(pLevel.mTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(pLevel.mTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pLevel.mTexture, 255);
    SDL_Rect inner{kPad, kPad, pLevel.mWidth, pLevel.mHeight};
    SDL_Rect whole{pAt.x - pVisible.x, pAt.y - pVisible.y, pAt.w, pAt.h};
    SDL_RenderCopy(mRenderer, pLevel.mTexture, &inner, &whole);
    SDL_SetTextureBlendMode(pLevel.mTexture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(mRenderer, drawingInto);
    if (clipped) SDL_RenderSetClipRect(mRenderer, &clip);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    entry = {scaled, mTick};
    return scaled;
  }

  void ClearTexts() {
    for (auto& [key, entry] : mTexts) SDL_DestroyTexture(entry.mTexture);
    mTexts.clear();
  }

  void CloseFonts() {
    if (mFont) TTF_CloseFont(mFont);
    mFont = nullptr;
    mFontSize = 0;
  }

  // The face of the collection that draws the chosen script: Noto CJK keeps JP, KR, SC, TC
  // and HK faces in one file, and many characters look different in each.
  int FindFace() {
    TTF_Font* probe = TTF_OpenFontIndex(mFontFile.c_str(), 16, 0);
    if (!probe) return -1;
    long faces = TTF_FontFaces(probe);
    TTF_CloseFont(probe);
    const std::string wanted = mSimplified ? "CJK SC" : "CJK TC";
    for (long i = 0; i < faces; ++i) {
      TTF_Font* face = TTF_OpenFontIndex(mFontFile.c_str(), 16, i);
      if (!face) continue;
      const char* family = TTF_FontFaceFamilyName(face);
      std::string name = family ? family : "";
      TTF_CloseFont(face);
      if (name.find(wanted) != std::string::npos && name.find("Mono") == std::string::npos) {
        return static_cast<int>(i);
      }
    }
    return 0;  // a font without script faces draws both scripts alike
  }

  TTF_Font* Font(int pPixelSize) {
    if (mFontMissing) return nullptr;
    // At 72 dpi SDL_ttf's point size is the em size in pixels.
    if (mFont && mFontSize != pPixelSize && TTF_SetFontSize(mFont, pPixelSize) != 0) CloseFonts();
    if (!mFont) {
      if (mFaceIndex < 0) mFaceIndex = FindFace();
      mFont = mFaceIndex < 0 ? nullptr : TTF_OpenFontIndex(mFontFile.c_str(), pPixelSize, mFaceIndex);
      if (!mFont) {
        mFontMissing = true;
        Log::Error("cannot open the font " + mFontFile + "; texts are not drawn: " + TTF_GetError());
        return nullptr;
      }
      TTF_SetFontHinting(mFont, TTF_HINTING_LIGHT);
    }
    mFontSize = pPixelSize;
    return mFont;
  }


  // Renders the text in its colour: copying ready-coloured glyphs is several times faster than
  // tinting white ones on every draw. Alpha is applied when drawing, so fades reuse the texture.
  // The lines are broken as the text is laid out on the phone, at pLayoutSize in a box
  // pMaxWidth wide, and rendered at pRasterSize, the size the text is shown at: a window
  // smaller than the phone shows the same lines, sharp.
  TextEntry* Text(const std::string& pUtf8, int pLayoutSize, int pMaxWidth, int pRasterSize, TextAlign pAlign,
                  SDL_Color pColor) {
    std::string key = pUtf8;
    key += '\x1f';
    key += std::to_string(pLayoutSize) + ',' + std::to_string(pMaxWidth) + ',' + std::to_string(pRasterSize) + ',' +
           std::to_string(static_cast<int>(pAlign)) + ',' +
           std::to_string((pColor.r << 16) | (pColor.g << 8) | pColor.b);
    auto it = mTexts.find(key);
    if (it != mTexts.end()) {
      it->second.mLastUsed = mTick;
      return &it->second;
    }
    TTF_Font* font = Font(pLayoutSize);
    if (!font) return nullptr;
    std::vector<std::string> lines = LineBreaker::Wrap(font, pUtf8, pMaxWidth);
    font = Font(pRasterSize);
    if (!font) return nullptr;
    int skip = TTF_FontLineSkip(font);
    int height = TTF_FontHeight(font);
    int blockWidth = 1;
    std::vector<SDL_Surface*> rendered;
    for (const std::string& line : lines) {
      SDL_Surface* s =
          line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), {pColor.r, pColor.g, pColor.b, 255});
      if (s) blockWidth = std::max(blockWidth, s->w);
      rendered.push_back(s);
    }
    int blockHeight = static_cast<int>(lines.size() - 1) * skip + height;
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, blockWidth + 2 * kPad, blockHeight + 2 * kPad, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block) SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, pColor.r, pColor.g, pColor.b, 0));
    for (size_t i = 0; i < rendered.size(); ++i) {
      SDL_Surface* s = rendered[i];
      if (!s) continue;
      if (block) {
        int x = pAlign == TextAlign::kLeft    ? 0
                : pAlign == TextAlign::kRight ? blockWidth - s->w
                                              : (blockWidth - s->w) / 2;
        SDL_Rect at{kPad + x, kPad + static_cast<int>(i) * skip, s->w, s->h};
        // Copy, not blend: blending onto the transparent block would darken the glyph edges.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, nullptr, block, &at);
      }
      SDL_FreeSurface(s);
    }
    if (!block) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(mRenderer, block);
    SDL_FreeSurface(block);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++mTextRenders;
    TextEntry entry{texture, blockWidth, blockHeight, 0, mTick};
    // Letters sit visually centred about 0.38 em above the baseline (the middle of a CJK
    // character's em box, and close to the middle of Latin capitals).
    entry.mMiddle = static_cast<float>(lines.size() - 1) * static_cast<float>(skip) * 0.5f +
                    static_cast<float>(TTF_FontAscent(font)) - 0.38f * static_cast<float>(pRasterSize);
    return &mTexts.emplace(std::move(key), entry).first->second;
  }

  void Evict() {
    for (auto it = mScaled.begin(); it != mScaled.end();) {
      if (mTick - it->second.mLastUsed > kTextKeepFrames) {
        if (it->second.mTexture) SDL_DestroyTexture(it->second.mTexture);
        it = mScaled.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = mTexts.begin(); it != mTexts.end();) {
      if (mTick - it->second.mLastUsed > kTextKeepFrames) {
        SDL_DestroyTexture(it->second.mTexture);
        it = mTexts.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A rotated solid quad with edges blended over one pixel, so that they are smooth even where
  // the renderer does no anti-aliasing.
  void FillRotated(const ScreenQuad& pQuad, const Color& pColor) {
    float radians = pQuad.mRotation * static_cast<float>(M_PI) / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    float hw = std::fabs(pQuad.mWidth) * 0.5f, hh = std::fabs(pQuad.mHeight) * 0.5f;
    // A quad thinner than a pixel covers only part of the pixels it crosses.
    float coverage = std::min(1.0f, 2.0f * hw) * std::min(1.0f, 2.0f * hh);
    SDL_Color inner{ToByte(pColor.r), ToByte(pColor.g), ToByte(pColor.b), ToByte(pColor.a * coverage)};
    SDL_Color outer{inner.r, inner.g, inner.b, 0};
    auto corner = [&](float pX, float pY, SDL_Color pC) {
      // Clockwise on the screen, whose y axis points down.
      return SDL_Vertex{{pQuad.mCenterX + pX * cs - pY * sn, pQuad.mCenterY + pX * sn + pY * cs}, pC, {0, 0}};
    };
    float iw = std::max(0.0f, hw - 0.5f), ih = std::max(0.0f, hh - 0.5f);
    float ow = hw + 0.5f, oh = hh + 0.5f;
    const SDL_Vertex vertices[8] = {corner(-iw, -ih, inner), corner(iw, -ih, inner),  corner(iw, ih, inner),
                                    corner(-iw, ih, inner),  corner(-ow, -oh, outer), corner(ow, -oh, outer),
                                    corner(ow, oh, outer),   corner(-ow, oh, outer)};
    static const int kIndices[30] = {0, 1, 2, 0, 2, 3, 4, 5, 1, 4, 1, 0, 5, 6, 2,
                                     5, 2, 1, 6, 7, 3, 6, 3, 2, 7, 4, 0, 7, 0, 3};
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(mRenderer, nullptr, vertices, 8, kIndices, 30);
  }


  // The picture's pixels as ARGB8888, without a border; null (after logging) when unreadable.
  static SDL_Surface* LoadPixels(const std::string& pFile);
  // A bordered, edge-bled texture of pPixels (which it leaves as they are).
  SDL_Texture* MakeTexture(SDL_Surface* pPixels, bool pOpaque, const std::string& pFile);
  // Decodes the picture once to learn whether it is opaque or of one colour; false when it
  // cannot be decoded. pKeep, when given, receives the decoded pixels.
  bool Inspect(Picture& pPicture, SDL_Surface** pKeep);
  // The picture halved pLevel times, made when first asked for (from pPixels, its decoded
  // pixels, when given; they are freed); null when it cannot be.
  const PictureLevel* Level(Picture& pPicture, int pLevel, SDL_Surface* pPixels = nullptr);
  // How many times a picture of pWidth x pHeight is halved to be drawn at pDrawnW x pDrawnH.
  static int LevelFor(int pWidth, int pHeight, float pDrawnW, float pDrawnH);
  void FillQuad(const ScreenQuad& pQuad, const Color& pColor);
  void PaintTexture(const DrawCall& pCall, const Mapping& pMapping, bool pScaledCopies);
  void PaintText(const DrawCall& pCall, const Mapping& pMapping);
  // Draws pFrame into the current target, pTargetWidth x pTargetHeight pixels, the phone
  // mapped by pMapping; the rest of the target is black.
  void Rasterize(const DrawList& pFrame, const Mapping& pMapping, int pTargetWidth, int pTargetHeight,
                 bool pScaledCopies);
  // The phone's screen fitted into pWidth x pHeight pixels, centred, its shape kept.
  Mapping Fit(int pWidth, int pHeight) const;

  // Gives fully transparent pixels near the visible ones the colour of their visible
  // neighbours, ring by ring out to the border's width, so that filtering (scaling, rotation)
  // blends edges towards the picture's own colour instead of towards black. pOpaque says that
  // every pixel inside the border is opaque: then only the border is looked at.
  static void BleedEdges(SDL_Surface* pSurface, bool pOpaque) {
    int w = pSurface->w, h = pSurface->h;
    auto* pixels = static_cast<Uint32*>(pSurface->pixels);
    int stride = pSurface->pitch / 4;
    auto at = [&](int pX, int pY) -> Uint32& { return pixels[pY * stride + pX]; };
    std::vector<char> coloured(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::vector<int> ring;
    if (pOpaque) {
      for (int y = kPad; y < h - kPad; ++y) std::memset(&coloured[static_cast<size_t>(y * w + kPad)], 1, w - 2 * kPad);
    } else {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) coloured[static_cast<size_t>(y * w + x)] = (at(x, y) >> 24) != 0;
      }
    }
    auto touchesColoured = [&](int pX, int pY) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = pX + dx, ny = pY + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && coloured[static_cast<size_t>(ny * w + nx)]) return true;
        }
      }
      return false;
    };
    if (pOpaque) {
      auto startRing = [&](int pY, int pFromX, int pToX) {
        for (int x = pFromX; x < pToX; ++x) {
          if (!coloured[static_cast<size_t>(pY * w + x)] && touchesColoured(x, pY)) ring.push_back(pY * w + x);
        }
      };
      for (int y = 0; y < h; ++y) {
        if (y >= kPad && y < h - kPad) {
          startRing(y, 0, kPad);
          startRing(y, w - kPad, w);
        } else {
          startRing(y, 0, w);
        }
      }
    } else {
      // Whether a column of three rows about y holds a coloured pixel, padded by one column
      // on each side: a pixel touches a coloured one when any of the three columns about it does.
      std::vector<char> column(static_cast<size_t>(w) + 2);
      for (int y = 0; y < h; ++y) {
        const char* above = y > 0 ? &coloured[static_cast<size_t>((y - 1) * w)] : nullptr;
        const char* row = &coloured[static_cast<size_t>(y * w)];
        const char* below = y + 1 < h ? &coloured[static_cast<size_t>((y + 1) * w)] : nullptr;
        for (int x = 0; x < w; ++x) {
          column[static_cast<size_t>(x) + 1] = static_cast<char>(row[x] | (above ? above[x] : 0) | (below ? below[x] : 0));
        }
        for (int x = 0; x < w; ++x) {
          size_t c = static_cast<size_t>(x) + 1;
          if (!row[x] && (column[c - 1] | column[c] | column[c + 1])) ring.push_back(y * w + x);
        }
      }
    }
    std::vector<Uint32> colours;
    std::vector<int> next;
    for (int pass = 0; pass <= kPad && !ring.empty(); ++pass) {
      colours.clear();
      for (int i : ring) {
        int x = i % w, y = i / w;
        unsigned r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !coloured[static_cast<size_t>(ny * w + nx)]) continue;
            Uint32 p = at(nx, ny);
            r += (p >> 16) & 0xFF;
            g += (p >> 8) & 0xFF;
            b += p & 0xFF;
            ++n;
          }
        }
        colours.push_back(n ? ((r / n) << 16) | ((g / n) << 8) | (b / n) : 0);
      }
      next.clear();
      for (size_t k = 0; k < ring.size(); ++k) {
        at(ring[k] % w, ring[k] / w) = colours[k];  // alpha stays 0
        coloured[static_cast<size_t>(ring[k])] = 1;
      }
      for (int i : ring) {
        int x = i % w, y = i / w;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            size_t j = static_cast<size_t>(ny * w + nx);
            if (coloured[j] == 0) {
              coloured[j] = 2;  // queued for the next ring
              next.push_back(ny * w + nx);
            }
          }
        }
      }
      for (int i : next) coloured[static_cast<size_t>(i)] = 0;
      ring.swap(next);
    }
  }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> pImpl) : mImpl(std::move(pImpl)) {}
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int pWidth, int pHeight) {
  if (TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->mWidth = pWidth;
  impl->mHeight = pHeight;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  impl->mSurface = SDL_CreateRGBSurfaceWithFormat(0, pWidth, pHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  impl->mRenderer = impl->mSurface ? SDL_CreateSoftwareRenderer(impl->mSurface) : nullptr;
  if (!impl->mRenderer) {
    Log::Error(std::string("cannot make an off-screen renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_FillRect(impl->mSurface, nullptr, SDL_MapRGBA(impl->mSurface->format, 0, 0, 0, 255));
  impl->mSoftware = true;
  impl->mOffscreen = true;
  impl->mName = "software (off-screen)";
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* pWindow, int pWidth, int pHeight) {
  if (TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->mWidth = pWidth;
  impl->mHeight = pHeight;
  impl->mWindow = pWindow;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The software renderer draws into the window's surface; left to itself, SDL would show that
  // surface through OpenGL where OpenGL is only emulated in software too, which costs more than
  // the drawing. The X server's shared memory shows it at the cost of one copy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A renderer that draws on the graphics card and waits for the display's refresh; where the
  // machine has none (or SDL_RENDER_DRIVER asks for another), SDL's software renderer.
  impl->mRenderer =
      SDL_CreateRenderer(pWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!impl->mRenderer) {
    Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
  } else if (std::string emulated = EmulatedGpu(impl->mRenderer); !emulated.empty()) {
    // OpenGL emulated on the processor draws the same frame many times slower than SDL's own
    // software renderer; only SDL_RENDER_DRIVER still chooses it.
    Log::Info("OpenGL here is " + emulated + ", without a graphics card; drawing in software");
    SDL_DestroyRenderer(impl->mRenderer);
    impl->mRenderer = nullptr;
  }
  if (!impl->mRenderer) impl->mRenderer = SDL_CreateRenderer(pWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->mRenderer) {
    Log::Error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl->mRenderer, &info) == 0) {
    impl->mName = info.name;
    impl->mSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || impl->mName == "software";
  }
  // SDL only imitates vsync for its software renderer, by sleeping in a schedule of its own;
  // the backend keeps the frame rate itself instead, with one clock.
  if (impl->mSoftware) SDL_RenderSetVSync(impl->mRenderer, 0);
  if (SDL_GetRendererInfo(impl->mRenderer, &info) == 0) impl->mVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  Log::Info("renderer: " + impl->mName + (impl->mVsync ? ", vsync" : ", no vsync"));
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SDL_Surface* SdlRenderer::Impl::LoadPixels(const std::string& pFile) {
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

SDL_Texture* SdlRenderer::Impl::MakeTexture(SDL_Surface* pPixels, bool pOpaque, const std::string& pFile) {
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
    SDL_FillRect(surface, nullptr, 0);
    SDL_SetSurfaceBlendMode(pPixels, SDL_BLENDMODE_NONE);
    SDL_Rect at{kPad, kPad, pPixels->w, pPixels->h};
    copied = SDL_BlitSurface(pPixels, nullptr, surface, &at) == 0;
  }
  if (copied) {
    SDL_LockSurface(surface);
    Impl::BleedEdges(surface, pOpaque);
    SDL_UnlockSurface(surface);
  }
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

bool SdlRenderer::Impl::Inspect(Picture& pPicture, SDL_Surface** pKeep) {
  if (pPicture.mFailed) return false;
  if (pPicture.mInspected && !pKeep) return true;
  SDL_Surface* pixels = LoadPixels(pPicture.mFile);
  if (pixels && (pixels->w != pPicture.mWidth || pixels->h != pPicture.mHeight)) {
    Log::Error("the picture " + pPicture.mFile + " changed its size while the game ran");
    SDL_FreeSurface(pixels);
    pixels = nullptr;
  }
  if (!pixels) {
    pPicture.mFailed = true;
    return false;
  }
  if (!pPicture.mInspected) {
    pPicture.mInspected = true;
    const auto* first = static_cast<const Uint32*>(pixels->pixels);
    Uint32 colour = *first;
    bool opaque = true, uniform = true;
    for (int y = 0; y < pixels->h && (opaque || uniform); ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
      for (int x = 0; x < pixels->w; ++x) {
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
  if (pKeep) {
    *pKeep = pixels;
  } else {
    SDL_FreeSurface(pixels);
  }
  return true;
}

const PictureLevel* SdlRenderer::Impl::Level(Picture& pPicture, int pLevel, SDL_Surface* pPixels) {
  SDL_Surface* pixels = pPixels;
  if (pLevel < static_cast<int>(pPicture.mLevels.size()) && pPicture.mLevels[static_cast<size_t>(pLevel)].mTexture) {
    if (pixels) SDL_FreeSurface(pixels);
    return &pPicture.mLevels[static_cast<size_t>(pLevel)];
  }
  if (!pixels && !Inspect(pPicture, &pixels)) return nullptr;
  for (int i = 0; i < pLevel && pixels; ++i) {
    SDL_Surface* half = Halve(pixels);
    SDL_FreeSurface(pixels);
    pixels = half;
  }
  if (!pixels) return nullptr;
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

int SdlRenderer::Impl::LevelFor(int pWidth, int pHeight, float pDrawnW, float pDrawnH) {
  int level = 0;
  float w = static_cast<float>(pWidth), h = static_cast<float>(pHeight);
  while (std::max(pDrawnW / w, pDrawnH / h) <= 0.5f && w > 1 && h > 1 && level < 12) {
    w = std::ceil(w / 2);
    h = std::ceil(h / 2);
    ++level;
  }
  return level;
}

TextureId SdlRenderer::LoadTexture(const std::string& pFile, int& pWidth, int& pHeight) {
  // A picture is decoded when a frame that shows it is first drawn: start-up, frames nobody
  // reads and pictures never shown need no pixels.
  Picture picture;
  if (!ReadPngSize(pFile, picture.mWidth, picture.mHeight)) {
    Log::Error("cannot load the picture " + pFile + ": not a readable PNG");
    return 0;
  }
  picture.mFile = pFile;
  pWidth = picture.mWidth;
  pHeight = picture.mHeight;
  mImpl->mTextures.push_back(std::move(picture));
  return static_cast<TextureId>(mImpl->mTextures.size());
}

void SdlRenderer::Impl::FillQuad(const ScreenQuad& pQuad, const Color& pColor) {
  if (std::fmod(pQuad.mRotation, 360.0f) != 0.0f) {
    FillRotated(pQuad, pColor);
    return;
  }
  float w = std::fabs(pQuad.mWidth), h = std::fabs(pQuad.mHeight);
  SDL_FRect dst{pQuad.mCenterX - w * 0.5f, pQuad.mCenterY - h * 0.5f, w, h};
  // An opaque fill is a plain copy, much faster than blending in a software renderer. The
  // renderer clips the rectangle to the surface, so a layer far larger than the screen costs
  // no more than the screen.
  SDL_SetRenderDrawBlendMode(mRenderer, pColor.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(mRenderer, ToByte(pColor.r), ToByte(pColor.g), ToByte(pColor.b), ToByte(pColor.a));
  SDL_RenderFillRectF(mRenderer, &dst);
}

void SdlRenderer::Impl::PaintTexture(const DrawCall& pCall, const Mapping& pMapping, bool pScaledCopies) {
  SDL_Renderer* r = mRenderer;
  const ScreenQuad quad = pMapping.Map(pCall.mQuad);
  const Color& tint = pCall.mColor;
  TextureId id = pCall.mTexture;
  if (id <= 0 || id > static_cast<TextureId>(mTextures.size())) {
    FillQuad(quad, tint);
    return;
  }
  Picture& picture = mTextures[static_cast<size_t>(id - 1)];
  // The first draw decodes the picture once, both to inspect it and to make its texture.
  SDL_Surface* pixels = nullptr;
  if (!picture.mInspected && !Inspect(picture, &pixels)) return;
  if (picture.mFailed) return;
  if (picture.mUniform) {
    if (pixels) SDL_FreeSurface(pixels);
    const Color& c = picture.mUniformColor;
    Color fill{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    if (fill.a > 0) FillQuad(quad, fill);
    return;
  }
  float w = std::fabs(quad.mWidth), h = std::fabs(quad.mHeight);
  const PictureLevel* level = Level(picture, LevelFor(picture.mWidth, picture.mHeight, w, h), pixels);
  if (!level) return;
  SDL_FRect dst{quad.mCenterX - w * 0.5f, quad.mCenterY - h * 0.5f, w, h};
  bool rotated = std::fmod(quad.mRotation, 360.0f) != 0.0f;
  auto flip = static_cast<SDL_RendererFlip>((quad.mWidth < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                            (quad.mHeight < 0 ? SDL_FLIP_VERTICAL : 0));
  if (pScaledCopies && mSoftware && !rotated && flip == SDL_FLIP_NONE) {
    int dw = static_cast<int>(std::lround(w)), dh = static_cast<int>(std::lround(h));
    if (dw <= 0 || dh <= 0) return;
    SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), dw, dh};
    SDL_Rect bounds{0, 0, 0, 0}, visible;
    SDL_GetRendererOutputSize(r, &bounds.w, &bounds.h);
    if (!SDL_IntersectRect(&at, &bounds, &visible)) return;
    ScaledKey key{id, dw, dh, visible.x - at.x, visible.y - at.y, visible.w, visible.h};
    bool worth = dw != level->mWidth || dh != level->mHeight;
    SDL_Texture* scaled = worth && WantsScaledCopy(key) ? ScaledCopy(key, *level, at, visible) : nullptr;
    if (scaled) {
      SDL_SetTextureColorMod(scaled, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
      SDL_SetTextureAlphaMod(scaled, ToByte(tint.a));
      // Copying is several times faster than blending, and the same for opaque pixels.
      bool copy = picture.mOpaque && tint.a >= 1.0f;
      SDL_SetTextureBlendMode(scaled, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(r, scaled, nullptr, &visible);
      return;
    }
  }
  SDL_Texture* texture = level->mTexture;
  SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
  if (!rotated) {
    SDL_Rect inner{kPad, kPad, level->mWidth, level->mHeight};
    if (mSoftware) {
      // SDL's software renderer scales a picture that reaches past the surface's edge into a
      // temporary copy of its whole drawn size first; only the part on the surface is drawn.
      int outputW = 0, outputH = 0;
      SDL_GetRendererOutputSize(r, &outputW, &outputH);
      int fromX = 0, toX = 0, fromY = 0, toY = 0;
      if (!VisibleSpan(dst.x, dst.w, static_cast<float>(outputW), level->mWidth, quad.mWidth < 0, fromX, toX) ||
          !VisibleSpan(dst.y, dst.h, static_cast<float>(outputH), level->mHeight, quad.mHeight < 0, fromY, toY)) {
        return;
      }
      inner = {kPad + fromX, kPad + fromY, toX - fromX, toY - fromY};
    }
    SDL_RenderCopyExF(r, texture, &inner, &dst, 0, nullptr, flip);
    return;
  }
  // The border, scaled like the picture, frames the quad.
  float padX = w * kPad / static_cast<float>(level->mWidth), padY = h * kPad / static_cast<float>(level->mHeight);
  SDL_FRect framed{dst.x - padX, dst.y - padY, dst.w + 2 * padX, dst.h + 2 * padY};
  SDL_RenderCopyExF(r, texture, nullptr, &framed, quad.mRotation, nullptr, flip);
}

void SdlRenderer::Impl::PaintText(const DrawCall& pCall, const Mapping& pMapping) {
  int size = static_cast<int>(std::lround(pCall.mPixelSize));
  int maxWidth = std::max(0, static_cast<int>(std::floor(std::fabs(pCall.mQuad.mWidth) + 0.5f)));
  int shownSize = std::max(1, static_cast<int>(std::lround(pCall.mPixelSize * pMapping.mScale)));
  const Color& color = pCall.mColor;
  TextEntry* text =
      Text(pCall.mText, size, maxWidth, shownSize, pCall.mAlign, {ToByte(color.r), ToByte(color.g), ToByte(color.b), 255});
  if (!text) return;
  const ScreenQuad quad = pMapping.Map(pCall.mQuad);
  float w = std::fabs(quad.mWidth);
  float left = quad.mCenterX - w * 0.5f;
  float x = pCall.mAlign == TextAlign::kLeft    ? left
            : pCall.mAlign == TextAlign::kRight ? left + w - static_cast<float>(text->mWidth)
                                                : quad.mCenterX - static_cast<float>(text->mWidth) * 0.5f;
  float y = quad.mCenterY - text->mMiddle;
  SDL_SetTextureAlphaMod(text->mTexture, ToByte(color.a));
  bool rotated = std::fmod(quad.mRotation, 360.0f) != 0.0f;
  if (!rotated) {
    // Whole pixels keep unscaled glyphs sharp.
    SDL_FRect dst{std::round(x) - kPad, std::round(y) - kPad, static_cast<float>(text->mWidth + 2 * kPad),
                  static_cast<float>(text->mHeight + 2 * kPad)};
    SDL_RenderCopyF(mRenderer, text->mTexture, nullptr, &dst);
    return;
  }
  SDL_FRect dst{x - kPad, y - kPad, static_cast<float>(text->mWidth + 2 * kPad),
                static_cast<float>(text->mHeight + 2 * kPad)};
  SDL_FPoint pivot{quad.mCenterX - dst.x, quad.mCenterY - dst.y};
  SDL_RenderCopyExF(mRenderer, text->mTexture, nullptr, &dst, quad.mRotation, &pivot, SDL_FLIP_NONE);
}

Mapping SdlRenderer::Impl::Fit(int pWidth, int pHeight) const {
  Mapping m;
  m.mScale = std::min(static_cast<float>(pWidth) / static_cast<float>(mWidth),
                      static_cast<float>(pHeight) / static_cast<float>(mHeight));
  if (m.mScale <= 0) m.mScale = 1;
  // Whole-pixel margins keep texts on whole pixels.
  m.mX = std::round((static_cast<float>(pWidth) - static_cast<float>(mWidth) * m.mScale) * 0.5f);
  m.mY = std::round((static_cast<float>(pHeight) - static_cast<float>(mHeight) * m.mScale) * 0.5f);
  return m;
}

void SdlRenderer::Impl::Rasterize(const DrawList& pFrame, const Mapping& pMapping, int pTargetWidth,
                                  int pTargetHeight, bool pScaledCopies) {
  const Color& clear = pFrame.GetClear();
  SDL_Rect screen{static_cast<int>(pMapping.mX), static_cast<int>(pMapping.mY),
                  static_cast<int>(std::lround(static_cast<float>(mWidth) * pMapping.mScale)),
                  static_cast<int>(std::lround(static_cast<float>(mHeight) * pMapping.mScale))};
  bool letterboxed = screen.x > 0 || screen.y > 0 || screen.w < pTargetWidth || screen.h < pTargetHeight;
  if (letterboxed) {
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    // Nothing of the phone's frame is drawn on the bands beside it.
    SDL_RenderSetClipRect(mRenderer, &screen);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderFillRect(mRenderer, &screen);
  } else {
    SDL_SetRenderDrawColor(mRenderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(mRenderer);
  }
  for (const DrawCall& call : pFrame.GetCalls()) {
    if (call.mIsText) {
      PaintText(call, pMapping);
    } else {
      PaintTexture(call, pMapping, pScaledCopies);
    }
  }
  if (letterboxed) SDL_RenderSetClipRect(mRenderer, nullptr);
  SDL_RenderFlush(mRenderer);
}

void SdlRenderer::BeginFrame(const Color& pClear) {
  Impl& m = *mImpl;
  m.mInFrame = true;
  m.mFrame.Begin(pClear);
  if (m.mOffscreen) {
    ++m.mTick;
    m.mRasterized = false;
  }
}

void SdlRenderer::DrawTexture(TextureId pTexture, const ScreenQuad& pQuad, const Color& pTint) {
  if (pTint.a <= 0 || pQuad.mWidth == 0 || pQuad.mHeight == 0) return;
  mImpl->mFrame.AddTexture(pTexture, pQuad, pTint);
}

void SdlRenderer::DrawText(const std::string& pUtf8, float pPixelSize, const Color& pColor, const ScreenQuad& pQuad,
                           TextAlign pAlign) {
  Impl& m = *mImpl;
  int size = static_cast<int>(std::lround(pPixelSize));
  if (pUtf8.empty() || size < 1 || pColor.a <= 0) return;
  if (m.mOffscreen) {
    // Off-screen the text is rendered (or found rendered) now, so that the font work and the
    // text cache behave as if the frame were drawn at once; only the copy into it waits.
    int maxWidth = std::max(0, static_cast<int>(std::floor(std::fabs(pQuad.mWidth) + 0.5f)));
    m.Text(pUtf8, size, maxWidth, size, pAlign, {ToByte(pColor.r), ToByte(pColor.g), ToByte(pColor.b), 255});
  }
  m.mFrame.AddText(pUtf8, pPixelSize, pColor, pQuad, pAlign);
}

void SdlRenderer::EndFrame() {
  Impl& m = *mImpl;
  m.mInFrame = false;
  if (m.mOffscreen && m.mTick % 30 == 0) m.Evict();
}

bool SdlRenderer::PresentToWindow() {
  Impl& m = *mImpl;
  if (!m.mWindow) return false;
  if (!m.mWindowStale && m.mFrame == m.mShown) {
    ++m.mSkipped;
    return false;
  }
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(m.mRenderer, &width, &height);
  ++m.mTick;
  SDL_SetRenderTarget(m.mRenderer, nullptr);
  m.Rasterize(m.mFrame, m.Fit(width, height), width, height, true);
  SDL_RenderPresent(m.mRenderer);
  m.mShown = m.mFrame;
  m.mWindowStale = false;
  ++m.mPresented;
  if (m.mTick % 30 == 0) m.Evict();
  return true;
}

void SdlRenderer::InvalidateWindow() { mImpl->mWindowStale = true; }

bool SdlRenderer::ReadFrame(PixelImage& pOut) {
  Impl& m = *mImpl;
  if (m.mInFrame) {
    Log::Error("the frame cannot be read while it is being drawn");
    return false;
  }
  pOut.mWidth = m.mWidth;
  pOut.mHeight = m.mHeight;
  pOut.mPixels.assign(static_cast<size_t>(m.mWidth) * static_cast<size_t>(m.mHeight), 0);
  SDL_Texture* target = nullptr;
  if (m.mOffscreen) {
    if (!m.mRasterized) m.Rasterize(m.mFrame, Mapping{}, m.mWidth, m.mHeight, false);
    m.mRasterized = true;
  } else {
    // The window shows the frame at its own size; the phone's pixels are drawn apart, into a
    // texture made for the purpose and dropped again.
    target = SDL_CreateTexture(m.mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m.mWidth, m.mHeight);
    if (!target || SDL_SetRenderTarget(m.mRenderer, target) != 0) {
      Log::Error(std::string("cannot make the screenshot's frame: ") + SDL_GetError());
      if (target) SDL_DestroyTexture(target);
      return false;
    }
    m.Rasterize(m.mFrame, Mapping{}, m.mWidth, m.mHeight, false);
  }
  int result = SDL_RenderReadPixels(m.mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pOut.mPixels.data(), m.mWidth * 4);
  if (target) {
    SDL_SetRenderTarget(m.mRenderer, nullptr);
    SDL_DestroyTexture(target);
  }
  if (result != 0) {
    Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlRenderer::ReadWindow(PixelImage& pOut) {
  Impl& m = *mImpl;
  if (!m.mWindow || m.mInFrame) return false;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(m.mRenderer, &width, &height);
  pOut.mWidth = width;
  pOut.mHeight = height;
  pOut.mPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  SDL_SetRenderTarget(m.mRenderer, nullptr);
  m.Rasterize(m.mFrame, m.Fit(width, height), width, height, true);
  // The window's buffer now holds a frame that was not presented.
  m.mWindowStale = true;
  if (SDL_RenderReadPixels(m.mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pOut.mPixels.data(), width * 4) != 0) {
    Log::Error(std::string("cannot read the window back: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlRenderer::SaveScreenshot(const std::string& pFile) {
  PixelImage frame;
  if (!ReadFrame(frame)) return false;
  // The screenshot is opaque whatever alpha the clear colour had.
  for (std::uint32_t& p : frame.mPixels) p |= 0xFF000000u;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.mPixels.data(), frame.mWidth, frame.mHeight, 32,
                                                            frame.mWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  std::string error = surface ? "" : SDL_GetError();
  bool saved = surface && PngFile::Write(surface, pFile, error);
  SDL_FreeSurface(surface);
  if (!saved) Log::Error("cannot write the screenshot " + pFile + ": " + error);
  return saved;
}

void SdlRenderer::WindowToFrame(float pWindowX, float pWindowY, float& pX, float& pY) const {
  int ww = mImpl->mWidth, wh = mImpl->mHeight;
  if (mImpl->mWindow) SDL_GetWindowSize(mImpl->mWindow, &ww, &wh);
  // The frame fills the window's width or height and is centred in the other.
  float scale = std::min(static_cast<float>(ww) / static_cast<float>(mImpl->mWidth),
                         static_cast<float>(wh) / static_cast<float>(mImpl->mHeight));
  if (scale <= 0) scale = 1;
  float offsetX = (static_cast<float>(ww) - static_cast<float>(mImpl->mWidth) * scale) * 0.5f;
  float offsetY = (static_cast<float>(wh) - static_cast<float>(mImpl->mHeight) * scale) * 0.5f;
  pX = (pWindowX - offsetX) / scale;
  pY = (pWindowY - offsetY) / scale;
}

void SdlRenderer::SetSimplifiedScript(bool pSimplified) {
  if (pSimplified == mImpl->mSimplified) return;
  mImpl->mSimplified = pSimplified;
  mImpl->mFaceIndex = -1;
  mImpl->ClearTexts();
  mImpl->CloseFonts();
  mImpl->mWindowStale = true;
  mImpl->mRasterized = false;
}

bool SdlRenderer::IsSimplifiedScript() const { return mImpl->mSimplified; }

void SdlRenderer::SetFontFile(const std::string& pFile) {
  if (pFile == mImpl->mFontFile) return;
  mImpl->mFontFile = pFile;
  mImpl->mFontMissing = false;
  mImpl->mFaceIndex = -1;
  mImpl->ClearTexts();
  mImpl->CloseFonts();
  mImpl->mWindowStale = true;
  mImpl->mRasterized = false;
}

int SdlRenderer::GetWidth() const { return mImpl->mWidth; }
int SdlRenderer::GetHeight() const { return mImpl->mHeight; }
const std::string& SdlRenderer::GetName() const { return mImpl->mName; }
bool SdlRenderer::HasVsync() const { return mImpl->mVsync; }
long SdlRenderer::GetPresentedCount() const { return mImpl->mPresented; }
long SdlRenderer::GetSkippedCount() const { return mImpl->mSkipped; }

std::vector<std::string> SdlRenderer::WrapLines(const std::string& pUtf8, float pPixelSize, float pMaxWidth) {
  TTF_Font* font = mImpl->Font(std::max(1, static_cast<int>(std::lround(pPixelSize))));
  if (!font) return {};
  return LineBreaker::Wrap(font, pUtf8, std::max(0, static_cast<int>(std::floor(pMaxWidth + 0.5f))));
}

int SdlRenderer::GetCachedTextCount() const { return static_cast<int>(mImpl->mTexts.size()); }
int SdlRenderer::GetTextRenderCount() const { return mImpl->mTextRenders; }

}  // namespace platform
