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
  bool mRoutine = false;  // an error of the game's routine work, not a fault
};

// The debug, information and error logs. Lines go to standard error (faults always, the rest
// when verbose), to the sink (the game's log file) and to every capture that is open, so tests
// can read what was logged.
class Log {
 public:
  static void Debug(std::string_view pText);
  static void Info(std::string_view pText);
  static void Error(std::string_view pText);
  // An error line of the game's routine work, such as a candidate board refused for holding a
  // keyword: an error like any other to the sink and the captures, but kept off the terminal
  // (and the browser's console) unless verbose, since a player has nothing to do about it.
  static void RoutineError(std::string_view pText);

  static void SetVerbose(bool pVerbose);
  // Called for every line as well, e.g. to mirror the lines into a file.
  static void SetSink(std::function<void(const LogLine&)> pSink);

  // Collects lines while it lives, of pLowest and the levels above it.
  class Capture {
   public:
    explicit Capture(LogLevel pLowest = LogLevel::kDebug);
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
    LogLevel mLowest;
    std::vector<LogLine> mLines;
  };

 private:
  static void Write(LogLevel pLevel, std::string_view pText, bool pRoutine = false);
};

}  // namespace platform
