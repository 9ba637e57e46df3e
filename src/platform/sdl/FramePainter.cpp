#include "platform/sdl/FramePainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/ColorBytes.h"
#include "platform/sdl/EdgeBleeder.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/ScaledCopyCache.h"
#include "platform/sdl/TextCache.h"

namespace platform {

namespace {

constexpr int kPad = EdgeBleeder::kPad;

Uint8 ToByte(float pValue) { return ColorBytes::Of(pValue); }

// Whole turns count as unrotated: 720 leaves 0, while 450 leaves 90.
bool IsRotated(const ScreenQuad& pQuad) { return std::fmod(pQuad.mRotation, 360.0f) != 0.0f; }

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
  // Rounding outwards keeps partly shown source pixels, so the span may reach past the surface by
  // less than one source pixel at each end, and the scale stays exact. For 100 source pixels drawn
  // over [-50, 150) on a surface of 120, perPixel is 2: unmirrored, low 50 and high 170 give
  // pixels 25 to 85; mirrored, low 30 and high 150 give 15 to 75. Both are drawn from 0 with
  // length 120.
  pFrom = std::clamp(static_cast<int>(std::floor(low / perPixel)), 0, pSource);
  pTo = std::clamp(static_cast<int>(std::ceil(high / perPixel)), pFrom, pSource);
  if (pTo == pFrom) return false;
  float newStart = pMirrored ? end - static_cast<float>(pTo) * perPixel : pStart + static_cast<float>(pFrom) * perPixel;
  pLength = static_cast<float>(pTo - pFrom) * perPixel;
  pStart = newStart;
  return true;
}

}  // namespace

FramePainter::FramePainter(SDL_Renderer* pRenderer, bool pSoftware, PictureCache& pPictures, TextCache& pTexts,
                           ScaledCopyCache& pScaled)
    : mRenderer(pRenderer), mSoftware(pSoftware), mPictures(pPictures), mTexts(pTexts), mScaled(pScaled) {}

void FramePainter::Paint(const DrawList& pFrame, const FrameMapping& pMapping, int pPhoneWidth, int pPhoneHeight,
                         int pTargetWidth, int pTargetHeight, bool pScaledCopies, long pTick) {
  mTick = pTick;
  bool letterboxed = false;
  Clear(pFrame, pMapping, pPhoneWidth, pPhoneHeight, pTargetWidth, pTargetHeight, letterboxed);
  PaintCalls(pFrame, pMapping, pScaledCopies);
  if (letterboxed) SDL_RenderSetClipRect(mRenderer, nullptr);
  SDL_RenderFlush(mRenderer);
}

void FramePainter::PaintAreas(const DrawList& pFrame, const FrameMapping& pMapping, int pPhoneWidth, int pPhoneHeight,
                              const std::vector<SDL_Rect>& pAreas, long pTick) {
  mTick = pTick;
  const SDL_Rect screen = ScreenRect(pMapping, pPhoneWidth, pPhoneHeight);
  const Color& clear = pFrame.GetClear();
  const std::vector<DrawCall>& calls = pFrame.GetCalls();
  mBounds.clear();
  for (const DrawCall& call : calls) mBounds.push_back(Bounds(call, pMapping, pTick));
  for (const SDL_Rect& area : pAreas) {
    SDL_Rect clip;
    if (!SDL_IntersectRect(&area, &screen, &clip)) continue;
    // Every call that reaches the area is replayed and the renderer keeps to the clip: the
    // pixels inside come out as a whole frame's would.
    SDL_RenderSetClipRect(mRenderer, &clip);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderFillRect(mRenderer, &clip);
    for (size_t i = 0; i < calls.size(); ++i) {
      if (!SDL_HasIntersection(&mBounds[i], &clip)) continue;
      if (calls[i].mIsText) {
        PaintText(calls[i], pMapping);
      } else {
        PaintTexture(calls[i], pMapping, true);
      }
    }
  }
  SDL_RenderSetClipRect(mRenderer, nullptr);
  SDL_RenderFlush(mRenderer);
}

void FramePainter::PaintCalls(const DrawList& pFrame, const FrameMapping& pMapping, bool pScaledCopies) {
  for (const DrawCall& call : pFrame.GetCalls()) {
    if (call.mIsText) {
      PaintText(call, pMapping);
    } else {
      PaintTexture(call, pMapping, pScaledCopies);
    }
  }
}

