#pragma once
#include <string>

struct SDL_Surface;

namespace platform {

// Writes a surface as a PNG file and makes sure every byte of it reached the file: the picture
// is encoded in memory first, then written with each write and the close checked, so a full
// disk or a device that refuses the bytes is an error rather than a cut-short file.
class PngFile {
 public:
  // False with the reason in pError.
  static bool Write(SDL_Surface* pSurface, const std::string& pFile, std::string& pError);
};

}  // namespace platform
