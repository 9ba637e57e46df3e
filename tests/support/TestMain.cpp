#include <gtest/gtest.h>

#include "support/ErrorLogGuard.h"

// The tests' main: Google Test's own, with every test held to the error policy.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ErrorLogGuard);
  return RUN_ALL_TESTS();
}