SDL_Rect FramePainter::ScreenRect(const FrameMapping& pMapping, int pPhoneWidth, int pPhoneHeight) {
  return {static_cast<int>(pMapping.mX), static_cast<int>(pMapping.mY),
          static_cast<int>(std::lround(static_cast<float>(pPhoneWidth) * pMapping.mScale)),
          static_cast<int>(std::lround(static_cast<float>(pPhoneHeight) * pMapping.mScale))};
}

SDL_Rect FramePainter::Bounds(const DrawCall& pCall, const FrameMapping& pMapping, long pTick) {
  const ScreenQuad quad = pMapping.Map(pCall.mQuad);
  float w = std::fabs(quad.mWidth), h = std::fabs(quad.mHeight);
  // Around the centre a call turns about: the box of its turned rectangle, and the border its
  // picture is kept with (scaled as the picture is) and the blended edges beyond that.
  float pivotX = quad.mCenterX, pivotY = quad.mCenterY;
  float left = pivotX - w * 0.5f, top = pivotY - h * 0.5f;
  float margin = 2.0f;
  if (pCall.mIsText) {
    // A text's picture is as big as its lines, placed as PaintText places it.
    int size = static_cast<int>(std::lround(pCall.mPixelSize));
    int maxWidth = std::max(0, static_cast<int>(std::floor(std::fabs(pCall.mQuad.mWidth) + 0.5f)));
    int shownSize = std::max(1, static_cast<int>(std::lround(pCall.mPixelSize * pMapping.mScale)));
    TextEntry* text = mTexts.Get(pCall.mText, size, maxWidth, shownSize, pCall.mAlign, pCall.mColor, pTick);
    if (!text) return {0, 0, 0, 0};
    left = pCall.mAlign == TextAlign::kLeft    ? left
           : pCall.mAlign == TextAlign::kRight ? left + w - static_cast<float>(text->mWidth)
                                               : pivotX - static_cast<float>(text->mWidth) * 0.5f;
    top = pivotY - text->mMiddle;
    w = static_cast<float>(text->mWidth);
    h = static_cast<float>(text->mHeight);
    margin += kPad + 1.0f;
  } else if (const Picture* picture = mPictures.Find(pCall.mTexture); picture && IsRotated(quad)) {
    float stretch = std::max({2.0f, w / static_cast<float>(std::max(1, picture->mWidth)),
                              h / static_cast<float>(std::max(1, picture->mHeight))});
    margin += kPad * stretch;
  }
  float radians = quad.mRotation * static_cast<float>(M_PI) / 180.0f;
  float cs = std::cos(radians), sn = std::sin(radians);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (float cornerX : {left - margin, left + w + margin}) {
    for (float cornerY : {top - margin, top + h + margin}) {
      float dx = cornerX - pivotX, dy = cornerY - pivotY;
      float x = pivotX + dx * cs - dy * sn, y = pivotY + dx * sn + dy * cs;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
  return {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
}

void FramePainter::Clear(const DrawList& pFrame, const FrameMapping& pMapping, int pPhoneWidth, int pPhoneHeight,
                         int pTargetWidth, int pTargetHeight, bool& pLetterboxed) {
  const Color& pClear = pFrame.GetClear();
  const SDL_Rect screen = ScreenRect(pMapping, pPhoneWidth, pPhoneHeight);
  pLetterboxed = screen.x > 0 || screen.y > 0 || screen.w < pTargetWidth || screen.h < pTargetHeight;
  if (!pLetterboxed) {
    SDL_SetRenderDrawColor(mRenderer, ToByte(pClear.r), ToByte(pClear.g), ToByte(pClear.b), ToByte(pClear.a));
    SDL_RenderClear(mRenderer);
    return;
  }
  SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
  SDL_RenderClear(mRenderer);
  PaintBands(pFrame, pMapping, pPhoneWidth, pPhoneHeight, pTargetWidth, pTargetHeight);
  // Nothing else of the phone's frame is drawn on the bands beside it.
  SDL_RenderSetClipRect(mRenderer, &screen);
  SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(mRenderer, ToByte(pClear.r), ToByte(pClear.g), ToByte(pClear.b), ToByte(pClear.a));
  SDL_RenderFillRect(mRenderer, &screen);
}

// The bands beside a letterboxed frame show the scene's background extended: the frame's first
// picture, when it covers the whole frame, at its own place (a background wider than the
// screen shows its sides) and mirrored tile by tile beyond, so that its edges meet; then every
// plain fill over the whole frame (a dialog's dimming) over it, as over the frame.
void FramePainter::PaintBands(const DrawList& pFrame, const FrameMapping& pMapping, int pPhoneWidth, int pPhoneHeight,
                              int pTargetWidth, int pTargetHeight) {
  const float width = static_cast<float>(pPhoneWidth), height = static_cast<float>(pPhoneHeight);
  auto coversFrame = [&](const ScreenQuad& q) {
    float w = std::fabs(q.mWidth), h = std::fabs(q.mHeight);
    return !IsRotated(q) && q.mCenterX - w * 0.5f <= 0.5f && q.mCenterX + w * 0.5f >= width - 0.5f &&
           q.mCenterY - h * 0.5f <= 0.5f && q.mCenterY + h * 0.5f >= height - 0.5f;
  };
  const std::vector<DrawCall>& calls = pFrame.GetCalls();
  if (calls.empty() || calls[0].mIsText || calls[0].mTexture == 0 || !coversFrame(calls[0].mQuad)) return;
  const DrawCall& backdrop = calls[0];
  const float tileWidth = std::fabs(backdrop.mQuad.mWidth), tileHeight = std::fabs(backdrop.mQuad.mHeight);
  // How many tiles reach from the backdrop to the target's edges, in phone pixels.
  const int across = static_cast<int>(std::ceil(static_cast<float>(pTargetWidth) / pMapping.mScale / tileWidth)) + 1;
  const int down = static_cast<int>(std::ceil(static_cast<float>(pTargetHeight) / pMapping.mScale / tileHeight)) + 1;
  for (int j = -down; j <= down; ++j) {
    for (int i = -across; i <= across; ++i) {
      DrawCall tile = backdrop;
      tile.mQuad.mCenterX += static_cast<float>(i) * tileWidth;
      tile.mQuad.mCenterY += static_cast<float>(j) * tileHeight;
      // A target pixel wider each way, so that no seam shows between neighbours.
      const float seam = 2.0f / pMapping.mScale;
      tile.mQuad.mWidth = std::copysign(tileWidth + seam, backdrop.mQuad.mWidth * (i % 2 ? -1.0f : 1.0f));
      tile.mQuad.mHeight = std::copysign(tileHeight + seam, backdrop.mQuad.mHeight * (j % 2 ? -1.0f : 1.0f));
      PaintTexture(tile, pMapping, false);
    }
  }
  const float targetWidth = static_cast<float>(pTargetWidth), targetHeight = static_cast<float>(pTargetHeight);
  DrawCall whole;
  const float scale = pMapping.mScale;
  whole.mQuad = {(targetWidth * 0.5f - pMapping.mX) / scale, (targetHeight * 0.5f - pMapping.mY) / scale,
                 targetWidth / scale, targetHeight / scale, 0};
  for (size_t k = 1; k < calls.size(); ++k) {
    if (calls[k].mIsText || !coversFrame(calls[k].mQuad) || !IsPlainFill(calls[k])) continue;
    whole.mTexture = calls[k].mTexture;
    whole.mColor = calls[k].mColor;
    PaintTexture(whole, pMapping, false);
  }
}

// A fill, or a picture of one colour (a dimming layer is drawn with a white one).
bool FramePainter::IsPlainFill(const DrawCall& pCall) {
  if (pCall.mTexture == 0) return true;
  Picture* picture = mPictures.Find(pCall.mTexture);
  if (picture && !picture->mInspected) mPictures.Inspect(*picture, nullptr);
  return picture && picture->mInspected && !picture->mFailed && picture->mUniform;
}

void FramePainter::FillQuad(const ScreenQuad& pQuad, const Color& pColor) {
  if (IsRotated(pQuad)) {
    FillRotated(pQuad, pColor);
    return;
  }
  // Negative sizes mean mirroring, which makes no difference to a fill.
  float w = std::fabs(pQuad.mWidth), h = std::fabs(pQuad.mHeight);
  SDL_FRect dst{pQuad.mCenterX - w * 0.5f, pQuad.mCenterY - h * 0.5f, w, h};
  // An opaque fill is a plain copy, much faster than blending in a software renderer. The
  // renderer clips the rectangle to the surface, so a layer far larger than the screen costs
  // no more than the screen.
  SDL_SetRenderDrawBlendMode(mRenderer, pColor.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(mRenderer, ToByte(pColor.r), ToByte(pColor.g), ToByte(pColor.b), ToByte(pColor.a));
  SDL_RenderFillRectF(mRenderer, &dst);
}

void FramePainter::FillRotated(const ScreenQuad& pQuad, const Color& pColor) {
  float radians = pQuad.mRotation * static_cast<float>(M_PI) / 180.0f;
  float cs = std::cos(radians), sn = std::sin(radians);
  float hw = std::fabs(pQuad.mWidth) * 0.5f, hh = std::fabs(pQuad.mHeight) * 0.5f;
  // A quad thinner than a pixel covers only part of the pixels it crosses.
  float coverage = std::min(1.0f, 2.0f * hw) * std::min(1.0f, 2.0f * hh);
  SDL_Color inner{ToByte(pColor.r), ToByte(pColor.g), ToByte(pColor.b), ToByte(pColor.a * coverage)};
  // The outer edge keeps the same colour with alpha 0, so that interpolation changes only the
  // opacity and the edge does not darken.
  SDL_Color outer{inner.r, inner.g, inner.b, 0};
  auto corner = [&](float pX, float pY, SDL_Color pC) {
    // Clockwise on the screen, whose y axis points down.
    return SDL_Vertex{{pQuad.mCenterX + pX * cs - pY * sn, pQuad.mCenterY + pX * sn + pY * cs}, pC, {0, 0}};
  };
  // The solid part ends half a pixel inside the outline and the fade ends half a pixel outside it.
  // A quad 0.4 pixels wide has an inner width of 0, a full outer width of 1.4 and its alpha
  // multiplied by 0.4.
  float iw = std::max(0.0f, hw - 0.5f), ih = std::max(0.0f, hh - 0.5f);
  float ow = hw + 0.5f, oh = hh + 0.5f;
  const SDL_Vertex vertices[8] = {corner(-iw, -ih, inner), corner(iw, -ih, inner),  corner(iw, ih, inner),
                                  corner(-iw, ih, inner),  corner(-ow, -oh, outer), corner(ow, -oh, outer),
                                  corner(ow, oh, outer),   corner(-ow, oh, outer)};
  // The first two triangles fill the inner rectangle (vertices 0 to 3); the other eight form the
  // fading strips to the outer one (4 to 7): top, right, bottom, left.
  static const int kIndices[30] = {0, 1, 2, 0, 2, 3, 4, 5, 1, 4, 1, 0, 5, 6, 2,
                                   5, 2, 1, 6, 7, 3, 6, 3, 2, 7, 4, 0, 7, 0, 3};
  SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(mRenderer, nullptr, vertices, 8, kIndices, 30);
}

void FramePainter::PaintTexture(const DrawCall& pCall, const FrameMapping& pMapping, bool pScaledCopies) {
  const ScreenQuad quad = pMapping.Map(pCall.mQuad);
  const Color& tint = pCall.mColor;
  Picture* picture = mPictures.Find(pCall.mTexture);
  if (!picture) {
    FillQuad(quad, tint);
    return;
  }
  // The first draw decodes the picture once, both to inspect it and to make its texture.
  SDL_Surface* pixels = nullptr;
  if (!picture->mInspected && !mPictures.Inspect(*picture, &pixels)) return;
  if (picture->mFailed) return;
  if (picture->mUniform) {
    if (pixels) SDL_FreeSurface(pixels);
    const Color& c = picture->mUniformColor;
    Color fill{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    if (fill.a > 0) FillQuad(quad, fill);
    return;
  }
  float w = std::fabs(quad.mWidth), h = std::fabs(quad.mHeight);
  const PictureLevel* level =
      mPictures.Level(*picture, PictureCache::LevelFor(picture->mWidth, picture->mHeight, w, h), pixels);
  if (!level) return;
  SDL_FRect dst{quad.mCenterX - w * 0.5f, quad.mCenterY - h * 0.5f, w, h};
  bool plain = !IsRotated(quad) && quad.mWidth >= 0 && quad.mHeight >= 0;
  if (pScaledCopies && mSoftware && plain && PaintScaledCopy(pCall.mTexture, *picture, *level, dst, tint)) return;
  SDL_Texture* texture = level->mTexture;
  SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
  // On the GPU too an opaque picture is copied rather than blended where its edges land on
  // whole pixels; turned, its border still blends its outline in.
  const bool copy = !mSoftware && !IsRotated(quad) && picture->mOpaque && tint.a >= 1.0f;
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!IsRotated(quad)) {
    PaintUnrotated(*level, quad, dst);
    return;
  }
  auto flip = static_cast<SDL_RendererFlip>((quad.mWidth < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                            (quad.mHeight < 0 ? SDL_FLIP_VERTICAL : 0));
  // The border, scaled like the picture, frames the quad.
  float padX = w * kPad / static_cast<float>(level->mWidth), padY = h * kPad / static_cast<float>(level->mHeight);
  SDL_FRect framed{dst.x - padX, dst.y - padY, dst.w + 2 * padX, dst.h + 2 * padY};
  SDL_RenderCopyExF(mRenderer, texture, nullptr, &framed, quad.mRotation, nullptr, flip);
}

bool FramePainter::PaintScaledCopy(TextureId pId, const Picture& pPicture, const PictureLevel& pLevel,
                                   const SDL_FRect& pDst, const Color& pTint) {
  int dw = static_cast<int>(std::lround(pDst.w)), dh = static_cast<int>(std::lround(pDst.h));
  if (dw <= 0 || dh <= 0) return true;  // nothing to draw
  SDL_Rect at{static_cast<int>(std::lround(pDst.x)), static_cast<int>(std::lround(pDst.y)), dw, dh};
  SDL_Rect bounds{0, 0, 0, 0}, visible;
  SDL_GetRendererOutputSize(mRenderer, &bounds.w, &bounds.h);
  if (!SDL_IntersectRect(&at, &bounds, &visible)) return true;  // off the target
  ScaledCopyCache::Key key{pId, dw, dh, visible.x - at.x, visible.y - at.y, visible.w, visible.h};
  bool worth = dw != pLevel.mWidth || dh != pLevel.mHeight;
  if (!worth) return false;
  SDL_Texture* scaled = mScaled.IsWanted(key, mTick) ? mScaled.Get(key, pLevel, at, visible, mTick) : nullptr;
  // A size not worth keeping (a picture being tweened) is still drawn through a copy, made for
  // this draw only: scaled directly, a picture falls up to a pixel differently, so it would
  // jump when its copy is made, and a changed area drawn alone would not meet its
  // surroundings where it cuts the picture.
  SDL_Texture* once = scaled ? nullptr : mScaled.MakeOnce(pLevel, at, visible);
  if (once) scaled = once;
  if (!scaled) return false;
  SDL_SetTextureColorMod(scaled, ToByte(pTint.r), ToByte(pTint.g), ToByte(pTint.b));
  SDL_SetTextureAlphaMod(scaled, ToByte(pTint.a));
  // Copying is several times faster than blending, and the same for opaque pixels.
  bool copy = pPicture.mOpaque && pTint.a >= 1.0f;
  SDL_SetTextureBlendMode(scaled, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(mRenderer, scaled, nullptr, &visible);
  if (once) SDL_DestroyTexture(once);
  return true;
}

SDL_FRect FramePainter::OnWholePixels(const SDL_FRect& pDst) {
  // Each edge to its nearest pixel boundary: a picture growing about its centre changes its
  // pixels as often as its edges cross one, and pictures that meet go on meeting.
  float left = std::round(pDst.x), top = std::round(pDst.y);
  return {left, top, std::round(pDst.x + pDst.w) - left, std::round(pDst.y + pDst.h) - top};
}

bool FramePainter::SameOnScreen(const DrawCall& pA, const DrawCall& pB, const FrameMapping& pMapping) const {
  if (pA == pB) return true;
  // Only pictures the GPU draws on whole pixels land alike when their quads differ a little.
  if (mSoftware || pA.mIsText || pB.mIsText || pA.mTexture != pB.mTexture || !(pA.mColor == pB.mColor)) return false;
  const Picture* picture = mPictures.Find(pA.mTexture);
  if (!picture || !picture->mInspected || picture->mFailed || picture->mUniform) return false;
  const ScreenQuad a = pMapping.Map(pA.mQuad), b = pMapping.Map(pB.mQuad);
  if (IsRotated(a) || IsRotated(b) || (a.mWidth < 0) != (b.mWidth < 0) || (a.mHeight < 0) != (b.mHeight < 0))
    return false;
  auto level = [&](const ScreenQuad& pQuad) {
    return PictureCache::LevelFor(picture->mWidth, picture->mHeight, std::fabs(pQuad.mWidth), std::fabs(pQuad.mHeight));
  };
  auto pixels = [](const ScreenQuad& pQuad) {
    float w = std::fabs(pQuad.mWidth), h = std::fabs(pQuad.mHeight);
    return OnWholePixels({pQuad.mCenterX - w * 0.5f, pQuad.mCenterY - h * 0.5f, w, h});
  };
  const SDL_FRect pa = pixels(a), pb = pixels(b);
  return level(a) == level(b) && pa.x == pb.x && pa.y == pb.y && pa.w == pb.w && pa.h == pb.h;
}

void FramePainter::PaintUnrotated(const PictureLevel& pLevel, const ScreenQuad& pQuad, SDL_FRect pDst) {
  auto flip = static_cast<SDL_RendererFlip>((pQuad.mWidth < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                            (pQuad.mHeight < 0 ? SDL_FLIP_VERTICAL : 0));
  SDL_Rect inner{kPad, kPad, pLevel.mWidth, pLevel.mHeight};
  if (mSoftware) {
    // SDL's software renderer scales a picture that reaches past the surface's edge into a
    // temporary copy of its whole drawn size first; only the part on the surface is drawn.
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(mRenderer, &outputW, &outputH);
    int fromX = 0, toX = 0, fromY = 0, toY = 0;
    if (!VisibleSpan(pDst.x, pDst.w, static_cast<float>(outputW), pLevel.mWidth, pQuad.mWidth < 0, fromX, toX) ||
        !VisibleSpan(pDst.y, pDst.h, static_cast<float>(outputH), pLevel.mHeight, pQuad.mHeight < 0, fromY, toY)) {
      return;
    }
    inner = {kPad + fromX, kPad + fromY, toX - fromX, toY - fromY};
  } else {
    // On whole pixels, a picture that grows or moves by less than a pixel draws as it did: a
    // frame that changes no more than that is not drawn again.
    pDst = OnWholePixels(pDst);
  }
  SDL_RenderCopyExF(mRenderer, pLevel.mTexture, &inner, &pDst, 0, nullptr, flip);
}

void FramePainter::PaintText(const DrawCall& pCall, const FrameMapping& pMapping) {
  int size = static_cast<int>(std::lround(pCall.mPixelSize));
  int maxWidth = std::max(0, static_cast<int>(std::floor(std::fabs(pCall.mQuad.mWidth) + 0.5f)));
  // The size and maxWidth stay in phone pixels while shownSize is in target pixels: a size of 40
  // at scale 0.5 is shown at 20. The lower limit of 1 keeps tiny texts from asking for a font of
  // size 0.
  int shownSize = std::max(1, static_cast<int>(std::lround(pCall.mPixelSize * pMapping.mScale)));
  const Color& color = pCall.mColor;
  TextEntry* text = mTexts.Get(pCall.mText, size, maxWidth, shownSize, pCall.mAlign, color, mTick);
  if (!text) return;
  const ScreenQuad quad = pMapping.Map(pCall.mQuad);
  float w = std::fabs(quad.mWidth);
  float left = quad.mCenterX - w * 0.5f;
  // The text's width is already in target pixels and is not scaled again. In a quad from x 100 to
  // 300, a text 80 wide starts at 100, 220 or 160 for left, right and centre.
  float x = pCall.mAlign == TextAlign::kLeft    ? left
            : pCall.mAlign == TextAlign::kRight ? left + w - static_cast<float>(text->mWidth)
                                                : quad.mCenterX - static_cast<float>(text->mWidth) * 0.5f;
  float y = quad.mCenterY - text->mMiddle;
  // Only alpha is applied here; the colour itself was given to the cache above.
  SDL_SetTextureAlphaMod(text->mTexture, ToByte(color.a));
  if (!IsRotated(quad)) {
    // Whole pixels keep unscaled glyphs sharp.
    SDL_FRect dst{std::round(x) - kPad, std::round(y) - kPad, static_cast<float>(text->mWidth + 2 * kPad),
                  static_cast<float>(text->mHeight + 2 * kPad)};
    SDL_RenderCopyF(mRenderer, text->mTexture, nullptr, &dst);
    return;
  }
  SDL_FRect dst{x - kPad, y - kPad, static_cast<float>(text->mWidth + 2 * kPad),
                static_cast<float>(text->mHeight + 2 * kPad)};
  // The pivot is measured from the corner of dst, border included, so that the text turns about
  // the quad's centre and not its own. For the left-aligned text of 80 in a quad from 100 to 300,
  // dst.x is 96 and the pivot's x is 104.
  SDL_FPoint pivot{quad.mCenterX - dst.x, quad.mCenterY - dst.y};
  SDL_RenderCopyExF(mRenderer, text->mTexture, nullptr, &dst, quad.mRotation, &pivot, SDL_FLIP_NONE);
}

}  // namespace platform
