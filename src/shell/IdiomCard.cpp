#include "shell/IdiomCard.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "board/IdiomMeaning.h"
#include "board/IdiomPinyin.h"
#include "frame/GameDefine.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "records/IdiomBook.h"
#include "services/GameRes.h"
#include "services/SoundManager.h"

using platform::Object;
using platform::Text;

namespace {

constexpr float kMeaningFontSize = 15.0f;
// A line of text takes this many times its font size, as the renderer spaces wrapped lines.
constexpr float kLinePitch = 1.448f;
// The average advance of a Latin letter, space or punctuation mark, as a share of the font size,
// a little over the font's own so that an estimate never falls short.
constexpr float kLetterWidth = 0.48f;

Text* TextOf(Object* pRoot, const char* pPath) {
  Object* o = pRoot->Find(pPath);
  return o ? o->GetComponent<Text>() : nullptr;
}

void Put(Object* pRoot, const char* pPath, float pY, float pWidth, float pHeight) {
  if (Object* o = pRoot->Find(pPath)) {
    o->SetLocalPosition({0, pY, 0});
    o->SetSize({pWidth, pHeight});
  }
}

const char* DifficultyName(int pDifficulty) {
  switch (pDifficulty) {
    case 1: return IdiomBook::Say("普通难度", "普通難度", "Easy");
    case 2: return IdiomBook::Say("中等难度", "中等難度", "Medium");
    default: return IdiomBook::Say("发狂难度", "發狂難度", "Crazy");
  }
}

// The board's width: a phone's width less a margin, no wider than a page on a tablet.
float CardWidth() { return std::min(platform::Screen::CanvasWidth() - 36.0f, 320.0f); }
float TextWidth() { return CardWidth() - 2 * (CardWidth() * 0.07f + 12.0f); }

// About how wide a text of Latin letters (each a share of the font size) and CJK characters
// (each a full one) is drawn at pFontSize.
float DrawnWidth(const std::string& pUtf8, float pFontSize) {
  float ems = 0;
  for (char16_t c : platform::Utf::ToUtf16(pUtf8)) ems += c >= u'\u2e80' ? 1.0f : kLetterWidth;
  return ems * pFontSize;
}

// About how many lines pUtf8 takes when its words wrap at pWidth.
int WrappedLines(const std::string& pUtf8, float pFontSize, float pWidth) {
  int lines = 1;
  float line = 0;
  const float space = kLetterWidth * pFontSize;
  for (size_t at = 0; at <= pUtf8.size();) {
    size_t end = pUtf8.find(' ', at);
    if (end == std::string::npos) end = pUtf8.size();
    const float word = DrawnWidth(pUtf8.substr(at, end - at), pFontSize);
    if (line > 0 && line + space + word > pWidth) {
      ++lines;
      line = word;
    } else {
      line += (line > 0 ? space : 0) + word;
    }
    at = end + 1;
  }
  return lines;
}

// The largest font size up to pLargest at which pUtf8 fits pWidth on one line.
float FittingSize(const std::string& pUtf8, float pLargest, float pWidth) {
  const float width = DrawnWidth(pUtf8, pLargest);
  return width > pWidth ? pLargest * pWidth / width : pLargest;
}

}  // namespace

IdiomCard* IdiomCard::Open(Object* pParent, int pPosition) {
  if (sInstance || pPosition < 0 || pPosition >= IdiomPinyin::Count()) return sInstance;
  Object* card = GameRes::GetInstance()->CreateObject(
      "Prefab_IdiomCard", GameDefine::GetPrefabPath("Prefab_IdiomCard"), {0, 0, 0}, 1.0f, true, pParent);
  if (!card) return nullptr;
  sInstance = static_cast<IdiomCard*>(card->AddComponent(std::make_unique<IdiomCard>(pPosition)));
  return sInstance;
}

void IdiomCard::OnStart() {
  sInstance = this;
  mBack = platform::BackKey::Handler("card", [this] {
    Close();
    return true;
  });
  // A tap on the dimmed screen beside the card closes it, as the close button does.
  for (Object* closer : {GetObject(), GetObject()->Find("Board/CloseButton")})
    if (auto* button = closer ? closer->GetComponent<platform::Button>() : nullptr)
      button->AddListener([this] { Close(); });
  Fill();
}

void IdiomCard::OnDestroy() {
  mBack.Release();
  if (sInstance == this) sInstance = nullptr;
}

void IdiomCard::Close() {
  mBack.Release();
  SoundManager::GetIntance()->PlayButtonSound();
  GetObject()->Destroy();
  if (sInstance == this) sInstance = nullptr;
}

