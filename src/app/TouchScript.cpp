/*
 * Turns a text script into a list of touch reports and plays it back frame by frame. Load checks
 * and reads the file, then leaves the text to Parse, which fills mReports in frame order and sets
 * mNext to the start. QueueFrame moves mNext forward through that list and never back, so each
 * report goes out once and a replay needs a new Parse.
 */
#include "app/TouchScript.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/AppOptions.h"
#include "platform/Utf.h"

namespace {
// A bad line is quoted in its error only this far, so the message stays one short line.
constexpr int kQuotedCharacters = 80;

// The upper bound passed is that of long itself, so the cast from long long cannot lose digits
// where long is the narrower type.
bool ParseFrame(const std::string& pText, long& pOut) {
  long long frame = 0;
  if (!ParseOptionWhole(pText, 0, std::numeric_limits<long>::max(), frame)) return false;
  pOut = static_cast<long>(frame);
  return true;
}

// Within the limit of 100000 a float's steps are at most 1/128 of a pixel, so narrowing from
// double costs nothing visible.
bool ParseCoordinate(const std::string& pText, float& pOut) {
  double value = 0;
  if (!ParseOptionNumber(pText, -TouchScript::kMaxCoordinate, TouchScript::kMaxCoordinate, value)) return false;
  pOut = static_cast<float>(value);
  return true;
}

bool ParsePhase(const std::string& pText, platform::TouchPhase& pOut) {
  if (pText == "down") pOut = platform::TouchPhase::kBegan;
  else if (pText == "move") pOut = platform::TouchPhase::kMoved;
  else if (pText == "up") pOut = platform::TouchPhase::kEnded;
  else return false;
  return true;
}
}  // namespace

bool TouchScript::Load(const std::string& pFile, std::string& pError) {
  // The checks come before the open because opening a pipe could block; stat follows links, so a
  // link to a regular file is accepted.
  struct stat st {};
  if (::stat(pFile.c_str(), &st) != 0) {
    pError = pFile + ": cannot read the touch script: " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    pError = pFile + ": the touch script is not a regular file";
    return false;
  }
  if (st.st_size > kMaxBytes) {
    pError = pFile + ": the touch script is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MiB";
    return false;
  }
  std::ifstream in(pFile, std::ios::binary);
  if (!in) {
    pError = pFile + ": cannot read the touch script";
    return false;
  }
  // The file may grow after the check: never read more than the limit.
  std::string bytes(static_cast<size_t>(kMaxBytes) + 1, '\0');
  // A short read is the normal case and sets the stream's fail flag, so the count from gcount
  // decides, not the stream's state. The one spare byte tells a file of exactly the limit from a
  // larger one.
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() > static_cast<size_t>(kMaxBytes)) {
    pError = pFile + ": the touch script is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MiB";
    return false;
  }
  std::istringstream text(std::move(bytes));
  return Parse(text, pFile, pError);
}

bool TouchScript::Parse(std::istream& pIn, const std::string& pName, std::string& pError) {
  mReports.clear();
  mNext = 0;
  std::string line;
  // Blank and comment lines are counted too, so the number in an error is the line an editor
  // shows.
  for (int number = 1; std::getline(pIn, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) fields.push_back(word);
    // A # counts only at the start of the first field: "0 down 5 5 # tap" has six fields and is
    // refused.
    if (fields.empty() || fields[0][0] == '#') continue;

    // Clears the reports already taken, so a script with a bad line plays nothing at all, and
    // returns false for the caller to pass on.
    auto fail = [&](const std::string& pWhy) {
      pError = pName + ":" + std::to_string(number) + ": " + pWhy + " in " + platform::Utf::Quote(line, kQuotedCharacters);
      mReports.clear();
      return false;
    };
    if (fields.size() != 4) return fail("want FRAME PHASE X Y");
    Report report;
    if (!ParseFrame(fields[0], report.mFrame)) return fail("the frame must be a whole number of 0 or more");
    if (!ParsePhase(fields[1], report.mPhase)) return fail("the phase must be down, move or up");
    if (!ParseCoordinate(fields[2], report.mX) || !ParseCoordinate(fields[3], report.mY)) {
      return fail("X and Y must be numbers of screen pixels from " + std::to_string(-kMaxCoordinate) + " to " +
                  std::to_string(kMaxCoordinate));
    }
    // Equal frames are allowed, so one frame can carry several reports: 3, 3, 5 passes and 5, 3
    // fails. QueueFrame relies on this order, as it stops at the first report still to come.
    if (!mReports.empty() && report.mFrame < mReports.back().mFrame) {
      return fail("frame " + fields[0] + " is earlier than frame " + std::to_string(mReports.back().mFrame) + " before it");
    }
    mReports.push_back(report);
  }
  return true;
}

void TouchScript::QueueFrame(long pFrame) {
  // Reports of frames already past (a script that starts before the loop) go out now.
  for (; mNext < mReports.size() && mReports[mNext].mFrame <= pFrame; ++mNext) {
    const Report& r = mReports[mNext];
    platform::Input::QueueTouch(r.mPhase, r.mX, r.mY);
  }
}
