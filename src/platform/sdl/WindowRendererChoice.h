#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// Picks the SDL renderer a window is drawn with: one that draws on the graphics card and waits
// for the display's refresh, or, where the machine has none (or OpenGL is only emulated on the
// processor, or SDL_RENDER_DRIVER asks for another), SDL's software renderer.
class WindowRendererChoice {
 public:
  struct Chosen {
    SDL_Renderer* mRenderer = nullptr;  // null (after logging) when none could be made
    std::string mName;                  // SDL's name: "opengl", "software" …
    bool mSoftware = false;
    bool mVsync = false;
  };
  static Chosen For(SDL_Window* pWindow);

 private:
  // The name of the OpenGL implementation under an OpenGL renderer when it draws on the
  // processor (Mesa's llvmpipe or softpipe, SwiftShader); empty for a graphics card, another
  // kind of renderer, or when SDL_RENDER_DRIVER chose the renderer.
  static std::string EmulatedGpu(SDL_Renderer* pRenderer);
};

}  // namespace platform
