#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

class Text;

// A one-line text field. A press focuses it with the whole text selected, so typing replaces
// it; typed text goes to the child "Text"; Return (or a press elsewhere) ends the edit and
// raises the end-of-edit listeners with the text. An optional child "Placeholder" shows while
// the field is empty and not being edited.
class InputField : public Component {
 public:
  // Presses on its object are its own.
  bool IsRaycastTarget() const override { return true; }
  using Listener = std::function<void(const std::string&)>;
  void AddEndEditListener(Listener pListener) { mEndEdit.push_back(std::move(pListener)); }
  const std::string& GetText() const { return mText; }
  void SetText(std::string pText);
  bool IsFocused() const { return mFocused; }
  void Focus();
  void EndEdit();

  void OnStart() override;
  void OnUpdate() override;
  void ReadSettings(const Settings& pSettings) override;

 private:
  std::string mText;
  bool mFocused = false;
  bool mAllSelected = false;
  int mMaxLength = 8;
  void UpdatePlaceholder();

  Text* mTextView = nullptr;
  Object* mPlaceholder = nullptr;
  std::vector<Listener> mEndEdit;
};

}  // namespace platform
