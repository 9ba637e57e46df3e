/*
 * Reads a text of timed touch reports into memory in full, then feeds them to the platform input
 * as frames pass. Load checks the file and its size and hands the bytes to Parse, which fills
 * mReports in frame order or, at the first bad line, empties it and says why. QueueFrame walks
 * mReports with the cursor mNext, so parsing has to come first, and a new Parse rewinds the
 * replay.
 */
#include "app/TouchScript.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {
// The first kQuotedCharacters characters of pLine, with control characters and bytes that are
// no UTF-8 written as \xNN, so an error message stays one short line whatever the file holds.
std::string Quote(const std::string& pLine) {
  constexpr int kQuotedCharacters = 80;
  std::string quoted;
  size_t at = 0;
  for (int characters = 0; at < pLine.size() && characters < kQuotedCharacters; ++characters) {
    unsigned char lead = static_cast<unsigned char>(pLine[at]);
    // The top bits of the lead byte give the length of the sequence: 0xE6 >> 4 is 14, so three
    // bytes. A stray continuation byte such as 0x80 matches no case and gets 0, which sends it to
    // the escape below.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    bool whole = length > 0 && at + length <= pLine.size();
    for (size_t i = 1; whole && i < length; ++i) whole = (static_cast<unsigned char>(pLine[at + i]) & 0xC0) == 0x80;
    if (whole && lead >= 0x20 && lead != 0x7F) {
      quoted.append(pLine, at, length);
      at += length;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", lead);
      quoted += escaped;
      // Steps over the one bad byte only, so a valid character right after it is still read whole.
      ++at;
    }
  }
  return "\"" + quoted + "\"" + (at < pLine.size() ? "..." : "");
}

bool ParseFrame(const std::string& pText, long& pOut) {
  const char* end = pText.data() + pText.size();
  auto [ptr, ec] = std::from_chars(pText.data(), end, pOut);
  // Demanding ptr == end refuses trailing text such as "12x"; a number too large for a long comes
  // back as an error in ec.
  return ec == std::errc() && ptr == end && pOut >= 0;
}

bool ParseCoordinate(const std::string& pText, float& pOut) {
  char* end = nullptr;
  pOut = std::strtof(pText.c_str(), &end);
  // strtof also accepts "inf" and "nan", hence the finite check beside the range.
  return end == pText.c_str() + pText.size() && std::isfinite(pOut) && std::fabs(pOut) <= TouchScript::kMaxCoordinate;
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
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // gcount, not the stream's state, tells how much arrived: a file shorter than the buffer ends
  // the read early, which is the normal case.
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
  for (int number = 1; std::getline(pIn, line); ++number) {
    // getline leaves the \r of a Windows line ending in place, and an error message would quote
    // it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) fields.push_back(word);
    if (fields.empty() || fields[0][0] == '#') continue;

    auto fail = [&](const std::string& pWhy) {
      pError = pName + ":" + std::to_string(number) + ": " + pWhy + " in " + Quote(line);
      // Drops the reports read so far, so a script that fails halfway replays nothing.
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
    // Equal frames pass, so one frame may hold several reports. QueueFrame depends on this order,
    // as it stops at the first report of a later frame.
    if (!mReports.empty() && report.mFrame < mReports.back().mFrame) {
      return fail("frame " + fields[0] + " is earlier than frame " + std::to_string(mReports.back().mFrame) + " before it");
    }
    mReports.push_back(report);
  }
  return true;
}

// With reports on frames 0, 0 and 3, the call for frame 0 sends two, those for 1 and 2 send none,
// and the call for 3 sends the last. A repeated call for the same frame sends nothing more.
void TouchScript::QueueFrame(long pFrame) {
  // Reports of frames already past (a script that starts before the loop) go out now.
  for (; mNext < mReports.size() && mReports[mNext].mFrame <= pFrame; ++mNext) {
    const Report& r = mReports[mNext];
    platform::Input::QueueTouch(r.mPhase, r.mX, r.mY);
  }
}
