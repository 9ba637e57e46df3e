#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Renderer.h"
#include "platform/sdl/PixelImage.h"

struct SDL_Window;

namespace platform {

// Draws with an SDL renderer, either into a window or into an off-screen surface, with the
// same code: PNG textures with tint and rotation, filled quads, and text in the CJK font of
// the chosen script. Rendered texts are kept for a few seconds, so a frame full of texts
// costs no font work.
//
// BeginFrame, DrawTexture, DrawText and EndFrame record the frame's calls; the frame is drawn
// when its pixels are wanted. In a window that is PresentToWindow, which draws the frame at
// the window's own pixel size (the phone's screen fitted into it, texts rendered at the size
// they are shown at), and only when it differs from the frame the window already shows; where
// the window keeps its pixels, only the rectangles where the two frames differ are drawn.
// Off-screen, and for screenshots of a window, the frame is drawn at the phone's own size when
// its pixels are read (ReadFrame, SaveScreenshot), at most once however often it is read.
// Pictures are decoded when the first frame that shows them is drawn (LoadTexture reads just
// the PNG's size, so an unreadable picture is reported then). The drawing itself is
// FramePainter's, from the PictureCache, the TextCache and the ScaledCopyCache this owns.
class SdlRenderer : public Renderer {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  // A rendered text unused for this many frames is dropped.
  static constexpr int kTextKeepFrames = 180;

  // Draws into a surface of pWidth x pHeight pixels in memory; needs no display.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int pWidth, int pHeight);
  // Draws the frames of a phone of pWidth x pHeight pixels into the window.
  static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* pWindow, int pWidth, int pHeight);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  TextureId LoadTexture(const std::string& pFile, int& pWidth, int& pHeight) override;
  void BeginFrame(const Color& pClear) override;
  void DrawTexture(TextureId pTexture, const ScreenQuad& pQuad, const Color& pTint) override;
  void DrawText(const std::string& pUtf8, float pPixelSize, const Color& pColor, const ScreenQuad& pQuad,
                TextAlign pAlign) override;
  void EndFrame() override;
  bool SaveScreenshot(const std::string& pFile) override;

  // Shows the last finished frame in the window, letterboxed to keep its shape; does nothing
  // and returns false when the window shows that frame already.
  bool PresentToWindow();
  // The window lost or changed its pixels (resized, uncovered): the next PresentToWindow draws.
  void InvalidateWindow();
  // Whether the window's buffer keeps its pixels between shown frames, so that a frame is drawn
  // only where it differs from the one shown (true for the software renderer).
  void SetWindowKeepsPixels(bool pKeeps);
  // The last finished frame drawn as the window shows it, at the window's pixel size.
  bool ReadWindow(PixelImage& pOut);
  // The pixels the window's buffer holds now, as the frames shown so far left them.
  bool ReadShownWindow(PixelImage& pOut);
  // How many window pixels the last shown frame drew: all of them, or those of its changes.
  long GetLastPaintedPixels() const;
  // Turns a point in window coordinates into frame pixels (origin at the top left).
  void WindowToFrame(float pWindowX, float pWindowY, float& pX, float& pY) const;

  // Simplified Chinese glyphs when true, traditional ones otherwise (the default).
  void SetSimplifiedScript(bool pSimplified) override;
  bool IsSimplifiedScript() const;
  // The font collection texts are drawn with; kRegularFont unless set.
  void SetFontFile(const std::string& pFile);
  // The same face with more characters: texts already drawn stay as they are (no frame is
  // drawn again for it), but for those with a character the font in use lacked.
  void WidenFont(const std::string& pFile);

  int GetWidth() const;
  int GetHeight() const;
  // The last finished frame, at the phone's size.
  bool ReadFrame(PixelImage& pOut);
  // The SDL renderer's name ("opengl", "software" …) and whether it waits for the display.
  const std::string& GetName() const;
  bool HasVsync() const;
  // How often PresentToWindow drew and showed a frame, and how often the frame was the same.
  long GetPresentedCount() const;
  long GetSkippedCount() const;
  // The lines DrawText draws pUtf8 in for a box pMaxWidth pixels wide (0: as wide as it takes).
  // Chinese and Japanese break between any two characters, other scripts at spaces, and
  // closing punctuation never starts a line.
  std::vector<std::string> WrapLines(const std::string& pUtf8, float pPixelSize, float pMaxWidth);
  int GetCachedTextCount() const;
  // How many texts were rendered with the font since the renderer was made.
  int GetTextRenderCount() const;

 private:
  struct Impl;
  explicit SdlRenderer(std::unique_ptr<Impl> pImpl);
  std::unique_ptr<Impl> mImpl;
};

}  // namespace platform
