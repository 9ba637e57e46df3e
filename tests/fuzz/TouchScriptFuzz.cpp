// Fuzzes the touch-script reader: any bytes are read without a crash, a script it takes holds
// only finite coordinates within the stated range and frames that never go back, and a script
// it refuses gets one short line naming the bad line, without control characters.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/TouchScript.h"

namespace {
void Require(bool pCondition) {
  if (!pCondition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t pSize) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(pData), pSize));
  TouchScript script;
  std::string error;
  if (script.Parse(in, "s", error)) {
    long frame = 0;
    for (const TouchScript::Report& report : script.GetReports()) {
      Require(std::isfinite(report.mX) && std::isfinite(report.mY));
      Require(std::fabs(report.mX) <= TouchScript::kMaxCoordinate && std::fabs(report.mY) <= TouchScript::kMaxCoordinate);
      Require(report.mFrame >= frame);
      frame = report.mFrame;
    }
    return 0;
  }
  Require(script.GetReports().empty());
  Require(error.rfind("s:", 0) == 0);
  for (char c : error) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  // The name, the line number, the reason and at most 80 characters of the line, escaped.
  Require(error.size() <= 200 + 80 * 4);
  return 0;
}
