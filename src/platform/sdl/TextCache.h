#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"
#include "platform/Renderer.h"
#include "platform/sdl/FontFace.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// A text rendered into a texture of its own.
struct TextEntry {
  SDL_Texture* mTexture = nullptr;  // with the border
  int mWidth = 0;                   // without the border
  int mHeight = 0;
  // Distance from the top of the texture to the middle of its lines' letters.
  float mMiddle = 0;
  long mLastUsed = 0;
};

// Texts rendered with the font, kept until they go unused for a while, so a frame full of
// texts costs no font work. Time is counted in the renderer's ticks, given with each call.
class TextCache {
 public:
  TextCache(SDL_Renderer* pRenderer, const std::string& pFontFile);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text rendered in pColor's red, green and blue (its alpha is applied when drawing, so
  // fades reuse the texture); null when the font cannot be opened. The lines are broken as the
  // text is laid out on the phone, at pLayoutSize in a box pMaxWidth wide, and rendered at
  // pRasterSize, the size the text is shown at: a window smaller than the phone shows the same
  // lines, sharp.
  TextEntry* Get(const std::string& pUtf8, int pLayoutSize, int pMaxWidth, int pRasterSize, TextAlign pAlign,
                 const Color& pColor, long pTick);
  // Drops the texts unused for more than pKeepTicks.
  void Evict(long pTick, long pKeepTicks);
  // The lines pUtf8 is laid out in at pPixelSize in a box pMaxWidth wide (0: as wide as it takes).
  std::vector<std::string> WrapLines(const std::string& pUtf8, int pPixelSize, int pMaxWidth);

  // Both drop every rendered text.
  void SetSimplifiedScript(bool pSimplified);
  void SetFontFile(const std::string& pFile);
  // Texts come from pFile from now on, a larger cut of the face in use, which draws each
  // character that face has exactly as it did: the texts rendered so far are kept, but for
  // those with a character the face in use lacks. False when one was dropped.
  bool WidenFont(const std::string& pFile);
  bool IsSimplifiedScript() const { return mFont.IsSimplified(); }
  const std::string& GetFontFile() const { return mFont.GetFile(); }
  int GetCount() const { return static_cast<int>(mTexts.size()); }
  int GetRenderCount() const { return mRenders; }

 private:
  void Clear();
  // Renders the lines one under another into one bordered texture, aligned in the block.
  SDL_Texture* RenderBlock(const std::vector<std::string>& pLines, int pRasterSize, TextAlign pAlign,
                           const SDL_Color& pColor, int& pWidth, int& pHeight);

  SDL_Renderer* mRenderer;
  FontFace mFont;
  std::unordered_map<std::string, TextEntry> mTexts;
  int mRenders = 0;
};

}  // namespace platform
