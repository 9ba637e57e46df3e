#pragma once
#include <string>

#include "platform/Color.h"

namespace platform {

using TextureId = int;  // 0 is no texture

enum class TextAlign { kLeft, kCenter, kRight };

// A box on the screen in pixels with the origin at the TOP left (the drawing surface's
// convention), turned by mRotation degrees clockwise on the screen about its centre.
struct ScreenQuad {
  float mCenterX = 0, mCenterY = 0;
  float mWidth = 0, mHeight = 0;
  float mRotation = 0;
};

// What the engine draws with; the desktop and headless backends implement it with the same
// code over a window or an off-screen surface.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Loads a PNG; returns 0 when the file cannot be read as one.
  virtual TextureId LoadTexture(const std::string& pFile, int& pWidth, int& pHeight) = 0;
  virtual void BeginFrame(const Color& pClear) = 0;
  // pTexture 0 fills the quad with the colour.
  virtual void DrawTexture(TextureId pTexture, const ScreenQuad& pQuad, const Color& pTint) = 0;
  // Text wrapped to the quad's width, one line per "\n", vertically centred in the quad.
  virtual void DrawText(const std::string& pUtf8, float pPixelSize, const Color& pColor, const ScreenQuad& pQuad,
                        TextAlign pAlign) = 0;
  virtual void EndFrame() = 0;
  // Writes the last finished frame as a PNG.
  virtual bool SaveScreenshot(const std::string& pFile) = 0;
  // Which forms of the Chinese characters text is drawn in: simplified when true, traditional
  // otherwise. A renderer without a choice of faces ignores it.
  virtual void SetSimplifiedScript(bool pSimplified) {}
};

}  // namespace platform
