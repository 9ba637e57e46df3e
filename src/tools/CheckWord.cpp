/*
 * Builds a grid of text cells from one template object, fills it with one page of
 * WordData::mWordList at a time and logs the entries that fail its check. Starting the component
 * loads the list, counts the pages, hooks up the buttons and the input field and makes the cells.
 * After that the page buttons change mCurrentPage and call UpdateIndex, which redraws the label
 * and the cells and stores the page number, so the next start opens on the same page.
 */
#include "tools/CheckWord.h"

#include <algorithm>

#include "board/WordData.h"
#include "board/WordData_AllWords.h"
#include "frame/GameDefine.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Utf.h"

using platform::Log;
using platform::Object;
using platform::Utf;

namespace {
// A child that is missing or has no Button is passed over, so the rest of the scene still starts.
void OnPress(Object* pRoot, const char* pChild, std::function<void()> pListener) {
  Object* child = pRoot->Find(pChild);
  if (auto* button = child ? child->GetComponent<platform::Button>() : nullptr) button->AddListener(std::move(pListener));
}
}  // namespace

void CheckWord::OnStart() {
  WordData::Init();
  auto count = static_cast<std::int32_t>(WordData::mWordList.size());
  // Rounds up to count a part-filled last page: 100 words at 39 a page make 2 full pages with 22
  // left over, so 3.
  mTotalPage = count / mWordNumPrePage + (count % mWordNumPrePage != 0 ? 1 : 0);
  // The stored page may lie outside the present list. The inner max is for an empty list:
  // std::clamp needs an upper bound no lower than 1.
  mCurrentPage = std::clamp(GameDefine::GetEncryNum("Page"), 1, std::max(mTotalPage, 1));
  Log::Debug("共有词语: " + std::to_string(count) + " 个");

  Object* root = GetObject();
  if (Object* field = root->Find("InputField")) {
    if (auto* input = field->GetComponent<platform::InputField>()) {
      input->AddEndEditListener([this](const std::string& pText) { EndEdit(pText); });
    }
  }
  if (Object* index = root->Find("Index")) mIndexText = index->GetComponent<platform::Text>();
  OnPress(root, "Button01", [this] { PreButton(); });
  OnPress(root, "Button02", [this] { NextButton(); });
  OnPress(root, "OKButton", [this] { OKButton(); });
  OnPress(root, "BackButton", [this] { BackButton(); });
  // The cells have to exist before UpdateIndex, which fills them through ShowWord.
  InitWordObj();
  UpdateIndex();
  StartRoutine(CheckAllWords());
}

void CheckWord::InitWordObj() {
  Object* word = GetObject()->Find("Word");
  if (!word) return;
  platform::Vector3 p = word->GetLocalPosition();
  if (mWordNumPrePage > 2) {
    for (int i = 0; i < mWordNumPrePage / 3; ++i) {
      // Cells are added row by row, the order in which ShowWord fills them: row 1, column 2 is
      // entry 5, placed 170 right of and 35 below the template.
      for (int j = 0; j < 3; ++j) {
        Object* cell = GetObject()->CreateChild("Word");
        cell->SetSize(word->GetSize());
        cell->SetPivot(word->GetPivot());
        cell->SetLocalPosition(p + platform::Vector3{85.0f * static_cast<float>(j), -35.0f * static_cast<float>(i), 0});
        cell->SetLocalScale(GameDefine::kScaleOne);
        auto* text = cell->AddComponent<platform::Text>();
        if (auto* model = word->GetComponent<platform::Text>()) {
          text->SetFontSize(model->GetFontSize());
          text->SetColor(model->GetColor());
          text->SetAlign(model->GetAlign());
        }
        mTextList.push_back(text);
      }
    }
  }
  // The template goes last, as each cell copies its size, pivot and font settings.
  word->Destroy();
}

void CheckWord::UpdateIndex() {
  if (mIndexText) mIndexText->SetText(std::to_string(mCurrentPage) + " / " + std::to_string(mTotalPage));
  ShowWord();
  GameDefine::SetEncryNum("Page", mCurrentPage);
}

void CheckWord::ShowWord() {
  for (int k = 0; k < mWordNumPrePage && k < static_cast<int>(mTextList.size()); ++k) {
    // On page 2 the first cell shows entry 39. An index past the end gives an empty string, which
    // clears the word left from the page before.
    size_t index = static_cast<size_t>(k + mWordNumPrePage * (mCurrentPage - 1));
    mTextList[static_cast<size_t>(k)]->SetText(index < WordData::mWordList.size() ? Utf::ToUtf8(WordData::mWordList[index])
                                                                                  : std::string());
  }
}

void CheckWord::PreButton() {
  mCurrentPage = mCurrentPage > 1 ? mCurrentPage - 1 : mTotalPage;
  UpdateIndex();
}

void CheckWord::NextButton() {
  mCurrentPage = mCurrentPage < mTotalPage ? mCurrentPage + 1 : 1;
  UpdateIndex();
}

void CheckWord::EndEdit(const std::string& pData) {
  mInputNum = std::clamp(GameDefine::GetIntByString(pData), 1, std::max(mTotalPage, 1));
}

void CheckWord::OKButton() {
  // mInputNum starts at 1, so OK pressed before any number was entered goes to page 1.
  mCurrentPage = mInputNum;
  UpdateIndex();
}

void CheckWord::BackButton() { platform::Engine::Current()->LoadScene("Menu"); }

platform::Routine CheckWord::CheckAllWords() {
  co_await platform::WaitForSeconds(1.0f);
  Log::Debug("查看中...");
  bool ok = true;
  for (const std::u16string& w : WordData::mWordList) {
    // Counts UTF-16 units, so a character outside the basic plane would count as two. One word can
    // log both errors.
    if (w.size() != 4) {
      Log::Error("这个不是成语: " + Utf::ToUtf8(w));
      ok = false;
    }
    if (!IsInAllWords(w)) {
      Log::Error("这个词语不在词库中..." + Utf::ToUtf8(w));
      ok = false;
    }
  }
  Log::Debug("查看完毕...");
  if (ok) Log::Debug("恭喜，没有任何问题!");
}

// The dictionary's index answers as the first-match scan would: present or not.
bool CheckWord::IsInAllWords(const std::u16string& pWord) const { return WordData_AllWords::IsHave(pWord); }
