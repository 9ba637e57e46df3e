/*
 * Renders each distinct text once into a texture of its own and hands that texture back while
 * text, sizes, alignment and colour stay the same. On a miss, Get breaks the lines at the layout
 * size and RenderBlock draws those lines at the raster size; both take the font from mFont at the
 * size they need. The map's entries own their textures, so whatever erases an entry destroys its
 * texture first, and the SDL renderer must still exist when the cache is destroyed.
 */
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string_view>

#include "platform/Utf.h"
#include "platform/sdl/ColorBytes.h"
#include "platform/sdl/EdgeBleeder.h"
#include "platform/sdl/LineBreaker.h"

namespace platform {

namespace {

constexpr int kPad = EdgeBleeder::kPad;
constexpr int kAnySize = 16;

std::string KeyOf(const std::string& pUtf8, int pLayoutSize, int pMaxWidth, int pRasterSize, TextAlign pAlign,
                  SDL_Color pColor) {
  std::string key = pUtf8;
  // WidenFont reads the text back out of the key up to the first separator, so the text comes
  // first and the numbers after it.
  key += '\x1f';
  // The colour is packed into one number: red 255, green 128, blue 0 gives 16744448. Alpha stays
  // out, so a fading text keeps its key.
  key += std::to_string(pLayoutSize) + ',' + std::to_string(pMaxWidth) + ',' + std::to_string(pRasterSize) + ',' +
         std::to_string(static_cast<int>(pAlign)) + ',' + std::to_string((pColor.r << 16) | (pColor.g << 8) | pColor.b);
  return key;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* pRenderer, const std::string& pFontFile)
    : mRenderer(pRenderer), mFont(pFontFile) {}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
  for (auto& [key, entry] : mTexts) SDL_DestroyTexture(entry.mTexture);
  mTexts.clear();
}

void TextCache::SetSimplifiedScript(bool pSimplified) {
  // The keys name neither script nor font file, so an entry kept here would be handed out with the
  // old glyphs.
  Clear();
  mFont.SetSimplified(pSimplified);
}

void TextCache::SetFontFile(const std::string& pFile) {
  Clear();
  mFont.SetFile(pFile);
}

bool TextCache::WidenFont(const std::string& pFile) {
  // Which characters the face in use has is asked before it closes; any size answers.
  TTF_Font* font = mTexts.empty() ? nullptr : mFont.At(kAnySize);
  bool keptAll = true;
  for (auto it = mTexts.begin(); it != mTexts.end();) {
    const std::string_view text = std::string_view(it->first).substr(0, it->first.find('\x1f'));
    // If the face cannot be opened, its characters cannot be checked, and every text is dropped.
    // With nothing cached the font is not asked for and the result is true.
    bool drawn = font != nullptr;
    for (size_t at = 0; drawn && at < text.size();) {
      char32_t code = 0;
      at += static_cast<size_t>(Utf::DecodeUtf8(text, at, code));
      // Control characters such as a line feed count as present, as they need no glyph.
      drawn = code < U' ' || TTF_GlyphIsProvided32(font, static_cast<Uint32>(code)) != 0;
    }
    if (drawn) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.mTexture);
    it = mTexts.erase(it);
    keptAll = false;
  }
  mFont.SetFile(pFile);
  return keptAll;
}

// Uses the same breaker as Get, so the lines match those drawn for the same size and width. The
// result is empty when the font cannot be opened.
std::vector<std::string> TextCache::WrapLines(const std::string& pUtf8, int pPixelSize, int pMaxWidth) {
  TTF_Font* font = mFont.At(pPixelSize);
  if (!font) return {};
  return LineBreaker::Wrap(font, pUtf8, pMaxWidth);
}

