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
  // The largest picture read: the game's largest is 1530 x 2040 (3.1 million pixels), and a few
  // times that leaves room for new ones. A small file may declare a picture of gigabytes, so
  // the size is checked from the header before anything is decoded.
  static constexpr int kMaxSide = 4096;
  static constexpr long long kMaxPixels = 4096LL * 2048;
  // The size of a PNG from its header, without decoding it; false when the file is not one.
  static bool ReadSize(const std::string& pFile, int& pWidth, int& pHeight);
  // Reads the size as ReadSize does and checks it against the largest picture read; false with
  // the reason in pError.
  static bool ReadUsableSize(const std::string& pFile, int& pWidth, int& pHeight, std::string& pError);
  // False with the reason in pError.
  static bool Write(SDL_Surface* pSurface, const std::string& pFile, std::string& pError);
};

}  // namespace platform
