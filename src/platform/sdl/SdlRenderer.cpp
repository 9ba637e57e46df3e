#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/DrawList.h"
#include "platform/Log.h"
#include "platform/sdl/FrameDiff.h"
#include "platform/sdl/FrameMapping.h"
#include "platform/sdl/FramePainter.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/ScaledCopyCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WindowRendererChoice.h"

namespace platform {

namespace {

int TextWidth(float pQuadWidth) { return std::max(0, static_cast<int>(std::floor(std::fabs(pQuadWidth) + 0.5f))); }

}  // namespace

struct SdlRenderer::Impl {
  SDL_Renderer* mRenderer = nullptr;
  SDL_Window* mWindow = nullptr;
  SDL_Surface* mSurface = nullptr;  // the off-screen frame
  std::uint32_t* mPixels = nullptr;  // its pixels
  int mWidth = 0;                   // the phone's
  int mHeight = 0;
  bool mOffscreen = false;
  bool mSoftware = false;
  bool mInFrame = false;
  std::string mName;
  bool mVsync = false;
  // Frames whose pictures and texts were looked up; the caches count time in them. Off-screen
  // that is every recorded frame (texts are rendered as they are recorded), in a window every
  // frame drawn into it.
  long mTick = 0;
  DrawList mFrame;           // the frame being recorded, or the last finished one
  DrawList mShown;           // the frame the window shows
  bool mRasterized = true;   // off-screen: the surface shows mFrame
  bool mWindowStale = true;  // the window must be drawn again even if the frame is the same
  // The window's buffer keeps its pixels from one shown frame to the next (a software
  // renderer's surface, a browser canvas that preserves its drawing), so a frame need only
  // draw where it differs from the one shown.
  bool mKeepsPixels = false;
  std::vector<SDL_Rect> mAreas;  // where the frame being shown differs
  long mLastPainted = 0;
  long mPresented = 0;
  long mSkipped = 0;
  std::unique_ptr<PictureCache> mPictures;
  std::unique_ptr<TextCache> mTexts;
  std::unique_ptr<ScaledCopyCache> mScaled;
  std::unique_ptr<FramePainter> mPainter;

  ~Impl() {
    // Every texture goes before the renderer that made it.
    mPainter.reset();
    mScaled.reset();
    mTexts.reset();
    mPictures.reset();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
    std::free(mPixels);
    TTF_Quit();
  }

  // Once mRenderer and mSoftware are known.
  void MakeCaches() {
    mPictures = std::make_unique<PictureCache>(mRenderer, mSoftware);
    mTexts = std::make_unique<TextCache>(mRenderer, kRegularFont);
    mScaled = std::make_unique<ScaledCopyCache>(mRenderer);
    mPainter = std::make_unique<FramePainter>(mRenderer, mSoftware, *mPictures, *mTexts, *mScaled);
  }

  // Draws the last finished frame into the current target, pWidth x pHeight pixels.
  void Paint(const FrameMapping& pMapping, int pWidth, int pHeight, bool pScaledCopies) {
    mPainter->Paint(mFrame, pMapping, mWidth, mHeight, pWidth, pHeight, pScaledCopies, mTick);
  }

  void Evict() {
    mScaled->Evict(mTick, kTextKeepFrames);
    mTexts->Evict(mTick, kTextKeepFrames);
  }

