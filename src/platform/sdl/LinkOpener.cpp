/*
 * Hands a URL to SDL's opener and turns a refusal into one logged error and a false result.
 */
#include "platform/sdl/LinkOpener.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform {

bool OpenLinkWithDesktop(const std::string& pUrl) {
  if (SDL_OpenURL(pUrl.c_str()) != 0) {
    Log::Error(std::string("cannot open the link: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
