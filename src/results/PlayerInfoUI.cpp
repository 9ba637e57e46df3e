/*
 * Fills the statistics panel once, when it starts, and then hides it; Show and Close afterwards
 * only switch its visibility and the back key handler. The figures come from GameData at that
 * moment, so the panel has to be created after the level's result is stored. The title ladder is
 * written as one text, and the mark behind the player's line is placed by calculating where that
 * line falls.
 */
#include "results/PlayerInfoUI.h"

#include <algorithm>
#include <string>

#include "frame/GameDefine.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/ProcessState.h"
#include "platform/Text.h"
#include "records/GameData.h"
#include "services/GameRes.h"
#include "services/SoundManager.h"

using platform::Object;

namespace {
bool IsSimplified() { return GameDefine::kLauguage == GameLauguage::kChineseSimplified; }

void SetText(Object* pRoot, const char* pPath, const std::string& pText) {
  Object* o = pRoot->Find(pPath);
  if (auto* text = o ? o->GetComponent<platform::Text>() : nullptr) text->SetText(pText);
}

// The distance between two lines of a text, in font sizes: the line height of Noto Sans CJK.
constexpr float kLinePitch = 1.448f;
// Must equal the number of lines InitText_C writes, since the mark's position is worked out from
// it.
constexpr int kTitleCount = 8;

float BoardFactor() {
  switch (GameDefine::kPhoneType) {
    case PhoneType::kIPad: return 1.2f;
    case PhoneType::kIPad_1443: return 1.15f;
    case PhoneType::kIPhone: return 1.1f;
    case PhoneType::kIPhoneX: return 1.0f;
  }
  return 1.0f;
}
}  // namespace

PlayerInfoUI* PlayerInfoUI::Create(Object* pCanvas) {
  Object* panel = GameRes::GetInstance()->CreateObject(
      "Prefab_PlayerInfo", GameDefine::GetPrefabPath("Prefab_PlayerInfo"), {0, 0, 0}, 1.0f, true,
      pCanvas);
  return panel ? panel->AddComponent<PlayerInfoUI>() : nullptr;
}

// Straight lines that meet at the band limits: a score of 5000 gives 50 by the second line and by
// the third. The result is cut down to a whole number, so 2100 gives 15.75 + 12.5 = 28.25, shown
// as 28. The last line passes 100 for large scores (200000 gives 107), which is why InitText_B
// clamps it.
std::int32_t PlayerInfoUI::GetRatio(std::int64_t pScore) {
  // Single precision throughout: each product and sum is rounded to float before it is used.
  float s = static_cast<float>(pScore);
  auto line = [s](float pSlope, float pOffset) {
    float product = pSlope * s;
    float sum = product + pOffset;
    return static_cast<std::int32_t>(sum);
  };
  if (pScore < 1) return 0;
  if (pScore <= 1000) return line(0.016666668f, 3.3333333f);
  if (pScore <= 5000) return line(0.0075f, 12.5f);
  if (pScore <= 10000) return line(0.006f, 20.0f);
  if (pScore <= 20000) return line(0.001f, 70.0f);
  if (pScore <= 50000) return line(0.00016666666f, 86.666664f);
  return line(0.00008f, 91.0f);
}

void PlayerInfoUI::OnStart() {
  Object* root = GetObject();
  if (Object* board = root->Find("Board")) board->SetLocalScale(GameDefine::kScaleOne * BoardFactor());
  Object* close = root->Find("Board/CloseButton");
  if (auto* button = close ? close->GetComponent<platform::Button>() : nullptr) button->AddListener([this] { Close(); });
  InitText_A();
  InitText_B();
  InitText_C();
  ShowLicencesLink();
  // Hidden last, once everything is filled in and wired; Show does not refresh the texts.
  root->SetActive(false);
}

namespace {
// The constant exists for its initializer, which registers the reset at program start: the page
// address is static and would otherwise outlive a reset of the process state.
const bool kResets = platform::ProcessState::OnReset([] { PlayerInfoUI::SetLicencesPage(""); });
}  // namespace

// The address must be set before the panel starts, as the link is switched on only here. The press
// reads the address again, so it opens the value current at that time.
void PlayerInfoUI::ShowLicencesLink() {
  Object* link = sLicencesPage.empty() ? nullptr : GetObject()->Find("Board/Licences");
  if (!link) return;
  link->SetActive(true);
  SetText(GetObject(), "Board/Licences/Text", IsSimplified() ? "开源许可" : "開源授權");
  if (auto* button = link->GetComponent<platform::Button>()) {
    button->AddListener([] { platform::Application::OpenURL(sLicencesPage); });
  }
}

