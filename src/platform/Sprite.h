#pragma once
#include <string>

#include "platform/Renderer.h"

namespace platform {

// A picture loaded from the resources; owned by the resource cache.
struct Sprite {
  std::string mPath;
  TextureId mTexture = 0;
  int mWidth = 0;
  int mHeight = 0;
};

}  // namespace platform
