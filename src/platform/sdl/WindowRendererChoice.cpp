#include "platform/sdl/WindowRendererChoice.h"

#include <SDL.h>

#include <cstring>

#include "platform/Log.h"

namespace platform {

std::string WindowRendererChoice::EmulatedGpu(SDL_Renderer* pRenderer) {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  SDL_RendererInfo info;
  if ((chosen && *chosen) || SDL_GetRendererInfo(pRenderer, &info) != 0) return "";
  if (std::strncmp(info.name, "opengl", 6) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return "";
  std::string text(reinterpret_cast<const char*>(name));
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
    if (text.find(software) != std::string::npos) return text;
  }
  return "";
}

WindowRendererChoice::Chosen WindowRendererChoice::For(SDL_Window* pWindow) {
  Chosen chosen;
  // The software renderer draws into the window's surface; left to itself, SDL would show that
  // surface through OpenGL where OpenGL is only emulated in software too, which costs more than
  // the drawing. The X server's shared memory shows it at the cost of one copy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The renderer draws flat pictures in order and never tests depth: a depth buffer beside
  // the window's (SDL asks for one by default) would only take memory and be cleared.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Renderer* r = SDL_CreateRenderer(pWindow, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
  } else if (std::string emulated = EmulatedGpu(r); !emulated.empty()) {
    // OpenGL emulated on the processor draws the same frame many times slower than SDL's own
    // software renderer; only SDL_RENDER_DRIVER still chooses it.
    Log::Info("OpenGL here is " + emulated + ", without a graphics card; drawing in software");
    SDL_DestroyRenderer(r);
    r = nullptr;
  }
  if (!r) r = SDL_CreateRenderer(pWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    return chosen;
  }
  chosen.mRenderer = r;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) {
    chosen.mName = info.name;
    chosen.mSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || chosen.mName == "software";
  }
  // SDL only imitates vsync for its software renderer, by sleeping in a schedule of its own;
  // the backend keeps the frame rate itself instead, with one clock.
  if (chosen.mSoftware) SDL_RenderSetVSync(r, 0);
  if (SDL_GetRendererInfo(r, &info) == 0) chosen.mVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  Log::Info("renderer: " + chosen.mName + (chosen.mVsync ? ", vsync" : ", no vsync"));
  return chosen;
}

}  // namespace platform
