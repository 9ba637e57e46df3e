#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace platform {

// A press area over its object's rectangle. A press counts when the pointer goes down and
// comes up inside the rectangle, and nothing drawn above it took the press.
class Button : public Component {
 public:
  // Presses on its object are its own.
  bool IsRaycastTarget() const override { return true; }
  bool IsPressable() const override { return true; }
  using Listener = std::function<void()>;
  void AddListener(Listener pListener) { mListeners.push_back(std::move(pListener)); }
  void RemoveAllListeners() { mListeners.clear(); }
  bool IsInteractable() const { return mInteractable; }
  void SetInteractable(bool p) { mInteractable = p; }
  // Runs the listeners as a press would; they may add listeners or destroy the button.
  void Press();

  void ReadSettings(const Settings& pSettings) override;

 private:
  std::vector<Listener> mListeners;
  bool mInteractable = true;
};

}  // namespace platform
