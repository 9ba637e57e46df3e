/*
 * Encodes a surface as a PNG into a string, through an SDL stream whose callbacks append to it,
 * and then writes that string out with POSIX calls. The reading side takes a picture's size from
 * the first 24 bytes and decodes nothing.
 */
#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

namespace {
// An SDL stream that appends whatever is written to a string.
size_t AppendToString(SDL_RWops* pStream, const void* pData, size_t pSize, size_t pCount) {
  auto* bytes = static_cast<std::string*>(pStream->hidden.unknown.data1);
  bytes->append(static_cast<const char*>(pData), pSize * pCount);
  // SDL expects the number of items written, not bytes; a smaller number would mean a failed
  // write.
  return pCount;
}
Sint64 StringSize(SDL_RWops* pStream) {
  return static_cast<Sint64>(static_cast<std::string*>(pStream->hidden.unknown.data1)->size());
}
Sint64 StringSeek(SDL_RWops* pStream, Sint64 pOffset, int pWhence) {
  // The encoder only asks where it is; the stream only ever grows at its end.
  if (pOffset == 0 && (pWhence == RW_SEEK_CUR || pWhence == RW_SEEK_END)) return StringSize(pStream);
  return -1;
}
int CloseString(SDL_RWops* pStream) {
  // Frees the stream alone; the string belongs to Write, which still needs it.
  SDL_FreeRW(pStream);
  return 0;
}
}  // namespace

bool PngFile::Write(SDL_Surface* pSurface, const std::string& pFile, std::string& pError) {
  std::string bytes;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) {
    pError = SDL_GetError();
    return false;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &bytes;
  stream->write = AppendToString;
  stream->size = StringSize;
  stream->seek = StringSeek;
  stream->read = nullptr;
  stream->close = CloseString;
  // The 1 lets the call close the stream. The file is opened only after this succeeds, so a failed
  // encoding leaves an existing file untouched.
  if (IMG_SavePNG_RW(pSurface, stream, 1) != 0) {
    pError = IMG_GetError();
    return false;
  }
  int fd = open(pFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    pError = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part: if 60 of 100 bytes go, the next starts at byte 60. An
    // interrupted call is repeated, while 0 is an error, since retrying it could loop forever.
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      pError = "written " + std::to_string(done) + " of " + std::to_string(bytes.size()) + " bytes: " +
               (n < 0 ? std::strerror(errno) : "the file takes no more");
      close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only on close.
  if (close(fd) != 0) {
    pError = std::strerror(errno);
    return false;
  }
  return true;
}

bool PngFile::ReadSize(const std::string& pFile, int& pWidth, int& pHeight) {
  SDL_RWops* file = SDL_RWFromFile(pFile.c_str(), "rb");
  if (!file) return false;
  // Signature (8 bytes), chunk length (4), "IHDR" (4), then width at 16 and height at 20.
  unsigned char header[24] = {};
  bool read = SDL_RWread(file, header, 1, sizeof header) == sizeof header;
  SDL_RWclose(file);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!read || std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return false;
  auto bigEndian = [&](int pAt) {
    // The bytes 00 00 05 FA give 5 x 256 + 250 = 1530.
    return (header[pAt] << 24) | (header[pAt + 1] << 16) | (header[pAt + 2] << 8) | header[pAt + 3];
  };
  pWidth = bigEndian(16);
  pHeight = bigEndian(20);
  return pWidth > 0 && pHeight > 0;
}

bool PngFile::ReadUsableSize(const std::string& pFile, int& pWidth, int& pHeight, std::string& pError) {
  if (!ReadSize(pFile, pWidth, pHeight)) {
    pError = "not a readable PNG";
    return false;
  }
  // Both limits matter: 3000 x 3000 passes on its sides but has 9000000 pixels, over the 8388608
  // allowed.
  if (pWidth > kMaxSide || pHeight > kMaxSide || static_cast<long long>(pWidth) * pHeight > kMaxPixels) {
    pError = std::to_string(pWidth) + " x " + std::to_string(pHeight) + " pixels is larger than a picture may be (" +
             std::to_string(kMaxSide) + " a side, " + std::to_string(kMaxPixels) + " pixels)";
    return false;
  }
  return true;
}

}  // namespace platform
