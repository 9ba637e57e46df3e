#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"

// Holds every test to the game's error policy: a fault written to the error log fails the
// running test unless the test said it would come. Routine errors (a candidate refused for
// holding a keyword, say) are the game's daily work and never fail a test.
class ErrorLogGuard : public testing::EmptyTestEventListener {
 public:
  // Error lines containing pPart are expected for the rest of the running test.
  static void Expect(std::string pPart);

  void OnTestStart(const testing::TestInfo& pTest) override;
  void OnTestEnd(const testing::TestInfo& pTest) override;

 private:
  static inline std::vector<std::string> sExpected;
  std::unique_ptr<platform::Log::Capture> mErrors;
};