void PlayerInfoUI::Show() {
  GetObject()->SetActive(true);
  // Back closes the panel, before anything under it.
  mBack = platform::BackKey::Handler("records", [this] {
    Close();
    return true;
  });
}

void PlayerInfoUI::Close() {
  // Released first, so that back reaches whatever lies under the panel once it is closed.
  mBack.Release();
  SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
  GetObject()->SetActive(false);
}

void PlayerInfoUI::InitText_A() {
  bool simplified = IsSimplified();
  Object* root = GetObject();
  SetText(root, "Board/Title", simplified ? "玩家信息" : "玩家資訊");
  // The highest level is one that has been reached but not yet won, so the wins are one fewer: a
  // highest level of 5 means 4 wins, and 1 means none.
  std::int32_t a = GameData::GetPlayerMaxLevel(GameDifficulty::kSimply) - 1;
  std::int32_t b = GameData::GetPlayerMaxLevel(GameDifficulty::kMedium) - 1;
  std::int32_t c = GameData::GetPlayerMaxLevel(GameDifficulty::kHard) - 1;
  const char* wins = simplified ? "胜利 " : "勝利 ";
  const char* points = simplified ? " 次，得到积分 " : " 次，得到積分 ";
  SetText(root, "Board/Text01", std::string(simplified ? "普通难度" : "普通難度") + wins + std::to_string(a) + points +
                                    std::to_string(GameData::kAddScore_1 * a));
  SetText(root, "Board/Text02", std::string(simplified ? "中等难度" : "中等難度") + wins + std::to_string(b) + points +
                                    std::to_string(GameData::kAddScore_2 * b));
  SetText(root, "Board/Text03", std::string(simplified ? "发狂难度" : "發狂難度") + wins + std::to_string(c) + points +
                                    std::to_string(GameData::kAddScore_3 * c));
}

void PlayerInfoUI::InitText_B() {
  bool simplified = IsSimplified();
  std::int64_t total = GameData::GetPlayerScore();
  std::int32_t p = std::clamp(GetRatio(total), 0, 99);
  SetText(GetObject(), "Board/Text04",
          std::string(simplified ? "您总积分为 " : "您總積分為 ") + std::to_string(total) +
              (simplified ? "，超过了全球 " : "，超過了全球 ") + std::to_string(p) + " % 的玩家");
}

void PlayerInfoUI::InitText_C() {
  const char* label = IsSimplified() ? "对应积分 " : "對應積分 ";
  std::string ladder;
  // GetLevelScore(i) is the score at which title i + 1 begins, so title i ends one point below it.
  // If GetLevelScore(0) were 100, the first line would read 0~99 and the second would start at
  // 100.
  for (int i = 0; i < 7; ++i) {
    std::int64_t lo = i == 0 ? 0 : GameData::GetLevelScore(i - 1);
    std::int64_t hi = GameData::GetLevelScore(i) - 1;
    ladder += GameData::GetTitle(i) + ":" + label + std::to_string(lo) + "~" + std::to_string(hi) + "\n";
  }
  // The top title has no upper limit, and its line has no line break after it, which keeps the
  // text at eight lines.
  ladder += GameData::GetTitle(7) + ":" + label + std::to_string(GameData::GetLevelScore(6)) + "及以上";
  SetText(GetObject(), "Board/Text05", ladder);
  MarkPlayerTitle();
}

void PlayerInfoUI::MarkPlayerTitle() {
  Object* ladder = GetObject()->Find("Board/Text05");
  Object* mark = GetObject()->Find("Board/Mark");
  auto* text = ladder ? ladder->GetComponent<platform::Text>() : nullptr;
  if (!text || !mark) return;
  const std::string own = GameData::GetTitleByScore(GameData::GetPlayerScore());
  // Titles are compared by their text; when none of the first seven matches, the search stops on
  // the last line.
  int line = 0;
  while (line < kTitleCount - 1 && GameData::GetTitle(line) != own) ++line;
  // The ladder's lines stand centred in its box, one pitch apart.
  float pitch = kLinePitch * text->GetFontSize();
  float y = ladder->GetLocalPosition().y + ((kTitleCount - 1) / 2.0f - static_cast<float>(line)) * pitch;
  mark->SetLocalPosition({ladder->GetLocalPosition().x, y, 0});
  mark->SetActive(true);
}
