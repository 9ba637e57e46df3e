#pragma once
#include <string>

// The level's target bookkeeping as the board generator uses it: the generator registers every
// idiom it hides, asks whether an idiom is taken already, and starts over on a failed attempt.
// The bookkeeping itself is played on the board, above it.
class BoardTargets {
 public:
  // Forgets every registered target.
  virtual void ResetData() = 0;
  virtual bool IsHave(const std::u16string& pWord) const = 0;
  virtual void InitTargetWord(const std::u16string& pWord) = 0;

 protected:
  ~BoardTargets() = default;
};
