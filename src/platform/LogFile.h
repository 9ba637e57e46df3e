#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/Log.h"

namespace platform {

// The game's own log: every line logged while it is open, with its time, appended to one file,
// so that what the terminal is spared (the routine errors) can still be read. A file grown past
// kMaxBytes is moved to FILE.1, keeping one earlier file, so the two stay within 2 MiB.
class LogFile {
 public:
  static constexpr std::uintmax_t kMaxBytes = 1 << 20;

  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Opens pFile, making its folder, and makes it the log's sink; false, with an error line,
  // when it cannot be opened.
  bool Open(const std::filesystem::path& pFile);
  void Close();

 private:
  bool Reopen();
  void Write(const LogLine& pLine);

  std::filesystem::path mPath;
  std::FILE* mFile = nullptr;
  std::uintmax_t mBytes = 0;
};

}  // namespace platform
