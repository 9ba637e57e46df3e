#include "app/TouchScript.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
bool ParseFrame(const std::string& pText, long& pOut) {
  const char* end = pText.data() + pText.size();
  auto [ptr, ec] = std::from_chars(pText.data(), end, pOut);
  return ec == std::errc() && ptr == end && pOut >= 0;
}

bool ParseCoordinate(const std::string& pText, float& pOut) {
  char* end = nullptr;
  pOut = std::strtof(pText.c_str(), &end);
  return end == pText.c_str() + pText.size() && std::isfinite(pOut);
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
  std::ifstream in(pFile);
  if (!in) {
    pError = pFile + ": cannot read the touch script";
    return false;
  }
  return Parse(in, pFile, pError);
}

bool TouchScript::Parse(std::istream& pIn, const std::string& pName, std::string& pError) {
  mReports.clear();
  mNext = 0;
  std::string line;
  for (int number = 1; std::getline(pIn, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) fields.push_back(word);
    if (fields.empty() || fields[0][0] == '#') continue;

    auto fail = [&](const std::string& pWhy) {
      pError = pName + ":" + std::to_string(number) + ": " + pWhy + " in \"" + line + "\"";
      mReports.clear();
      return false;
    };
    if (fields.size() != 4) return fail("want FRAME PHASE X Y");
    Report report;
    if (!ParseFrame(fields[0], report.mFrame)) return fail("the frame must be a whole number of 0 or more");
    if (!ParsePhase(fields[1], report.mPhase)) return fail("the phase must be down, move or up");
    if (!ParseCoordinate(fields[2], report.mX) || !ParseCoordinate(fields[3], report.mY)) {
      return fail("X and Y must be numbers of screen pixels");
    }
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
