/*
 * Turns each call into one LogLine and offers it to standard error, then the sink, then the open
 * captures. Verbosity filters the first, a lowest level filters each capture, and the sink gets
 * every line. Captures enrol their own address when built and withdraw it when destroyed, so they
 * can overlap and close in any order.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
bool sVerbose = false;
std::function<void(const LogLine&)> sSink;
std::vector<Log::Capture*>& Captures() {
  // Built on first use, so a capture made during another file's static initialisation still finds
  // a live list.
  static std::vector<Log::Capture*> captures;
  return captures;
}
}  // namespace

void Log::Debug(std::string_view pText) { Write(LogLevel::kDebug, pText); }
void Log::Info(std::string_view pText) { Write(LogLevel::kInfo, pText); }
void Log::Error(std::string_view pText) { Write(LogLevel::kError, pText); }
void Log::RoutineError(std::string_view pText) { Write(LogLevel::kError, pText, true); }
void Log::SetVerbose(bool pVerbose) { sVerbose = pVerbose; }
void Log::SetSink(std::function<void(const LogLine&)> pSink) { sSink = std::move(pSink); }

void Log::Write(LogLevel pLevel, std::string_view pText, bool pRoutine) {
  LogLine line{pLevel, std::string(pText), pRoutine};
  if ((pLevel == LogLevel::kError && !pRoutine) || sVerbose) {
    const char* tag = pLevel == LogLevel::kError ? "error" : pLevel == LogLevel::kInfo ? "info" : "debug";
    std::fprintf(stderr, "[%s] %s\n", tag, line.mText.c_str());
  }
  if (sSink) sSink(line);
  for (Capture* capture : Captures()) {
    // Relies on LogLevel being declared from least to most severe.
    if (pLevel >= capture->mLowest) capture->mLines.push_back(line);
  }
}

Log::Capture::Capture(LogLevel pLowest) : mLowest(pLowest) { Captures().push_back(this); }
Log::Capture::~Capture() { std::erase(Captures(), this); }

bool Log::Capture::Contains(std::string_view pText, LogLevel pLevel) const {
  // Compares whole lines, so a mere part of one does not match.
  return std::any_of(mLines.begin(), mLines.end(),
                     [&](const LogLine& l) { return l.mLevel == pLevel && l.mText == pText; });
}
bool Log::Capture::Contains(std::string_view pText) const {
  return std::any_of(mLines.begin(), mLines.end(), [&](const LogLine& l) { return l.mText == pText; });
}
int Log::Capture::Count(std::string_view pText) const {
  return static_cast<int>(
      std::count_if(mLines.begin(), mLines.end(), [&](const LogLine& l) { return l.mText == pText; }));
}

}  // namespace platform
