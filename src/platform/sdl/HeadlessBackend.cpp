#include "platform/sdl/HeadlessBackend.h"

#include <stdexcept>
#include <string>

#include "platform/Screen.h"

namespace platform {

// SDL's video subsystem is never started: the software renderer, SDL_image and SDL_ttf work
// on surfaces in memory alone, so no display (and no dummy video driver) is needed.
HeadlessBackend::HeadlessBackend(int pWidth, int pHeight, bool pKeepSoundCalls)
    : mWidth(pWidth),
      mHeight(pHeight),
      mRenderer(SdlRenderer::CreateOffscreen(pWidth, pHeight)),
      mAudio(pKeepSoundCalls) {
  if (!mRenderer) {
    throw std::runtime_error("the headless backend cannot draw at " + std::to_string(pWidth) + "x" +
                             std::to_string(pHeight));
  }
  Screen::SetSize(pWidth, pHeight);
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::PumpEvents() {
  Screen::SetSize(mWidth, mHeight);
  return true;
}

}  // namespace platform
