#include "support/ErrorLogGuard.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

// Run on its own by the ErrorLogGuardFailsAnUnexpectedError test (tests/CMakeLists.txt), which
// passes only when this test fails, naming its line.
TEST(ErrorLogGuardTest, DISABLED_AnUnexpectedErrorFailsTheTest) { platform::Log::Error("a fault nobody expected"); }

TEST(ErrorLogGuardTest, DeclaredFaultsAndRoutineErrorsPass) {
  ErrorLogGuard::Expect("a fault this test causes");
  platform::Log::Error("a fault this test causes on purpose");
  platform::Log::RoutineError("a candidate refused, as every draw refuses some");
  platform::Log::Debug("and any number of debug lines");
}