std::string IdiomCard::FoundLine(int pDifficulty, long long pWhen) {
  const std::time_t seconds = static_cast<std::time_t>(pWhen / 1000);
  std::tm day{};
  localtime_r(&seconds, &day);
  const std::string year = std::to_string(day.tm_year + 1900), date = std::to_string(day.tm_mday);
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  if (IdiomBook::SpeaksEnglish())
    return "First found on " + date + " " + kMonths[day.tm_mon] + " " + year + " · " + DifficultyName(pDifficulty);
  return std::string(IdiomBook::Say("首次找到于 ", "首次找到於 ", "")) + year + "年" + std::to_string(day.tm_mon + 1) +
         "月" + date + "日 · " + DifficultyName(pDifficulty);
}

// The texts of the card; what is not known (a meaning, a find) is left out, not marked missing.
void IdiomCard::Fill() {
  Object* board = GetObject()->Find("Board");
  if (!board) return;
  // The idiom as large as the card allows, its reading on one line under it.
  const float wide = TextWidth() + 20;
  if (Text* idiom = TextOf(board, "Idiom")) {
    idiom->SetText(platform::Utf::ToUtf8(IdiomBook::TextAt(mPosition)));
    idiom->SetFontSize(std::min(46.0f, wide / 4.4f));
  }
  if (Text* pinyin = TextOf(board, "Pinyin")) {
    pinyin->SetText(IdiomPinyin::At(mPosition).mPinyin);
    pinyin->SetFontSize(FittingSize(pinyin->GetText(), 17.0f, wide));
  }
  const std::optional<std::string_view> meaning = IdiomMeaning(mPosition);
  int lines = 0;
  if (Text* text = TextOf(board, "Meaning"); text && meaning) {
    text->SetText(std::string(*meaning));
    lines = WrappedLines(text->GetText(), kMeaningFontSize, TextWidth());
    // A paragraph reads from the left; a few words stand in the middle under the idiom.
    text->SetAlign(lines > 1 ? platform::TextAlign::kLeft : platform::TextAlign::kCenter);
  }
  std::optional<IdiomBook::Entry> found = IdiomBook::Find(mPosition);
  int foundLines = 0;
  if (Text* text = TextOf(board, "Found"); text && found) {
    // On a narrow card the difficulty goes under the day rather than wrap where it falls.
    std::string line = FoundLine(found->mDifficulty, found->mFirstFound);
    foundLines = 1;
    if (const size_t dot = line.find(" · "); DrawnWidth(line, text->GetFontSize()) > wide && dot != std::string::npos) {
      line.replace(dot, 4, "\n");
      foundLines = 2;
    }
    text->SetText(line);
  }
  board->Find("Line")->SetActive(meaning.has_value());
  board->Find("Meaning")->SetActive(meaning.has_value());
  board->Find("Found")->SetActive(found.has_value());
  Layout(lines, foundLines);
}

// Stacks the parts from the top, each only where it has something to say, and sizes the board
// around them; the card stands in the middle of the bands the phone's bars leave.
void IdiomCard::Layout(int pMeaningLines, int pFoundLines) {
  Object* board = GetObject()->Find("Board");
  const float width = CardWidth(), text = TextWidth();
  const float meaning = static_cast<float>(pMeaningLines) * kLinePitch * kMeaningFontSize;
  const float found = static_cast<float>(pFoundLines) * kLinePitch * 12.0f;
  const float height = 46 + 64 + 28 + (pMeaningLines ? 30 + meaning : 0) + (pFoundLines ? 12 + found : 0) + 34;
  board->SetSize({width, height});
  float y = height * 0.5f - 46;
  Put(board, "Idiom", y - 32, text + 20, 64);
  y -= 64;
  Put(board, "Pinyin", y - 14, text + 20, 28);
  y -= 28;
  if (pMeaningLines) {
    Put(board, "Line", y - 15, 120, 1.5f);
    y -= 30;
    Put(board, "Meaning", y - meaning * 0.5f, text, meaning + 4);
    y -= meaning;
  }
  if (pFoundLines) Put(board, "Found", y - 12 - found * 0.5f, text + 20, found + 2);
  if (Object* close = board->Find("CloseButton")) close->SetLocalPosition({width * 0.5f - 26, height * 0.5f - 26, 0});
  const float unitsPerPixel = 1.0f / platform::Screen::PixelsPerUnit();
  const float safeTop = static_cast<float>(platform::Screen::GetSafeTop()) * unitsPerPixel;
  const float safeBottom = static_cast<float>(platform::Screen::GetSafeBottom()) * unitsPerPixel;
  board->SetLocalPosition({0, (safeBottom - safeTop) * 0.5f, 0});
}
