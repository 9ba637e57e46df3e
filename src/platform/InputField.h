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
// the field is empty and not being edited. Every frame it is shown, the field tells the backend
// where it is, so that a machine with an editor of its own (a phone's soft keyboard) can lay it
// over the field; that editor's focus and committed text then drive the field.
class InputField : public Component {
 public:
  // Presses on its object are its own.
  bool IsRaycastTarget() const override { return true; }
  bool IsPressable() const override { return true; }
  using Listener = std::function<void(const std::string&)>;
  void AddEndEditListener(Listener pListener) { mEndEdit.push_back(std::move(pListener)); }
  const std::string& GetText() const { return mText; }
  void SetText(std::string pText);
  bool IsFocused() const { return mFocused; }
  void Focus();
  void EndEdit();

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void ReadSettings(const Settings& pSettings) override;

 private:
  std::string mText;
  bool mFocused = false;
  bool mAllSelected = false;
  int mMaxLength = 8;
  void UpdatePlaceholder();
  void ApplyEditor();
  void ApplyKeys();
  void ShowToBackend();

  Text* mTextView = nullptr;
  Object* mPlaceholder = nullptr;
  std::vector<Listener> mEndEdit;
};

}  // namespace platform
