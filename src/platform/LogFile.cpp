/*
 * Appends log lines to a file through a sink that Open registers with Log and Close removes. Each
 * line goes through Write, which stamps, flushes and counts it; once the count passes kMaxBytes,
 * Reopen moves the file aside and starts another. The sink captures this, so it must be gone
 * before the object is, which the destructor ensures through Close.
 */
#include "platform/LogFile.h"

#include <ctime>
#include <system_error>

#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

LogFile::~LogFile() { Close(); }

void LogFile::Close() {
  if (!mFile) return;
  Log::SetSink(nullptr);
  std::fclose(mFile);
  mFile = nullptr;
}

bool LogFile::Open(const fs::path& pFile) {
  Close();
  mPath = pFile;
  std::error_code error;
  fs::create_directories(pFile.parent_path(), error);
  if (!Reopen()) {
    Log::Error("cannot write the log file " + pFile.string());
    return false;
  }
  Log::SetSink([this](const LogLine& pLine) { Write(pLine); });
  return true;
}

bool LogFile::Reopen() {
  // Closing first flushes the stream, so the size read next is complete. A file that does not
  // exist yet counts as 0 bytes.
  if (mFile) std::fclose(mFile);
  std::error_code error;
  const std::uintmax_t size = fs::file_size(mPath, error);
  mBytes = error ? 0 : size;
  if (mBytes > kMaxBytes) {
    fs::rename(mPath, mPath.string() + ".1", error);
    mBytes = 0;
  }
  mFile = std::fopen(mPath.c_str(), "a");
  return mFile != nullptr;
}

void LogFile::Write(const LogLine& pLine) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  const char* tag = pLine.mLevel == LogLevel::kError ? "error" : pLine.mLevel == LogLevel::kInfo ? "info" : "debug";
  const int written = std::fprintf(mFile, "%s [%s] %s\n", stamp, tag, pLine.mText.c_str());
  std::fflush(mFile);
  if (written > 0) mBytes += static_cast<std::uintmax_t>(written);
  // A long session starts a new file rather than growing one without end.
  if (mBytes > kMaxBytes && !Reopen()) {
    mFile = nullptr;
    Log::SetSink(nullptr);
  }
}

}  // namespace platform