// The returned pointer stays good while other texts are added, as the map does not move its
// entries, but not once the entry is evicted or cleared.
TextEntry* TextCache::Get(const std::string& pUtf8, int pLayoutSize, int pMaxWidth, int pRasterSize,
                          TextAlign pAlign, const Color& pColor, long pTick) {
  // Copying ready-coloured glyphs is several times faster than tinting white ones on every draw.
  SDL_Color color = ColorBytes::Opaque(pColor);
  std::string key = KeyOf(pUtf8, pLayoutSize, pMaxWidth, pRasterSize, pAlign, color);
  auto it = mTexts.find(key);
  if (it != mTexts.end()) {
    it->second.mLastUsed = pTick;
    return &it->second;
  }
  TTF_Font* font = mFont.At(pLayoutSize);
  // A failure is not cached: the next call for this text tries again.
  if (!font) return nullptr;
  std::vector<std::string> lines = LineBreaker::Wrap(font, pUtf8, pMaxWidth);
  TextEntry entry;
  entry.mTexture = RenderBlock(lines, pRasterSize, pAlign, color, entry.mWidth, entry.mHeight);
  if (!entry.mTexture) return nullptr;
  ++mRenders;
  entry.mLastUsed = pTick;
  // The middle is measured at the raster size, like the texture, and from the top of the text
  // without the border. Three lines with a skip of 30, an ascent of 24 and a raster size of 20
  // give 30 + 24 - 7.6 = 46.4.
  font = mFont.At(pRasterSize);
  // Letters sit visually centred about 0.38 em above the baseline (the middle of a CJK
  // character's em box, and close to the middle of Latin capitals).
  entry.mMiddle = static_cast<float>(lines.size() - 1) * static_cast<float>(TTF_FontLineSkip(font)) * 0.5f +
                  static_cast<float>(TTF_FontAscent(font)) - 0.38f * static_cast<float>(pRasterSize);
  return &mTexts.emplace(std::move(key), entry).first->second;
}

SDL_Texture* TextCache::RenderBlock(const std::vector<std::string>& pLines, int pRasterSize, TextAlign pAlign,
                                    const SDL_Color& pColor, int& pWidth, int& pHeight) {
  TTF_Font* font = mFont.At(pRasterSize);
  if (!font) return nullptr;
  int skip = TTF_FontLineSkip(font);
  pWidth = 1;
  std::vector<SDL_Surface*> rendered;
  for (const std::string& line : pLines) {
    // An empty line keeps a null slot, so the lines after it still land in their own rows.
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), pColor);
    if (s) pWidth = std::max(pWidth, s->w);
    rendered.push_back(s);
  }
  pHeight = static_cast<int>(pLines.size() - 1) * skip + TTF_FontHeight(font);
  SDL_Surface* block =
      SDL_CreateRGBSurfaceWithFormat(0, pWidth + 2 * kPad, pHeight + 2 * kPad, 32, SDL_PIXELFORMAT_ARGB8888);
  // The empty pixels take the text's colour at zero alpha: linear scaling mixes neighbouring
  // pixels, and transparent black would darken the letters' edges.
  if (block) SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, pColor.r, pColor.g, pColor.b, 0));
  for (size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i];
    if (!s) continue;
    if (block) {
      int x = pAlign == TextAlign::kLeft ? 0 : pAlign == TextAlign::kRight ? pWidth - s->w : (pWidth - s->w) / 2;
      SDL_Rect at{kPad + x, kPad + static_cast<int>(i) * skip, s->w, s->h};
      // Copy, not blend: blending onto the transparent block would darken the glyph edges.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, block, &at);
    }
    // Freed even when the block could not be made, so a failure leaks no line.
    SDL_FreeSurface(s);
  }
  if (!block) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(mRenderer, block);
  SDL_FreeSurface(block);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void TextCache::Evict(long pTick, long pKeepTicks) {
  for (auto it = mTexts.begin(); it != mTexts.end();) {
    // With 180 ticks to keep, at tick 200 a text last used at tick 20 stays and one from tick 19
    // goes.
    if (pTick - it->second.mLastUsed > pKeepTicks) {
      SDL_DestroyTexture(it->second.mTexture);
      it = mTexts.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
