#include "results/ResultIdiomPage.h"

#include "board/IdiomPinyin.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "play/TargetManager.h"
#include "records/IdiomBook.h"
#include "services/SoundManager.h"
#include "toolkit/ZebTipClick.h"

namespace {
// The result page's parts that the idiom page covers.
constexpr const char* kResultParts[] = {"Star", "Line", "Level", "Time", "Score", "Title", "InfoButton"};

std::string Line(const std::u16string& pIdiom) {
  return platform::Utf::ToUtf8(pIdiom) + "   " + IdiomPinyin::PinyinOf(pIdiom);
}
}  // namespace

std::string ResultIdiomPage::PageText() const {
  const TargetManager* targets = mTargets;
  if (!targets) return "";
  std::string text;
  for (const std::u16string& idiom : targets->mFoundWordList) text += (text.empty() ? "" : "\n") + Line(idiom);
  std::string missed;
  int lines = static_cast<int>(targets->mFoundWordList.size());
  // The panel holds about a dozen lines; the missed ones fill what is left.
  for (const std::u16string& idiom : targets->mTargetWordList) {
    if (lines >= 11) break;
    if (targets->IsFound(idiom)) continue;
    missed += "\n" + Line(idiom);
    ++lines;
  }
  if (text.empty()) {
    text = IdiomBook::Say("这一关没有找到成语", "這一關沒有找到成語", "No idioms found in this level");
  }
  if (!missed.empty() && !mIsWin)
    text += std::string("\n\n") + IdiomBook::Say("没找到的：", "沒找到的：", "Not found:") + missed;
  return text;
}

void ResultIdiomPage::OnStart() {
  platform::Object* board = GetObject()->Find("Board");
  if (!board) return;
  if (platform::Object* page = board->Find("Idioms"))
    if (auto* text = page->GetComponent<platform::Text>()) text->SetText(PageText());
  platform::Object* button = board->Find("IdiomsButton");
  if (auto* press = button ? button->GetComponent<platform::Button>() : nullptr) {
    press->AddListener([this] {
      SoundManager::GetIntance()->PlayButtonSound();
      ShowIdioms(!mShowing);
    });
  }
}

void ResultIdiomPage::ShowIdioms(bool pShow) {
  mShowing = pShow;
  // Back turns the page back to the result.
  if (!pShow) {
    mBack.Release();
  } else {
    mBack = platform::BackKey::Handler("idioms", [this] {
      SoundManager::GetIntance()->PlayButtonSound();
      ShowIdioms(false);
      return true;
    });
  }
  platform::Object* board = GetObject()->Find("Board");
  if (!board) return;
  for (const char* part : kResultParts)
    if (platform::Object* o = board->Find(part)) o->SetActive(!pShow);
  if (platform::Object* page = board->Find("Idioms")) page->SetActive(pShow);
  // The tap hint points at the title, which the idiom page covers.
  if (ZebTipClick* tip = ZebTipClick::pInstance; tip && tip->GetObject()->GetParent() == GetObject())
    tip->GetObject()->SetActive(!pShow);
}
