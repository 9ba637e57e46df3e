#pragma once
#include <optional>

#include "platform/TextFieldView.h"

namespace platform {

// The page's own input over the game's text field (web/textField.js): placed over the field
// while the game shows it, so that a touch on the field focuses a real editable element and the
// phone's soft keyboard and input methods work on it. What the player does there comes back as
// Input's editor events.
class WebTextField {
 public:
  // The field the game shows this frame.
  void Show(const TextFieldView& pView) { mThisFrame = pView; }
  // Moves what the page's input did since the last frame into Input.
  void TakeEvents();
  // Tells the page where the field is now (only when that changed), or that there is none.
  void EndFrame(int pFrameWidth, int pFrameHeight);

 private:
  std::optional<TextFieldView> mThisFrame;
  std::optional<TextFieldView> mOnPage;
};

}  // namespace platform
