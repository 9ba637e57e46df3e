#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/Utf.h"

namespace platform {

namespace {

Uint8 ToByte(float pValue) { return static_cast<Uint8>(std::lround(std::clamp(pValue, 0.0f, 1.0f) * 255.0f)); }

// Characters of scripts written without spaces: a line may break before or after any of them.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation, the long-vowel mark and small kana: they belong to the character before them
// and must not begin a line.
bool ClosesUnit(char32_t c) {
  static const std::u32string kClosing = U"，。、！？；：）」』】〉》〕”’…—～%,.!?;:)]}ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々";
  return kClosing.find(c) != std::u32string::npos;
}

// Punctuation that belongs to the character after it and must not end a line.
bool OpensUnit(char32_t c) {
  static const std::u32string kOpening = U"（「『【〈《〔“‘([{";
  return kOpening.find(c) != std::u32string::npos;
}

// Punctuation that ends a clause: a break after it never cuts a word in two.
bool EndsClause(const std::string& pUnit) {
  static const std::u32string kClauseEnds = U"，。、！？；：,.!?;:";
  char32_t last = 0;
  for (size_t i = 0; i < pUnit.size();) i += static_cast<size_t>(Utf::DecodeUtf8(pUnit, i, last));
  return kClauseEnds.find(last) != std::u32string::npos;
}

// Pictures and texts are kept with a transparent border of kPad pixels: a rotated picture is
// drawn with its border, so that filtering blends its outline smoothly into the background
// instead of cutting it off at the texture's edge. The border is wide enough to stay more than
// a pixel wide when a picture is drawn at a quarter of its size.
constexpr int kPad = 4;

struct Picture {
  SDL_Texture* mTexture = nullptr;
  int mWidth = 0;  // without the border
  int mHeight = 0;
  bool mOpaque = false;  // no transparent pixel: drawn without blending when untinted in alpha
  std::string mFile;     // decoded on first use when mTexture is null
  bool mFailed = false;  // the file could not be decoded
};

struct TextEntry {
  SDL_Texture* mTexture = nullptr;  // with the border
  int mWidth = 0;                   // without the border
  int mHeight = 0;
  // Distance from the top of the texture to the middle of its lines' letters.
  float mMiddle = 0;
  long mLastUsed = 0;
};

// One drawing call of a recorded frame, with the arguments it was made with.
struct DrawCall {
  bool mIsText = false;
  TextureId mTexture = 0;
  bool mScaledCopy = false;  // drawn from a copy scaled to the quad's size
  ScreenQuad mQuad;
  Color mColor;
  std::string mText;
  int mSize = 0;
  int mMaxWidth = 0;
  TextAlign mAlign = TextAlign::kLeft;
};

}  // namespace

struct SdlRenderer::Impl {
  SDL_Renderer* mRenderer = nullptr;
  SDL_Window* mWindow = nullptr;
  SDL_Surface* mSurface = nullptr;  // the off-screen frame
  SDL_Texture* mTarget = nullptr;   // the frame a window renderer draws into
  // The frame at half, quarter … size, for showing it in a window much smaller than the phone.
  std::vector<SDL_Texture*> mHalves;
  int mWidth = 0;
  int mHeight = 0;
  bool mInFrame = false;
  long mFrame = 0;
  // Off-screen frames are recorded and drawn into the surface only when their pixels are read.
  bool mDeferred = false;
  Color mClear;
  std::vector<DrawCall> mCalls;
  bool mRasterized = true;  // the surface shows the last finished frame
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
  // A software renderer scales a picture again on every draw; a picture drawn at the same size
  // on two frames running is kept scaled to it instead, by (texture, width, height). Sizes
  // seen once (a picture being tweened) are only remembered, without a copy.
  bool mSoftware = false;
  struct Scaled {
    SDL_Texture* mTexture = nullptr;  // none yet while the size was seen on one frame only
    long mLastUsed = -2;              // never the frame before the first
  };
  // Which quads are drawn from a scaled copy is settled when they are drawn (or recorded), so
  // a recorded frame is rasterized exactly as it would have been drawn at once.
  std::map<std::tuple<TextureId, int, int>, Scaled> mScaled;