  // The same calls now draw different pixels (another font or script).
  void LooksChanged() {
    mWindowStale = true;
    mRasterized = false;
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
  // Zeroed memory the system hands out untouched: a run whose pixels are never read (a bot,
  // a test) never pays for the frame's megabytes. The first read draws the frame, black until
  // the game draws one.
  impl->mPixels = static_cast<std::uint32_t*>(
      std::calloc(static_cast<size_t>(pWidth) * static_cast<size_t>(pHeight), sizeof(std::uint32_t)));
  impl->mSurface = impl->mPixels ? SDL_CreateRGBSurfaceWithFormatFrom(impl->mPixels, pWidth, pHeight, 32, pWidth * 4,
                                                                      SDL_PIXELFORMAT_ARGB8888)
                                 : nullptr;
  impl->mRenderer = impl->mSurface ? SDL_CreateSoftwareRenderer(impl->mSurface) : nullptr;
  if (!impl->mRenderer) {
    Log::Error(std::string("cannot make an off-screen renderer: ") + SDL_GetError());
    return nullptr;
  }
  impl->mRasterized = false;
  impl->mSoftware = true;
  impl->mOffscreen = true;
  impl->mName = "software (off-screen)";
  impl->MakeCaches();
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
  WindowRendererChoice::Chosen chosen = WindowRendererChoice::For(pWindow);
  if (!chosen.mRenderer) return nullptr;
  impl->mRenderer = chosen.mRenderer;
  impl->mName = chosen.mName;
  impl->mSoftware = chosen.mSoftware;
  impl->mVsync = chosen.mVsync;
  impl->mKeepsPixels = chosen.mSoftware;
  impl->MakeCaches();
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

TextureId SdlRenderer::LoadTexture(const std::string& pFile, int& pWidth, int& pHeight) {
  return mImpl->mPictures->Add(pFile, pWidth, pHeight);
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
    m.mTexts->Get(pUtf8, size, TextWidth(pQuad.mWidth), size, pAlign, pColor, m.mTick);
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
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(m.mRenderer, &width, &height);
  const FrameMapping mapping = FrameMapping::Fit(m.mWidth, m.mHeight, width, height);
  auto same = [&](const DrawCall& pA, const DrawCall& pB) { return m.mPainter->SameOnScreen(pA, pB, mapping); };
  if (!m.mWindowStale && FrameDiff::SameFrame(m.mShown, m.mFrame, same)) {
    ++m.mSkipped;
    return false;
  }
  ++m.mTick;
  SDL_SetRenderTarget(m.mRenderer, nullptr);
  auto bounds = [&](const DrawCall& pCall) { return m.mPainter->Bounds(pCall, mapping, m.mTick); };
  // A letterboxed frame is drawn whole: its bands show its background and its dimming too.
  const bool fills = mapping.mX <= 0 && mapping.mY <= 0;
  if (!m.mWindowStale && m.mKeepsPixels && fills &&
      FrameDiff::ChangedAreas(m.mShown, m.mFrame, bounds, same, m.mAreas)) {
    m.mPainter->PaintAreas(m.mFrame, mapping, m.mWidth, m.mHeight, m.mAreas, m.mTick);
    m.mLastPainted = 0;
    for (const SDL_Rect& area : m.mAreas) m.mLastPainted += static_cast<long>(area.w) * area.h;
  } else {
    m.Paint(mapping, width, height, true);
    m.mLastPainted = static_cast<long>(width) * height;
  }
  SDL_RenderPresent(m.mRenderer);
  m.mShown = m.mFrame;
  m.mWindowStale = false;
  ++m.mPresented;
  if (m.mTick % 30 == 0) m.Evict();
  return true;
}

void SdlRenderer::InvalidateWindow() { mImpl->mWindowStale = true; }

void SdlRenderer::SetWindowKeepsPixels(bool pKeeps) {
  mImpl->mKeepsPixels = pKeeps;
  mImpl->mWindowStale = true;
}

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
    if (!m.mRasterized) m.Paint(FrameMapping{}, m.mWidth, m.mHeight, false);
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
    m.Paint(FrameMapping{}, m.mWidth, m.mHeight, false);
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
  m.Paint(FrameMapping::Fit(m.mWidth, m.mHeight, width, height), width, height, true);
  // The window's buffer now holds a frame that was not presented.
  m.mWindowStale = true;
  if (SDL_RenderReadPixels(m.mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pOut.mPixels.data(), width * 4) != 0) {
    Log::Error(std::string("cannot read the window back: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlRenderer::ReadShownWindow(PixelImage& pOut) {
  Impl& m = *mImpl;
  if (!m.mWindow || m.mInFrame) return false;
  SDL_GetRendererOutputSize(m.mRenderer, &pOut.mWidth, &pOut.mHeight);
  pOut.mPixels.assign(static_cast<size_t>(pOut.mWidth) * static_cast<size_t>(pOut.mHeight), 0);
  SDL_SetRenderTarget(m.mRenderer, nullptr);
  if (SDL_RenderReadPixels(m.mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pOut.mPixels.data(), pOut.mWidth * 4) != 0) {
    Log::Error(std::string("cannot read the window back: ") + SDL_GetError());
    return false;
  }
  return true;
}

long SdlRenderer::GetLastPaintedPixels() const { return mImpl->mLastPainted; }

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
  // The frame fills the window's width or height and is centred in the other. Window points are
  // not whole pixels, so the margins here are not rounded as the drawn ones are.
  float scale = std::min(static_cast<float>(ww) / static_cast<float>(mImpl->mWidth),
                         static_cast<float>(wh) / static_cast<float>(mImpl->mHeight));
  if (scale <= 0) scale = 1;
  float offsetX = (static_cast<float>(ww) - static_cast<float>(mImpl->mWidth) * scale) * 0.5f;
  float offsetY = (static_cast<float>(wh) - static_cast<float>(mImpl->mHeight) * scale) * 0.5f;
  pX = (pWindowX - offsetX) / scale;
  pY = (pWindowY - offsetY) / scale;
}

void SdlRenderer::SetSimplifiedScript(bool pSimplified) {
  if (pSimplified == mImpl->mTexts->IsSimplifiedScript()) return;
  mImpl->mTexts->SetSimplifiedScript(pSimplified);
  mImpl->LooksChanged();
}

bool SdlRenderer::IsSimplifiedScript() const { return mImpl->mTexts->IsSimplifiedScript(); }

void SdlRenderer::SetFontFile(const std::string& pFile) {
  if (pFile == mImpl->mTexts->GetFontFile()) return;
  mImpl->mTexts->SetFontFile(pFile);
  mImpl->LooksChanged();
}

void SdlRenderer::WidenFont(const std::string& pFile) {
  if (pFile == mImpl->mTexts->GetFontFile()) return;
  if (!mImpl->mTexts->WidenFont(pFile)) mImpl->LooksChanged();
}

int SdlRenderer::GetWidth() const { return mImpl->mWidth; }
int SdlRenderer::GetHeight() const { return mImpl->mHeight; }
const std::string& SdlRenderer::GetName() const { return mImpl->mName; }
bool SdlRenderer::HasVsync() const { return mImpl->mVsync; }
long SdlRenderer::GetPresentedCount() const { return mImpl->mPresented; }
long SdlRenderer::GetSkippedCount() const { return mImpl->mSkipped; }

std::vector<std::string> SdlRenderer::WrapLines(const std::string& pUtf8, float pPixelSize, float pMaxWidth) {
  return mImpl->mTexts->WrapLines(pUtf8, std::max(1, static_cast<int>(std::lround(pPixelSize))),
                                  std::max(0, static_cast<int>(std::floor(pMaxWidth + 0.5f))));
}

int SdlRenderer::GetCachedTextCount() const { return mImpl->mTexts->GetCount(); }
int SdlRenderer::GetTextRenderCount() const { return mImpl->mTexts->GetRenderCount(); }

}  // namespace platform
