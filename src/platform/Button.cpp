#include "platform/Button.h"

#include "platform/Settings.h"

namespace platform {

void Button::Press() {
  if (!mInteractable || IsDestroyed()) return;
  // A listener may add listeners or destroy the button: run a copy.
  std::vector<Listener> listeners = mListeners;
  for (auto& listener : listeners) listener();
}

void Button::ReadSettings(const Settings& pSettings) {
  mInteractable = pSettings.GetBool("interactable", mInteractable);
}

}  // namespace platform
