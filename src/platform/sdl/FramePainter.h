#pragma once
#include <SDL.h>

#include <vector>

#include "platform/Color.h"
#include "platform/DrawList.h"
#include "platform/Renderer.h"
#include "platform/sdl/FrameMapping.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class PictureCache;
class ScaledCopyCache;
class TextCache;
struct Picture;
struct PictureLevel;

// Replays a recorded frame's calls into the SDL renderer's current target: pictures with tint,
// mirroring and rotation, filled quads, and texts from the text cache.
class FramePainter {
 public:
  // pSoftware: pRenderer is SDL's software renderer, whose costs the painter works around.
  FramePainter(SDL_Renderer* pRenderer, bool pSoftware, PictureCache& pPictures, TextCache& pTexts,
               ScaledCopyCache& pScaled);

  // Draws pFrame into a target of pTargetWidth x pTargetHeight pixels that shows a phone of
  // pPhoneWidth x pPhoneHeight mapped by pMapping; the rest of the target shows the frame's
  // background extended, or black when the frame has none. Scaled
  // copies (pScaledCopies) pay off only for frames drawn again and again, as a window's are.
  void Paint(const DrawList& pFrame, const FrameMapping& pMapping, int pPhoneWidth, int pPhoneHeight,
             int pTargetWidth, int pTargetHeight, bool pScaledCopies, long pTick);
  // Draws pFrame only inside pAreas (target pixels) of a target that holds the frame drawn
  // before, which differs from pFrame nowhere else; the rest of the target is left as it is.
  void PaintAreas(const DrawList& pFrame, const FrameMapping& pMapping, int pPhoneWidth, int pPhoneHeight,
                  const std::vector<SDL_Rect>& pAreas, long pTick);
  // The target pixels a call of a frame drawn with pMapping can touch.
  SDL_Rect Bounds(const DrawCall& pCall, const FrameMapping& pMapping, long pTick);
  // Whether two calls draw the same pixels with pMapping: equal calls, or, where pictures are
  // drawn on whole target pixels, the same picture drawn alike over the same pixels.
  bool SameOnScreen(const DrawCall& pA, const DrawCall& pB, const FrameMapping& pMapping) const;

 private:
  void PaintCalls(const DrawList& pFrame, const FrameMapping& pMapping, bool pScaledCopies);
  static SDL_Rect ScreenRect(const FrameMapping& pMapping, int pPhoneWidth, int pPhoneHeight);
  void Clear(const DrawList& pFrame, const FrameMapping& pMapping, int pPhoneWidth, int pPhoneHeight,
             int pTargetWidth, int pTargetHeight, bool& pLetterboxed);
  void PaintBands(const DrawList& pFrame, const FrameMapping& pMapping, int pPhoneWidth, int pPhoneHeight,
                  int pTargetWidth, int pTargetHeight);
  bool IsPlainFill(const DrawCall& pCall);
  void FillQuad(const ScreenQuad& pQuad, const Color& pColor);
  // A rotated solid quad with edges blended over one pixel, so that they are smooth even where
  // the renderer does no anti-aliasing.
  void FillRotated(const ScreenQuad& pQuad, const Color& pColor);
  void PaintTexture(const DrawCall& pCall, const FrameMapping& pMapping, bool pScaledCopies);
  // Draws an unturned, unmirrored picture from its kept scaled copy; false when there is none
  // to draw from, and the picture is drawn the ordinary way.
  bool PaintScaledCopy(TextureId pId, const Picture& pPicture, const PictureLevel& pLevel, const SDL_FRect& pDst,
                       const Color& pTint);
  void PaintUnrotated(const PictureLevel& pLevel, const ScreenQuad& pQuad, SDL_FRect pDst);
  // The whole target pixels an unturned picture covers where the GPU draws it (the software
  // renderer's scaled copies land on the same).
  static SDL_FRect OnWholePixels(const SDL_FRect& pDst);
  void PaintText(const DrawCall& pCall, const FrameMapping& pMapping);

  SDL_Renderer* mRenderer;
  bool mSoftware;
  PictureCache& mPictures;
  TextCache& mTexts;
  ScaledCopyCache& mScaled;
  long mTick = 0;                 // of the frame being painted
  std::vector<SDL_Rect> mBounds;  // of the calls of the frame painted in areas
};

}  // namespace platform
