/*
 * While focused, each update edits a copy of the text with the frame's typed characters and keys,
 * then stores it through SetText, which keeps the child view and the placeholder in step. Before
 * OnStart has found those children, SetText only stores the text.
 */
#include "platform/InputField.h"

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace platform {

namespace {
// Removes the last UTF-8 character.
void PopCharacter(std::string& pText) {
  // Continuation bytes have the form 10xxxxxx, so popping goes on until a lead byte is gone: for
  // C3 A9 both bytes go.
  while (!pText.empty()) {
    unsigned char c = static_cast<unsigned char>(pText.back());
    pText.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
size_t CharacterCount(const std::string& pText) {
  size_t count = 0;
  for (unsigned char c : pText) count += (c & 0xC0) != 0x80;
  return count;
}
}  // namespace

void InputField::ReadSettings(const Settings& pSettings) {
  mText = pSettings.GetString("text", mText);
  mMaxLength = pSettings.GetInt("maxLength", mMaxLength);
}

void InputField::OnStart() {
  if (Object* child = GetObject()->Find("Text")) mTextView = child->GetComponent<Text>();
  mPlaceholder = GetObject()->Find("Placeholder");
  SetText(mText);
}

void InputField::SetText(std::string pText) {
  mText = std::move(pText);
  if (mTextView) mTextView->SetText(mText);
  UpdatePlaceholder();
}

void InputField::UpdatePlaceholder() {
  if (mPlaceholder) mPlaceholder->SetActive(mText.empty() && !mFocused);
}

// Like a phone's field, a fresh focus selects the whole text: typing replaces it.
void InputField::Focus() {
  mFocused = true;
  mAllSelected = true;
  UpdatePlaceholder();
}

void InputField::EndEdit() {
  // Focus is cleared before the listeners run, so a listener that calls EndEdit again returns
  // here.
  if (!mFocused) return;
  mFocused = false;
  UpdatePlaceholder();
  // Iterates over a copy, so a listener may add another without upsetting the loop.
  std::vector<Listener> listeners = mEndEdit;
  for (auto& listener : listeners) listener(mText);
}

void InputField::OnUpdate() {
  if (!mFocused) return;
  std::string text = mText;
  if (mAllSelected && (!Input::GetTypedText().empty() || Input::GetKeyDown(KeyCode::kBackspace))) {
    text.clear();
    mAllSelected = false;
    if (Input::GetTypedText().empty()) {
      SetText(text);
      return;
    }
  }
  for (char c : Input::GetTypedText()) {
    // The limit is tested only at lead bytes, so the last admitted character still receives its
    // continuation bytes.
    if (CharacterCount(text) >= static_cast<size_t>(mMaxLength) && (static_cast<unsigned char>(c) & 0xC0) != 0x80) break;
    text.push_back(c);
  }
  if (Input::GetKeyDown(KeyCode::kBackspace)) PopCharacter(text);
  if (text != mText) SetText(text);
  // Comes last so that listeners get the text typed in this same frame.
  if (Input::GetKeyDown(KeyCode::kReturn)) EndEdit();
}

}  // namespace platform
