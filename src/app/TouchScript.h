#pragma once
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "platform/Input.h"

// Touch reports recorded as text, replayed into the input frame by frame: for tests, bug
// reports and bots. One report a line, "FRAME PHASE X Y": the frame counted from 0 (the first
// frame), PHASE one of down, move, up, and X, Y in screen pixels from the bottom left. Blank
// lines and lines starting with # are skipped; frames never go backwards.
class TouchScript {
 public:
  // A script is a regular file of at most this size; coordinates lie within ± this many pixels.
  static constexpr long kMaxBytes = 16L * 1024 * 1024;
  static constexpr int kMaxCoordinate = 100000;

  struct Report {
    long mFrame = 0;
    platform::TouchPhase mPhase = platform::TouchPhase::kBegan;
    float mX = 0.0f;
    float mY = 0.0f;
  };

  // False, with a one-line message naming the file and the line, when the file cannot be read
  // or a line is malformed.
  bool Load(const std::string& pFile, std::string& pError);
  bool Parse(std::istream& pIn, const std::string& pName, std::string& pError);
  // Hands the input the reports of frame pFrame; call once per frame, before the frame's step.
  void QueueFrame(long pFrame);

  const std::vector<Report>& GetReports() const { return mReports; }

 private:
  std::vector<Report> mReports;
  std::size_t mNext = 0;
};
