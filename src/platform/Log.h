#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { kDebug, kInfo, kError };

struct LogLine {
  LogLevel mLevel;
  std::string mText;
};

// The debug, information and error logs. Lines go to standard error (errors always, the rest
// when verbose) and to every capture that is open, so tests can read what was logged.
class Log {
 public:
  static void Debug(std::string_view pText);
  static void Info(std::string_view pText);
  static void Error(std::string_view pText);

  static void SetVerbose(bool pVerbose);
  // Called for every line as well, e.g. to mirror the lines into a file.
  static void SetSink(std::function<void(const LogLine&)> pSink);

  // Collects lines while it lives.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<LogLine>& Lines() const { return mLines; }
    bool Contains(std::string_view pText, LogLevel pLevel) const;
    bool Contains(std::string_view pText) const;
    int Count(std::string_view pText) const;
    void Clear() { mLines.clear(); }

   private:
    friend class Log;
    std::vector<LogLine> mLines;
  };

 private:
  static void Write(LogLevel pLevel, std::string_view pText);
};

}  // namespace platform
