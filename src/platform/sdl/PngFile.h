#pragma once
#include <string>

struct SDL_Surface;

namespace platform {

// PNG files: their size read from the header alone, and surfaces written whole. A write makes
// sure every byte reached the file: the picture is encoded in memory first, then written with
// each write and the close checked, so a full disk or a device that refuses the bytes is an
// error rather than a cut-short file.
class PngFile {
 public:
  // The size of a PNG from its header, without decoding it; false when the file is not one.
  static bool ReadSize(const std::string& pFile, int& pWidth, int& pHeight);
  // False with the reason in pError.
  static bool Write(SDL_Surface* pSurface, const std::string& pFile, std::string& pError);
};

}  // namespace platform
