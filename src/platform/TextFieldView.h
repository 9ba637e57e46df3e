#pragma once
#include <string>

namespace platform {

// A text field as the game shows it this frame, for a machine with text editing of its own (a
// phone's soft keyboard, an input method), which may lay its own editor over the field.
struct TextFieldView {
  // The field's rectangle in screen pixels, from the bottom left.
  float mLeft = 0, mBottom = 0, mRight = 0, mTop = 0;
  std::string mText;
  bool mFocused = false;

  bool operator==(const TextFieldView&) const = default;
};

}  // namespace platform
