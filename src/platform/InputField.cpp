/*
 * Runs a one-line text field: each update takes in the machine's editor, then the keys while
 * focused, then reports the field's rectangle, text and focus to the backend. Both inputs end in
 * SetText, which keeps the stored text, the child view and the placeholder in step. All fields
 * share sShownField, the last one reported, so editor events reach that field alone and only after
 * an earlier update has shown it.
 */
#include "platform/InputField.h"

#include <algorithm>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"
#include "platform/ProcessState.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace platform {

namespace {
// Removes the last UTF-8 character.
void PopCharacter(std::string& pText) {
  while (!pText.empty()) {
    unsigned char c = static_cast<unsigned char>(pText.back());
    pText.pop_back();
    // Continuation bytes look like 10xxxxxx, so the loop stops once it has removed a lead byte:
    // for C3 A9 it drops A9, goes on, drops C3 and ends.
    if ((c & 0xC0) != 0x80) break;
  }
}
size_t CharacterCount(const std::string& pText) {
  size_t count = 0;
  for (unsigned char c : pText) count += (c & 0xC0) != 0x80;
  return count;
}
// The first pMax UTF-8 characters of pText.
std::string FirstCharacters(const std::string& pText, size_t pMax) {
  size_t count = 0;
  for (size_t i = 0; i < pText.size(); ++i) {
    // The count rises only at lead bytes. With pMax 2, "aéb" is cut at byte 3, where the third
    // character starts, so no character is split.
    if ((static_cast<unsigned char>(pText[i]) & 0xC0) != 0x80 && count++ == pMax) return pText.substr(0, i);
  }
  return pText;
}

// The field the backend was last shown: the one the machine's editor lies over.
const InputField* sShownField = nullptr;
const bool kResets = ProcessState::OnReset([] { sShownField = nullptr; });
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
  PointerEvents::SetFocused(GetObject());
  mFocused = true;
  mAllSelected = true;
  UpdatePlaceholder();
}

void InputField::EndEdit() {
  if (!mFocused) return;
  mFocused = false;
  UpdatePlaceholder();
  // Listeners run from a copy, since one may add another to this field and so reallocate the
  // vector. The focus is already cleared, so a nested EndEdit returns at once.
  std::vector<Listener> listeners = mEndEdit;
  for (auto& listener : listeners) listener(mText);
}

void InputField::OnUpdate() {
  ApplyEditor();
  if (mFocused) ApplyKeys();
  ShowToBackend();
}

void InputField::OnDestroy() {
  // Otherwise the pointer would outlive the field.
  if (sShownField == this) sShownField = nullptr;
}

// The editor's focus, then its text (it replaces the field's, as the editor holds the whole
// text), then its end, as they came.
void InputField::ApplyEditor() {
  if (sShownField != this) return;
  EditorChange change = Input::GetEditorChange();
  if (change == EditorChange::kFocused && !mFocused) Focus();
  if (const auto& text = Input::GetEditorText(); text && mFocused) {
    mAllSelected = false;
    // The clamp keeps a negative maximum from turning into a huge size_t.
    SetText(FirstCharacters(*text, static_cast<size_t>(std::max(0, mMaxLength))));
  }
  if (change == EditorChange::kEnded) EndEdit();
}

void InputField::ApplyKeys() {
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
    // The limit is tested only at lead bytes, so a last character is taken whole: with 7 of 8
    // held, both bytes of "é" enter and the next character stops the loop.
    if (CharacterCount(text) >= static_cast<size_t>(mMaxLength) && (static_cast<unsigned char>(c) & 0xC0) != 0x80) break;
    text.push_back(c);
  }
  if (Input::GetKeyDown(KeyCode::kBackspace)) PopCharacter(text);
  if (text != mText) SetText(text);
  // Return comes last, so listeners also get the text typed in the same frame.
  if (Input::GetKeyDown(KeyCode::kReturn)) EndEdit();
}

void InputField::ShowToBackend() {
  Engine* engine = Engine::Current();
  Backend* backend = engine ? engine->GetBackend() : nullptr;
  if (!backend) return;
  const Vector2& size = GetObject()->GetSize();
  const Vector2& pivot = GetObject()->GetPivot();
  TextFieldView view;
  // The bounds start inside out, so the first corner sets all four; taking every corner keeps the
  // box right for a turned object.
  view.mLeft = view.mBottom = 1e30f;
  view.mRight = view.mTop = -1e30f;
  const float ppu = Screen::PixelsPerUnit();
  for (float fx : {0.0f, 1.0f}) {
    for (float fy : {0.0f, 1.0f}) {
      Vector3 corner = GetObject()->TransformPoint({(fx - pivot.x) * size.x, (fy - pivot.y) * size.y, 0});
      // Moves the origin from the canvas centre to its left edge, then scales to pixels: x -50 on
      // a canvas 400 wide at 2 pixels per unit gives 300.
      float x = (corner.x + Screen::CanvasWidth() * 0.5f) * ppu;
      float y = (corner.y + Screen::kCanvasHeight * 0.5f) * ppu;
      view.mLeft = std::min(view.mLeft, x);
      view.mRight = std::max(view.mRight, x);
      view.mBottom = std::min(view.mBottom, y);
      view.mTop = std::max(view.mTop, y);
    }
  }
  view.mText = mText;
  view.mFocused = mFocused;
  backend->ShowTextField(view);
  sShownField = this;
}

}  // namespace platform
