#include "results/ResultIdiomPage.h"

#include "board/IdiomPinyin.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "play/TargetManager.h"
#include "records/IdiomBook.h"
#include "services/SoundManager.h"
#include "shell/IdiomCard.h"
#include "toolkit/ZebTipClick.h"

using platform::Object;

namespace {
// The result page's parts that the idiom page covers.
constexpr const char* kResultParts[] = {"Star", "Line", "Level", "Time", "Score", "Title", "InfoButton"};

// The line spacing of the page's text, as a share of its font size.
constexpr float kLinePitch = 1.448f;

ResultIdiomPage::PageLine Line(const std::u16string& pIdiom) {
  return {platform::Utf::ToUtf8(pIdiom) + "   " + IdiomPinyin::PinyinOf(pIdiom), IdiomPinyin::PositionOf(pIdiom)};
}
}  // namespace

std::vector<ResultIdiomPage::PageLine> ResultIdiomPage::PageLines() const {
  const TargetManager* targets = mTargets;
  if (!targets) return {};
  std::vector<PageLine> lines;
  for (const std::u16string& idiom : targets->mFoundWordList) lines.push_back(Line(idiom));
  std::vector<PageLine> missed;
  // The panel holds about a dozen lines; the missed ones fill what is left.
  for (const std::u16string& idiom : targets->mTargetWordList) {
    if (lines.size() + missed.size() >= 11) break;
    if (!targets->IsFound(idiom)) missed.push_back(Line(idiom));
  }
  if (lines.empty())
    lines.push_back({IdiomBook::Say("这一关没有找到成语", "這一關沒有找到成語", "No idioms found in this level"), -1});
  if (!missed.empty() && !mIsWin) {
    lines.push_back({"", -1});
    lines.push_back({IdiomBook::Say("没找到的：", "沒找到的：", "Not found:"), -1});
    lines.insert(lines.end(), missed.begin(), missed.end());
  }
  return lines;
}

std::string ResultIdiomPage::PageText() const {
  std::string text;
  for (const PageLine& line : PageLines()) text += (text.empty() ? "" : "\n") + line.mText;
  return text;
}

// One press area over each idiom's line of the page: a tap opens the idiom's card. The page's
// lines stand centred in its box, one pitch apart.
void ResultIdiomPage::MakeLineButtons(platform::Object* pPage) {
  auto* text = pPage->GetComponent<platform::Text>();
  if (!text) return;
  const std::vector<PageLine> lines = PageLines();
  const float pitch = kLinePitch * text->GetFontSize();
  platform::Engine* engine = platform::Engine::Current();
  for (size_t i = 0; i < lines.size(); ++i) {
    const int position = lines[i].mPosition;
    if (position < 0) continue;
    Object* line = engine->CreateObject("IdiomLine" + std::to_string(i), pPage);
    line->SetSize({pPage->GetSize().x, pitch});
    line->SetLocalPosition({0, ((static_cast<float>(lines.size()) - 1) / 2 - static_cast<float>(i)) * pitch, 0});
    line->AddComponent<platform::Button>()->AddListener([this, position] {
      SoundManager::GetIntance()->PlayButtonSound();
      IdiomCard::Open(GetObject(), position);
    });
  }
}

void ResultIdiomPage::OnStart() {
  platform::Object* board = GetObject()->Find("Board");
  if (!board) return;
  if (platform::Object* page = board->Find("Idioms"))
    if (auto* text = page->GetComponent<platform::Text>()) {
      text->SetText(PageText());
      MakeLineButtons(page);
    }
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
