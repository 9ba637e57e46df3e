#include "support/ErrorLogGuard.h"

void ErrorLogGuard::Expect(std::string pPart) { sExpected.push_back(std::move(pPart)); }

void ErrorLogGuard::OnTestStart(const testing::TestInfo&) {
  sExpected.clear();
  mErrors = std::make_unique<platform::Log::Capture>(platform::LogLevel::kError);
}

void ErrorLogGuard::OnTestEnd(const testing::TestInfo&) {
  if (!mErrors) return;
  std::string unexpected;
  int count = 0;
  for (const platform::LogLine& line : mErrors->Lines()) {
    if (line.mRoutine) continue;
    bool expected = false;
    for (const std::string& part : sExpected) expected = expected || line.mText.find(part) != std::string::npos;
    if (expected) continue;
    // The first few say what went wrong; a flood of one fault need not be read whole.
    if (++count <= 5) unexpected += "\n  " + line.mText;
  }
  mErrors.reset();
  sExpected.clear();
  // Reported while the test is still the running one, so that it counts against it.
  if (count > 0) {
    ADD_FAILURE() << count << " unexpected error line(s) in the log (declare an expected one with "
                  << "ErrorLogGuard::Expect):" << unexpected;
  }
}