  ~Impl() {
    ClearTexts();
    CloseFonts();
    for (Picture& p : mTextures) {
      if (p.mTexture) SDL_DestroyTexture(p.mTexture);
    }
    for (auto& [key, scaled] : mScaled) {
      if (scaled.mTexture) SDL_DestroyTexture(scaled.mTexture);
    }
    for (SDL_Texture* t : mHalves) SDL_DestroyTexture(t);
    if (mTarget) SDL_DestroyTexture(mTarget);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
    TTF_Quit();
  }

  bool WantsScaledCopy(TextureId pId, int pWidth, int pHeight) {
    Scaled& entry = mScaled[std::make_tuple(pId, pWidth, pHeight)];
    bool wanted = entry.mTexture || entry.mLastUsed == mFrame - 1;
    entry.mLastUsed = mFrame;
    return wanted;
  }

  SDL_Texture* ScaledCopy(TextureId pId, const Picture& pPicture, int pWidth, int pHeight) {
    Scaled& entry = mScaled[std::make_tuple(pId, pWidth, pHeight)];
    if (entry.mTexture) return entry.mTexture;
    SDL_Texture* scaled =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pWidth, pHeight);
    if (!scaled) return nullptr;
    SDL_Texture* drawingInto = SDL_GetRenderTarget(mRenderer);
    SDL_SetRenderTarget(mRenderer, scaled);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
    SDL_RenderClear(mRenderer);
    SDL_SetTextureBlendMode(pPicture.mTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(pPicture.mTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pPicture.mTexture, 255);
    SDL_Rect inner{kPad, kPad, pPicture.mWidth, pPicture.mHeight};
    SDL_RenderCopy(mRenderer, pPicture.mTexture, &inner, nullptr);
    SDL_SetTextureBlendMode(pPicture.mTexture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(mRenderer, drawingInto);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    entry = {scaled, mFrame};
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

  int Measure(TTF_Font* pFont, const std::string& pText) {
    int w = 0, h = 0;
    if (pText.empty() || TTF_SizeUTF8(pFont, pText.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  std::vector<std::string> Wrap(TTF_Font* pFont, const std::string& pText, int pMaxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
      size_t end = pText.find('\n', start);
      std::string paragraph = pText.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
      WrapParagraph(pFont, paragraph, pMaxWidth, lines);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }

  void WrapParagraph(TTF_Font* pFont, const std::string& pText, int pMaxWidth, std::vector<std::string>& pLines) {
    if (pMaxWidth <= 0 || Measure(pFont, pText) <= pMaxWidth) {
      pLines.push_back(pText);
      return;
    }
    // Units that stay on one line, each remembering whether a space stood before it.
    struct Unit {
      std::string mText;
      bool mSpaceBefore = false;
    };
    std::vector<Unit> units;
    bool space = false;
    bool glueNext = false;  // the last unit ends with an opening bracket
    bool inWord = false;    // the last unit is a word still growing
    for (size_t i = 0; i < pText.size();) {
      char32_t c = 0;
      int length = Utf::DecodeUtf8(pText, i, c);
      std::string ch = pText.substr(i, static_cast<size_t>(length));
      i += static_cast<size_t>(length);
      if (c == U' ' || c == U'\t') {
        space = true;
        inWord = false;
        glueNext = false;
        continue;
      }
      bool anywhere = BreaksAnywhere(c);
      bool joins = !units.empty() && !space && (glueNext || ClosesUnit(c) || (inWord && !anywhere));
      if (joins) {
        units.back().mText += ch;
      } else {
        units.push_back({ch, space && !units.empty()});
      }
      glueNext = OpensUnit(c);
      inWord = !anywhere;
      space = false;
    }

    auto join = [&](size_t pFrom, size_t pTo) {
      std::string text;
      for (size_t k = pFrom; k < pTo; ++k) text += (k > pFrom && units[k].mSpaceBefore ? " " : "") + units[k].mText;
      return text;
    };
    // A line that must break prefers the end of its last clause when that leaves at least 40 %
    // of a line: Chinese runs on without spaces, and a clause end never cuts a word in two.
    std::string line;
    size_t lineStart = 0;  // the line holds the units [lineStart, u]
    size_t clauseEnd = 0;  // the units [lineStart, clauseEnd) end with a clause, when larger
    for (size_t u = 0; u < units.size(); ++u) {
      const Unit& unit = units[u];
      std::string candidate = line.empty() ? unit.mText : line + (unit.mSpaceBefore ? " " : "") + unit.mText;
      if (line.empty() || Measure(pFont, candidate) <= pMaxWidth) {
        line = std::move(candidate);
      } else if (std::string head = join(lineStart, clauseEnd);
                 clauseEnd > lineStart && Measure(pFont, head) * 5 >= pMaxWidth * 2) {
        pLines.push_back(head);
        lineStart = clauseEnd;
        line = join(lineStart, u + 1);
      } else {
        pLines.push_back(line);
        line = unit.mText;
        lineStart = u;
      }
      if (EndsClause(unit.mText)) clauseEnd = u + 1;
      // A word wider than the box is cut between characters.
      while (Measure(pFont, line) > pMaxWidth) {
        std::string head;
        size_t at = 0;
        while (at < line.size()) {
          char32_t c = 0;
          int length = Utf::DecodeUtf8(line, at, c);
          std::string next = line.substr(0, at + static_cast<size_t>(length));
          if (!head.empty() && Measure(pFont, next) > pMaxWidth) break;
          head = std::move(next);
          at += static_cast<size_t>(length);
        }
        if (at >= line.size()) break;
        pLines.push_back(head);
        line = line.substr(at);
        lineStart = units.size();  // the line now starts inside a word: no clause to go back to
      }
    }
    if (!line.empty() || units.empty()) pLines.push_back(line);
  }

  // Renders the text in its colour: copying ready-coloured glyphs is several times faster than
  // tinting white ones on every draw. Alpha is applied when drawing, so fades reuse the texture.
  TextEntry* Text(const std::string& pUtf8, int pPixelSize, int pMaxWidth, TextAlign pAlign, SDL_Color pColor) {
    std::string key = pUtf8;
    key += '\x1f';
    key += std::to_string(pPixelSize) + ',' + std::to_string(pMaxWidth) + ',' +
           std::to_string(static_cast<int>(pAlign)) + ',' +
           std::to_string((pColor.r << 16) | (pColor.g << 8) | pColor.b);
    auto it = mTexts.find(key);
    if (it != mTexts.end()) {
      it->second.mLastUsed = mFrame;
      return &it->second;
    }
    TTF_Font* font = Font(pPixelSize);
    if (!font) return nullptr;
    std::vector<std::string> lines = Wrap(font, pUtf8, pMaxWidth);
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
    TextEntry entry{texture, blockWidth, blockHeight, 0, mFrame};
    // Letters sit visually centred about 0.38 em above the baseline (the middle of a CJK
    // character's em box, and close to the middle of Latin capitals).
    entry.mMiddle = static_cast<float>(lines.size() - 1) * static_cast<float>(skip) * 0.5f +
                    static_cast<float>(TTF_FontAscent(font)) - 0.38f * static_cast<float>(pPixelSize);
    return &mTexts.emplace(std::move(key), entry).first->second;
  }

  void EvictTexts() {
    for (auto it = mScaled.begin(); it != mScaled.end();) {
      if (mFrame - it->second.mLastUsed > kTextKeepFrames) {
        if (it->second.mTexture) SDL_DestroyTexture(it->second.mTexture);
        it = mScaled.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = mTexts.begin(); it != mTexts.end();) {
      if (mFrame - it->second.mLastUsed > kTextKeepFrames) {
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

  // Decodes a PNG into a bordered, edge-bled texture.
  bool Decode(const std::string& pFile, Picture& pOut);
  // The picture of pTexture, decoded if it was not yet; null when it cannot be.
  const Picture* Decoded(TextureId pTexture);
  void Clear(const Color& pColor);
  void PaintTexture(TextureId pTexture, const ScreenQuad& pQuad, const Color& pTint, bool pScaledCopy);
  void PaintText(const std::string& pUtf8, int pSize, int pMaxWidth, const Color& pColor, const ScreenQuad& pQuad,
                 TextAlign pAlign);
  void Rasterize();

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
  impl->mDeferred = true;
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
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  impl->mRenderer = SDL_CreateRenderer(pWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!impl->mRenderer) impl->mRenderer = SDL_CreateRenderer(pWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->mRenderer) {
    Log::Error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RenderSetLogicalSize(impl->mRenderer, pWidth, pHeight);
  // The frame is drawn into a texture first: it survives presenting, for screenshots, and is
  // scaled into the window in one step.
  impl->mTarget =
      SDL_CreateTexture(impl->mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pWidth, pHeight);
  if (!impl->mTarget) {
    Log::Error(std::string("cannot make the frame texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(impl->mTarget, SDL_ScaleModeLinear);
  SDL_SetRenderTarget(impl->mRenderer, impl->mTarget);
  SDL_SetRenderDrawColor(impl->mRenderer, 0, 0, 0, 255);
  SDL_RenderClear(impl->mRenderer);
  SDL_SetRenderTarget(impl->mRenderer, nullptr);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl->mRenderer, &info) == 0) {
    Log::Info(std::string("renderer: ") + info.name);
    impl->mSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

bool SdlRenderer::Impl::Decode(const std::string& pFile, Picture& pOut) {
  SDL_Surface* loaded = IMG_Load(pFile.c_str());
  if (!loaded) {
    Log::Error("cannot load the picture " + pFile + ": " + IMG_GetError());
    return false;
  }
  int w = loaded->w + 2 * kPad, h = loaded->h + 2 * kPad;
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
    SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
    SDL_Rect at{kPad, kPad, loaded->w, loaded->h};
    copied = SDL_BlitSurface(loaded, nullptr, surface, &at) == 0;
  }
  SDL_FreeSurface(loaded);
  if (!copied) {
    Log::Error("cannot load the picture " + pFile + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    if (texture) SDL_DestroyTexture(texture);
    return false;
  }
  SDL_LockSurface(surface);
  bool opaque = true;
  for (int y = kPad; y < h - kPad && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = kPad; x < w - kPad; ++x) {
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
    }
  }
  Impl::BleedEdges(surface, opaque);
  SDL_UnlockSurface(surface);
  if (texture) {
    SDL_UnlockTexture(texture);
  } else {
    texture = SDL_CreateTextureFromSurface(mRenderer, surface);
  }
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error("cannot make a texture of " + pFile + ": " + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  pOut.mTexture = texture;
  pOut.mWidth = w - 2 * kPad;
  pOut.mHeight = h - 2 * kPad;
  pOut.mOpaque = opaque;
  return true;
}

namespace {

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

}  // namespace

const Picture* SdlRenderer::Impl::Decoded(TextureId pTexture) {
  Picture& picture = mTextures[static_cast<size_t>(pTexture - 1)];
  if (!picture.mTexture && !picture.mFailed) {
    int width = picture.mWidth, height = picture.mHeight;
    picture.mFailed = !Decode(picture.mFile, picture) || picture.mWidth != width || picture.mHeight != height;
  }
  return picture.mFailed ? nullptr : &picture;
}

TextureId SdlRenderer::LoadTexture(const std::string& pFile, int& pWidth, int& pHeight) {
  Picture picture;
  if (mImpl->mDeferred) {
    // Off-screen, a picture is decoded when a frame that shows it is first drawn: start-up
    // and frames nobody reads need no pixels.
    if (!ReadPngSize(pFile, picture.mWidth, picture.mHeight)) {
      Log::Error("cannot load the picture " + pFile + ": not a readable PNG");
      return 0;
    }
    picture.mFile = pFile;
  } else if (!mImpl->Decode(pFile, picture)) {
    return 0;
  }
  pWidth = picture.mWidth;
  pHeight = picture.mHeight;
  mImpl->mTextures.push_back(std::move(picture));
  return static_cast<TextureId>(mImpl->mTextures.size());
}

void SdlRenderer::Impl::Clear(const Color& pColor) {
  SDL_SetRenderDrawColor(mRenderer, ToByte(pColor.r), ToByte(pColor.g), ToByte(pColor.b), ToByte(pColor.a));
  SDL_RenderClear(mRenderer);
}

void SdlRenderer::Impl::PaintTexture(TextureId pTexture, const ScreenQuad& pQuad, const Color& pTint,
                                     bool pScaledCopy) {
  SDL_Renderer* r = mRenderer;
  float w = std::fabs(pQuad.mWidth), h = std::fabs(pQuad.mHeight);
  SDL_FRect dst{pQuad.mCenterX - w * 0.5f, pQuad.mCenterY - h * 0.5f, w, h};
  bool rotated = std::fmod(pQuad.mRotation, 360.0f) != 0.0f;
  if (pTexture <= 0 || pTexture > static_cast<TextureId>(mTextures.size())) {
    if (rotated) {
      FillRotated(pQuad, pTint);
      return;
    }
    // An opaque fill is a plain copy, much faster than blending in a software renderer.
    SDL_SetRenderDrawBlendMode(r, pTint.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, ToByte(pTint.r), ToByte(pTint.g), ToByte(pTint.b), ToByte(pTint.a));
    SDL_RenderFillRectF(r, &dst);
    return;
  }
  const Picture* decoded = Decoded(pTexture);
  if (!decoded) return;
  const Picture& picture = *decoded;
  SDL_Texture* texture = picture.mTexture;
  if (pScaledCopy) {
    int dw = static_cast<int>(std::lround(w)), dh = static_cast<int>(std::lround(h));
    if (SDL_Texture* scaled = ScaledCopy(pTexture, picture, dw, dh)) {
      SDL_SetTextureColorMod(scaled, ToByte(pTint.r), ToByte(pTint.g), ToByte(pTint.b));
      SDL_SetTextureAlphaMod(scaled, ToByte(pTint.a));
      SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), dw, dh};
      // Copying is several times faster than blending, and the same for opaque pixels.
      bool copy = picture.mOpaque && pTint.a >= 1.0f;
      SDL_SetTextureBlendMode(scaled, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      if (pQuad.mWidth < 0 || pQuad.mHeight < 0) {
        auto mirror = static_cast<SDL_RendererFlip>((pQuad.mWidth < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (pQuad.mHeight < 0 ? SDL_FLIP_VERTICAL : 0));
        SDL_RenderCopyEx(r, scaled, nullptr, &at, 0, nullptr, mirror);
      } else {
        SDL_RenderCopy(r, scaled, nullptr, &at);
      }
      return;
    }
  }
  SDL_SetTextureColorMod(texture, ToByte(pTint.r), ToByte(pTint.g), ToByte(pTint.b));
  SDL_SetTextureAlphaMod(texture, ToByte(pTint.a));
  auto flip = static_cast<SDL_RendererFlip>((pQuad.mWidth < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                            (pQuad.mHeight < 0 ? SDL_FLIP_VERTICAL : 0));
  if (!rotated) {
    SDL_Rect inner{kPad, kPad, picture.mWidth, picture.mHeight};
    SDL_RenderCopyExF(r, texture, &inner, &dst, 0, nullptr, flip);
    return;
  }
  // The border, scaled like the picture, frames the quad.
  float padX = w * kPad / static_cast<float>(picture.mWidth), padY = h * kPad / static_cast<float>(picture.mHeight);
  SDL_FRect framed{dst.x - padX, dst.y - padY, dst.w + 2 * padX, dst.h + 2 * padY};
  SDL_RenderCopyExF(r, texture, nullptr, &framed, pQuad.mRotation, nullptr, flip);
}

void SdlRenderer::Impl::PaintText(const std::string& pUtf8, int pSize, int pMaxWidth, const Color& pColor,
                                  const ScreenQuad& pQuad, TextAlign pAlign) {
  TextEntry* text = Text(pUtf8, pSize, pMaxWidth, pAlign, {ToByte(pColor.r), ToByte(pColor.g), ToByte(pColor.b), 255});
  if (!text) return;
  float w = std::fabs(pQuad.mWidth);
  float left = pQuad.mCenterX - w * 0.5f;
  float x = pAlign == TextAlign::kLeft    ? left
            : pAlign == TextAlign::kRight ? left + w - static_cast<float>(text->mWidth)
                                          : pQuad.mCenterX - static_cast<float>(text->mWidth) * 0.5f;
  float y = pQuad.mCenterY - text->mMiddle;
  SDL_SetTextureAlphaMod(text->mTexture, ToByte(pColor.a));
  bool rotated = std::fmod(pQuad.mRotation, 360.0f) != 0.0f;
  if (!rotated) {
    // Whole pixels keep unscaled glyphs sharp.
    SDL_FRect dst{std::round(x) - kPad, std::round(y) - kPad, static_cast<float>(text->mWidth + 2 * kPad),
                  static_cast<float>(text->mHeight + 2 * kPad)};
    SDL_RenderCopyF(mRenderer, text->mTexture, nullptr, &dst);
    return;
  }
  SDL_FRect dst{x - kPad, y - kPad, static_cast<float>(text->mWidth + 2 * kPad),
                static_cast<float>(text->mHeight + 2 * kPad)};
  SDL_FPoint pivot{pQuad.mCenterX - dst.x, pQuad.mCenterY - dst.y};
  SDL_RenderCopyExF(mRenderer, text->mTexture, nullptr, &dst, pQuad.mRotation, &pivot, SDL_FLIP_NONE);
}

void SdlRenderer::Impl::Rasterize() {
  if (mRasterized) return;
  Clear(mClear);
  for (const DrawCall& call : mCalls) {
    if (call.mIsText) {
      PaintText(call.mText, call.mSize, call.mMaxWidth, call.mColor, call.mQuad, call.mAlign);
    } else {
      PaintTexture(call.mTexture, call.mQuad, call.mColor, call.mScaledCopy);
    }
  }
  SDL_RenderFlush(mRenderer);
  mRasterized = true;
}

void SdlRenderer::BeginFrame(const Color& pClear) {
  ++mImpl->mFrame;
  mImpl->mInFrame = true;
  if (mImpl->mDeferred) {
    mImpl->mClear = pClear;
    mImpl->mCalls.clear();
    mImpl->mRasterized = false;
    return;
  }
  if (mImpl->mTarget) SDL_SetRenderTarget(mImpl->mRenderer, mImpl->mTarget);
  mImpl->Clear(pClear);
}

void SdlRenderer::DrawTexture(TextureId pTexture, const ScreenQuad& pQuad, const Color& pTint) {
  if (pTint.a <= 0 || pQuad.mWidth == 0 || pQuad.mHeight == 0) return;
  bool rotated = std::fmod(pQuad.mRotation, 360.0f) != 0.0f;
  bool picture = pTexture > 0 && pTexture <= static_cast<TextureId>(mImpl->mTextures.size());
  bool scaledCopy = false;
  if (picture && !rotated && mImpl->mSoftware) {
    // A software renderer scales again on every draw; see Scaled.
    const Picture& p = mImpl->mTextures[static_cast<size_t>(pTexture - 1)];
    int dw = static_cast<int>(std::lround(std::fabs(pQuad.mWidth)));
    int dh = static_cast<int>(std::lround(std::fabs(pQuad.mHeight)));
    if (dw <= 0 || dh <= 0) return;
    scaledCopy = (dw != p.mWidth || dh != p.mHeight) && mImpl->WantsScaledCopy(pTexture, dw, dh);
  }
  if (!mImpl->mDeferred) {
    mImpl->PaintTexture(pTexture, pQuad, pTint, scaledCopy);
    return;
  }
  DrawCall& call = mImpl->mCalls.emplace_back();
  call.mTexture = pTexture;
  call.mScaledCopy = scaledCopy;
  call.mQuad = pQuad;
  call.mColor = pTint;
}

void SdlRenderer::DrawText(const std::string& pUtf8, float pPixelSize, const Color& pColor, const ScreenQuad& pQuad,
                           TextAlign pAlign) {
  int size = static_cast<int>(std::lround(pPixelSize));
  if (pUtf8.empty() || size < 1 || pColor.a <= 0) return;
  int maxWidth = std::max(0, static_cast<int>(std::floor(std::fabs(pQuad.mWidth) + 0.5f)));
  if (!mImpl->mDeferred) {
    mImpl->PaintText(pUtf8, size, maxWidth, pColor, pQuad, pAlign);
    return;
  }
  // The text is rendered (or found rendered) now, so that the font work and the text cache
  // behave as when drawing at once; only the copy into the frame waits.
  if (!mImpl->Text(pUtf8, size, maxWidth, pAlign, {ToByte(pColor.r), ToByte(pColor.g), ToByte(pColor.b), 255})) {
    return;
  }
  DrawCall& call = mImpl->mCalls.emplace_back();
  call.mIsText = true;
  call.mText = pUtf8;
  call.mSize = size;
  call.mMaxWidth = maxWidth;
  call.mAlign = pAlign;
  call.mQuad = pQuad;
  call.mColor = pColor;
}

void SdlRenderer::EndFrame() {
  if (!mImpl->mDeferred) {
    SDL_RenderFlush(mImpl->mRenderer);
    if (mImpl->mTarget) SDL_SetRenderTarget(mImpl->mRenderer, nullptr);
  }
  mImpl->mInFrame = false;
  if (mImpl->mFrame % 30 == 0) mImpl->EvictTexts();
}

bool SdlRenderer::ReadFrame(PixelImage& pOut) {
  if (mImpl->mInFrame) {
    Log::Error("the frame cannot be read while it is being drawn");
    return false;
  }
  pOut.mWidth = mImpl->mWidth;
  pOut.mHeight = mImpl->mHeight;
  pOut.mPixels.assign(static_cast<size_t>(mImpl->mWidth) * static_cast<size_t>(mImpl->mHeight), 0);
  mImpl->Rasterize();
  if (mImpl->mTarget) SDL_SetRenderTarget(mImpl->mRenderer, mImpl->mTarget);
  int result =
      SDL_RenderReadPixels(mImpl->mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pOut.mPixels.data(), mImpl->mWidth * 4);
  if (mImpl->mTarget) SDL_SetRenderTarget(mImpl->mRenderer, nullptr);
  if (result != 0) {
    Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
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
  bool saved = surface && IMG_SavePNG(surface, pFile.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) Log::Error("cannot write the screenshot " + pFile + ": " + IMG_GetError());
  return saved;
}

void SdlRenderer::PresentToWindow() {
  if (!mImpl->mWindow) return;
  SDL_Renderer* r = mImpl->mRenderer;
  // Linear filtering reads only the four nearest pixels, so a frame shrunk to less than half
  // would drop thin strokes; it is halved first (each halving averages 2 x 2 pixels).
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(r, &outputWidth, &outputHeight);
  float scale = std::min(static_cast<float>(outputWidth) / static_cast<float>(mImpl->mWidth),
                         static_cast<float>(outputHeight) / static_cast<float>(mImpl->mHeight));
  SDL_Texture* shown = mImpl->mTarget;
  int width = mImpl->mWidth, height = mImpl->mHeight;
  for (size_t i = 0; scale < 0.5f && width >= 2 && height >= 2; ++i, scale *= 2) {
    width /= 2;
    height /= 2;
    if (i == mImpl->mHalves.size()) {
      SDL_Texture* half = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
      if (!half) break;
      SDL_SetTextureScaleMode(half, SDL_ScaleModeLinear);
      mImpl->mHalves.push_back(half);
    }
    SDL_SetRenderTarget(r, mImpl->mHalves[i]);
    SDL_RenderCopy(r, shown, nullptr, nullptr);
    shown = mImpl->mHalves[i];
  }
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, shown, nullptr, nullptr);
  SDL_RenderPresent(r);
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
}

bool SdlRenderer::IsSimplifiedScript() const { return mImpl->mSimplified; }

void SdlRenderer::SetFontFile(const std::string& pFile) {
  if (pFile == mImpl->mFontFile) return;
  mImpl->mFontFile = pFile;
  mImpl->mFontMissing = false;
  mImpl->mFaceIndex = -1;
  mImpl->ClearTexts();
  mImpl->CloseFonts();
}

int SdlRenderer::GetWidth() const { return mImpl->mWidth; }
int SdlRenderer::GetHeight() const { return mImpl->mHeight; }

std::vector<std::string> SdlRenderer::WrapLines(const std::string& pUtf8, float pPixelSize, float pMaxWidth) {
  TTF_Font* font = mImpl->Font(std::max(1, static_cast<int>(std::lround(pPixelSize))));
  if (!font) return {};
  return mImpl->Wrap(font, pUtf8, std::max(0, static_cast<int>(std::floor(pMaxWidth + 0.5f))));
}

int SdlRenderer::GetCachedTextCount() const { return static_cast<int>(mImpl->mTexts.size()); }
int SdlRenderer::GetTextRenderCount() const { return mImpl->mTextRenders; }

}  // namespace platform
