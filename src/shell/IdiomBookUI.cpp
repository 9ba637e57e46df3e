/*
 * Shows the idioms found so far as a scrolling, searchable list in a panel over the canvas.
 * Opening finds the panel's parts, sizes them and builds a small pool of rows. The entries pass
 * through the filter with the query and the order to give the shown list, and the pooled rows are
 * then placed over whichever lines the scroll position brings into view. Each frame picks up typed
 * text, the wheel and drags, and each of these ends in a new filtering or a scroll.
 */
#include "shell/IdiomBookUI.h"

#include <algorithm>
#include <cmath>

#include "board/IdiomPinyin.h"
#include "frame/GameDefine.h"
#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Utf.h"
#include "services/ABManager.h"
#include "services/GameRes.h"
#include "services/SoundManager.h"
#include "shell/IdiomCard.h"

using platform::Object;
using platform::Text;
using platform::Vector3;

namespace {

// Gives null when the root, the path or the Text component is missing, so callers test the result
// and a panel lacking a part still works.
Text* TextOf(Object* pRoot, const char* pPath) {
  Object* o = pRoot ? pRoot->Find(pPath) : nullptr;
  return o ? o->GetComponent<Text>() : nullptr;
}

void Place(Object* pObject, float pX, float pY) {
  if (pObject) pObject->SetLocalPosition({pX, pY, 0});
}

// Speed falls by the factor exp(-5t): after 0.2 seconds about 37 % of it is left.
constexpr float kGlideDecay = 5.0f;     // per second: how fast a flick's glide slows down
constexpr int kLinesPerWheelNotch = 3;
constexpr float kTapTravel = 8.0f;     // canvas units a press may move and still be a tap
const platform::Color kIdiomColor{0.23f, 0.18f, 0.16f, 1};
const platform::Color kPinyinColor{0.55f, 0.40f, 0.30f, 1};

}  // namespace

// Returns the panel already open instead of stacking a second one, and null when the panel cannot
// be created. The instance is registered in OnStart, not here.
IdiomBookUI* IdiomBookUI::Open(Object* pCanvas) {
  if (sInstance) return sInstance;
  Object* panel = GameRes::GetInstance()->CreateObject(
      "Prefab_IdiomBook", GameDefine::GetPrefabPath("Prefab_IdiomBook"), {0, 0, 0}, 1.0f, true, pCanvas);
  return panel ? panel->AddComponent<IdiomBookUI>() : nullptr;
}

void IdiomBookUI::OnStart() {
  sInstance = this;
  mBack = platform::BackKey::Handler("book", [this] {
    Close();
    return true;
  });
  Object* root = GetObject();
  mBoard = root->Find("Board");
  mList = root->Find("Board/List");
  Object* search = root->Find("Board/Search");
  mSearch = search ? search->GetComponent<platform::InputField>() : nullptr;
  mHint = TextOf(root, "Board/Search/Hint");
  mOrderText = TextOf(root, "Board/Order/Text");
  mCount = TextOf(root, "Board/Count");
  mEmpty = TextOf(root, "Board/Empty");
  if (Text* title = TextOf(root, "Board/Title")) title->SetText(IdiomBook::Say("成语本", "成語本", "Idiom Book"));
  if (mHint) mHint->SetText(IdiomBook::Say("搜索汉字或拼音", "搜尋漢字或拼音", "Characters or pinyin"));
  if (auto* close = root->Find("Board/CloseButton"))
    if (auto* button = close->GetComponent<platform::Button>()) button->AddListener([this] { Close(); });
  if (auto* order = root->Find("Board/Order"))
    if (auto* button = order->GetComponent<platform::Button>())
      button->AddListener([this] {
        SoundManager::GetIntance()->PlayButtonSound();
        SetOrder(mOrder == IdiomBook::Order::kNewest ? IdiomBook::Order::kStrokes : IdiomBook::Order::kNewest);
      });
  if (!mBoard || !mList) return;
  // The order matters: Layout sets the width, margin and list band that MakeRows measures with,
  // and Refilter needs the rows and the entries to fill them.
  Layout();
  MakeRows();
  mEntries = IdiomBook::Entries();
  // Remembers whether the readings were there when the entries were read; if not, OnUpdate reads
  // the entries again when they arrive.
  mDictionaryIn = IdiomPinyin::Count() > 0;
  Refilter();
}

void IdiomBookUI::OnDestroy() {
  mBack.Release();
  if (sInstance == this) sInstance = nullptr;
}

void IdiomBookUI::Close() {
  mBack.Release();
  SoundManager::GetIntance()->PlayButtonSound();
  GetObject()->Destroy();
  // Cleared here as well as in OnDestroy, so a following Open does not depend on when the
  // destruction runs.
  if (sInstance == this) sInstance = nullptr;
}

// Sizes the panel to the screen: as wide as a phone allows (no wider than a page on a tablet)
// and as tall as the bands the phone's status bar and home indicator leave.
void IdiomBookUI::Layout() {
  // Screen gives the safe bands in pixels, while everything below is in canvas units.
  const float unitsPerPixel = 1.0f / platform::Screen::PixelsPerUnit();
  const float safeTop = static_cast<float>(platform::Screen::GetSafeTop()) * unitsPerPixel;
  const float safeBottom = static_cast<float>(platform::Screen::GetSafeBottom()) * unitsPerPixel;
  // A canvas 360 wide gives a panel of 340; one 800 wide stops at 420.
  mWidth = std::min(platform::Screen::CanvasWidth() - 20.0f, 420.0f);
  const float height = std::min(platform::Screen::kCanvasHeight - 36.0f - safeTop - safeBottom, 560.0f);
  mBoard->SetSize({mWidth, height});
  // Centres the panel between the two bands: with 40 units taken at the top and 20 at the bottom
  // it moves down by 10.
  Place(mBoard, 0, (safeBottom - safeTop) * 0.5f);
  const float top = height * 0.5f;
  Object* root = GetObject();
  Place(root->Find("Board/Ribbon"), 0, top - 4);
  Place(root->Find("Board/Title"), 0, top);
  Place(root->Find("Board/CloseButton"), mWidth * 0.5f - 22, top - 24);

  // The panel's picture stretches with it, and its inner frame keeps to about 7 % of its width.
  mMargin = mWidth * 0.07f + 10.0f;
  // For a panel 340 wide the margin is 33.8 and the edge 25.8. The search field then gets 340 -
  // 51.6 - 84 = 204.4 units, the 84 being kept free on the right for the order button.
  const float edge = mMargin - 8.0f;
  const float searchWidth = mWidth - 2 * edge - 84;
  const float searchY = top - 58;
  for (const char* path : {"Board/Search", "Board/SearchLine"}) {
    if (Object* o = root->Find(path)) o->SetSize({searchWidth, o->GetSize().y});
  }
  for (const char* path : {"Board/Search/Text", "Board/Search/Hint"}) {
    if (Object* o = root->Find(path)) o->SetSize({searchWidth - 10, o->GetSize().y});
  }
  Place(root->Find("Board/Search"), -mWidth * 0.5f + edge + searchWidth * 0.5f, searchY);
  Place(root->Find("Board/SearchLine"), -mWidth * 0.5f + edge + searchWidth * 0.5f, searchY - 15);
  Place(root->Find("Board/Order"), mWidth * 0.5f - edge - 38, searchY);
  Place(root->Find("Board/Count"), 0, searchY - 30);

  // A panel 560 high has its top at 280 and the search line at 222, so the list runs from 178 down
  // to -246, a band of 424 units.
  mListTop = searchY - 44;
  mListBottom = -top + 34;
  Place(root->Find("Board/Empty"), 0, (mListTop + mListBottom) * 0.5f);
  // The list's rectangle is where a drag may start; its lines are placed in board units.
  mList->SetSize({mWidth - 2 * edge, mListTop - mListBottom});
  Place(mList, 0, (mListTop + mListBottom) * 0.5f);
}

void IdiomBookUI::MakeRows() {
  platform::Engine* engine = platform::Engine::Current();
  const platform::Sprite* white = ABManager::GetInstance()->Load<platform::Sprite>(
      "UI_White", GameDefine::GetSpritePath("UI_White"));
  // This comes to 0.86 of the width less 20, so panels narrower than about 273 units put the
  // reading under the idiom instead of beside it.
  const float textWidth = mWidth - 2 * mMargin;
  // The longest reading (xiāng shēng xiāng chéng) beside its idiom needs about 215 units.
  mStacked = textWidth < 215.0f;
  const float rowHeight = GetRowHeight();
  // Enough rows for the band plus two spare, because a scrolled list can show part of a line at
  // both ends. With rows of 30 units, 424 / 30 rounds up to 15, giving 17 rows however many idioms
  // there are.
  const int count = static_cast<int>(std::ceil((mListTop - mListBottom) / rowHeight)) + 2;
  for (int i = 0; i < count; ++i) {
    Row row;
    row.mObject = engine->CreateObject("Row" + std::to_string(i), mList);
    row.mObject->SetSize({textWidth, rowHeight});
    // A tap on a line opens its idiom's card; a drag that scrolled the list opens nothing.
    row.mObject->AddComponent<platform::Button>()->AddListener([this, i] {
      // The row is captured by its number and its line is looked up at the tap, because scrolling
      // and filtering hand the same row to other idioms. The value -1 means no line has been
      // assigned yet.
      const int index = mRows[static_cast<size_t>(i)].mShownIndex;
      if (mTravel > kTapTravel || index < 0 || index >= static_cast<int>(mShown.size())) return;
      SoundManager::GetIntance()->PlayButtonSound();
      IdiomCard::Open(GetObject(), mShown[static_cast<size_t>(index)].mPosition);
    });
    Object* idiom = engine->CreateObject("Idiom", row.mObject);
    idiom->SetSize({textWidth, mStacked ? 22.0f : rowHeight});
    idiom->SetLocalPosition({0, mStacked ? 8.0f : 0.0f, 0});
    row.mIdiom = idiom->AddComponent<Text>();
    row.mIdiom->SetFontSize(mStacked ? 16 : 17);
    row.mIdiom->SetAlign(platform::TextAlign::kLeft);
    Object* pinyin = engine->CreateObject("Pinyin", row.mObject);
    pinyin->SetSize({textWidth, mStacked ? 16.0f : rowHeight});
    pinyin->SetLocalPosition({0, mStacked ? -10.0f : 0.0f, 0});
    row.mPinyin = pinyin->AddComponent<Text>();
    row.mPinyin->SetFontSize(mStacked ? 11 : 12);
    row.mPinyin->SetAlign(mStacked ? platform::TextAlign::kLeft : platform::TextAlign::kRight);
    row.mLine = engine->CreateObject("Line", row.mObject);
    row.mLine->SetSize({textWidth, 1});
    row.mLine->SetLocalPosition({0, -rowHeight * 0.5f, 0});
    auto* line = row.mLine->AddComponent<platform::Image>();
    line->SetSprite(white);
    line->SetColor({0.91f, 0.82f, 0.64f, 1});
    // The separator must not catch the pointer meant for the row under it.
    line->SetRaycastTarget(false);
    row.mObject->SetActive(false);
    mRows.push_back(row);
  }
}

void IdiomBookUI::SetOrder(IdiomBook::Order pOrder) {
  mOrder = pOrder;
  Refilter();
}

void IdiomBookUI::SetQuery(const std::string& pQuery) {
  // The field is changed first: OnUpdate copies its text into the query whenever the two differ,
  // and would otherwise undo this query on the next frame.
  if (mSearch && mSearch->GetText() != pQuery) mSearch->SetText(pQuery);
  mQuery = pQuery;
  Refilter();
}

void IdiomBookUI::Refilter() {
  mShown = IdiomBook::Filter(mEntries, mQuery, mOrder);
  mScroll = 0;
  mVelocity = 0;
  for (Row& row : mRows) row.mShownIndex = -1;
  UpdateTexts();
  PlaceRows();
}

void IdiomBookUI::UpdateTexts() {
  using Book = IdiomBook;
  if (mOrderText) {
    mOrderText->SetText(mOrder == Book::Order::kNewest ? Book::Say("最新", "最新", "Newest")
                                                       : Book::Say("笔画", "筆畫", "Strokes"));
  }
  if (mCount) {
    const std::string found = std::to_string(mEntries.size()), total = std::to_string(Book::Total());
    const std::string shown = std::to_string(mShown.size());
    std::string text = Book::SpeaksEnglish() ? "Found " + found + " of " + total
                                             : Book::Say("已找到 ", "已找到 ", "") + found + " / " + total;
    // The number of matches is added only while a query narrows a non-empty book, as in "Found 12
    // of 500, 3 shown".
    if (!mQuery.empty() && !mEntries.empty())
      text += Book::SpeaksEnglish() ? ", " + shown + " shown" : Book::Say("，显示 ", "，顯示 ", "") + shown;
    mCount->SetText(text);
  }
  if (mEmpty) {
    const char* empty = Book::Say("还没有找到成语\n找到的成语都会记在这里", "還沒有找到成語\n找到的成語都會記在這裡",
                                  "No idioms found yet.\nEvery idiom you find is kept here.");
    const char* noMatch = Book::Say("没有相符的成语", "沒有相符的成語", "No idioms match");
    mEmpty->SetText(mEntries.empty() ? empty : mShown.empty() ? noMatch : "");
  }
  if (mHint) mHint->GetObject()->SetActive(mSearch && mSearch->GetText().empty() && !mSearch->IsFocused());
}

float IdiomBookUI::GetMaxScroll() const {
  // Twenty lines of 30 units in a band of 424 can scroll by 176; ten lines fit whole, and the
  // negative difference becomes 0.
  return std::max(0.0f, static_cast<float>(mShown.size()) * GetRowHeight() - (mListTop - mListBottom));
}

void IdiomBookUI::ScrollBy(float pUnits) {
  const float before = mScroll;
  // With a limit of 176, moving by 10 from 170 stops at 176; the shortfall shows that an end was
  // reached.
  mScroll = std::clamp(mScroll + pUnits, 0.0f, GetMaxScroll());
  if (mScroll != before + pUnits) mVelocity = 0;  // at an end the glide stops
  if (mScroll != before) PlaceRows();
}

// Shows the lines in view at the scroll position; a line half out of view fades out.
void IdiomBookUI::PlaceRows() {
  const float rowHeight = GetRowHeight();
  const int first = static_cast<int>(std::floor(mScroll / rowHeight));
  for (size_t k = 0; k < mRows.size(); ++k) {
    Row& row = mRows[k];
    const int index = first + static_cast<int>(k);
    if (index >= static_cast<int>(mShown.size())) {
      row.mObject->SetActive(false);
      continue;
    }
    const float y = mListTop - (static_cast<float>(index) * rowHeight - mScroll) - rowHeight * 0.5f;
    const float inside = std::min(mListTop - y, y - mListBottom) / (rowHeight * 0.5f);
    const float alpha = std::clamp(inside, 0.0f, 1.0f);
    row.mObject->SetActive(alpha > 0.0f);
    if (alpha <= 0.0f) continue;
    // The row is a child of the list, so the list's own centre is taken off the board position.
    row.mObject->SetLocalPosition({0, y - (mListTop + mListBottom) * 0.5f, 0});
    // Texts are written only when the row moves to another line; scrolling within a line changes
    // just position and opacity.
    if (row.mShownIndex != index) {
      row.mShownIndex = index;
      const IdiomPinyin::Reading& reading = IdiomPinyin::At(mShown[static_cast<size_t>(index)].mPosition);
      row.mIdiom->SetText(platform::Utf::ToUtf8(IdiomBook::TextAt(mShown[static_cast<size_t>(index)].mPosition)));
      row.mPinyin->SetText(reading.mPinyin);
    }
    row.mIdiom->SetColor({kIdiomColor.r, kIdiomColor.g, kIdiomColor.b, alpha});
    row.mPinyin->SetColor({kPinyinColor.r, kPinyinColor.g, kPinyinColor.b, alpha});
    // No separator under the last line, nor under one that is fading.
    row.mLine->SetActive(alpha >= 1.0f && index + 1 < static_cast<int>(mShown.size()));
  }
}

// A drag that starts on the list moves it with the finger (or the mouse); let go while moving,
// it glides on and slows down.
void IdiomBookUI::UpdateDrag(float pDeltaTime) {
  bool down = false, held = false;
  Vector3 at;
  // The first touch wins over the mouse, which is read only when there are no touches.
  if (platform::Input::GetTouchCount() > 0) {
    platform::Touch touch = platform::Input::GetTouch(0);
    down = touch.mPhase == platform::TouchPhase::kBegan;
    held = touch.mPhase != platform::TouchPhase::kEnded && touch.mPhase != platform::TouchPhase::kCanceled;
    at = platform::PointerEvents::ScreenToCanvas(touch.mPosition.x, touch.mPosition.y);
  } else {
    down = platform::Input::GetMouseButtonDown(0);
    held = platform::Input::GetMouseButton(0);
    Vector3 mouse = platform::Input::GetMousePosition();
    at = platform::PointerEvents::ScreenToCanvas(mouse.x, mouse.y);
  }
  // A press on the list also catches a running glide. It returns at once because there is no
  // earlier position to measure a movement from.
  if (down && platform::PointerEvents::Contains(*mList, at)) {
    mDragging = true;
    mVelocity = 0;
    mTravel = 0;
    mLastPointerY = at.y;
    return;
  }
  if (mDragging && held) {
    const float moved = at.y - mLastPointerY;
    mLastPointerY = at.y;
    // Adds up distance in both directions, so 5 units up and 5 back make 10 and no longer count as
    // a tap. The sum is kept after release for the row's listener to read.
    mTravel += std::abs(moved);
    // A running average evens out jerky frames: 6 units in 0.02 seconds is 300 a second, which
    // gives 120 after the first frame and 192 after a second like it. A zero frame time would
    // divide by zero.
    if (pDeltaTime > 0) mVelocity = 0.6f * mVelocity + 0.4f * moved / pDeltaTime;
    // Comes after the speed update, so reaching an end of the list also cancels the speed just
    // measured.
    ScrollBy(moved);
    return;
  }
  mDragging = false;
  if (mVelocity != 0) {
    ScrollBy(mVelocity * pDeltaTime);
    // Using the frame time in the exponent makes the slowing independent of the frame rate. From
    // 400 units a second it takes about 0.8 seconds to fall below 8, where the glide is cut off,
    // since the decay alone would not reach zero.
    mVelocity *= std::exp(-kGlideDecay * pDeltaTime);
    if (std::abs(mVelocity) < 8.0f) mVelocity = 0;
  }
}

void IdiomBookUI::OnUpdate() {
  // The card over the book takes the pointer and the wheel.
  if (!mList || IdiomCard::GetInstance()) return;
  // A book opened before the dictionary arrived (a browser's comes behind the menu) fills once
  // it is there.
  if (!mDictionaryIn && IdiomPinyin::Count() > 0) {
    mDictionaryIn = true;
    mEntries = IdiomBook::Entries();
    Refilter();
  }
  // Typing is noticed by comparing the field with the last query, so the filter runs only on
  // frames where the text has changed.
  if (mSearch && mSearch->GetText() != mQuery) {
    mQuery = mSearch->GetText();
    Refilter();
  }
  // Refreshed each frame because focus can change without the text changing.
  if (mHint) mHint->GetObject()->SetActive(mSearch && mSearch->GetText().empty() && !mSearch->IsFocused());
  const float wheel = platform::Input::GetMouseScrollDelta();
  if (wheel != 0) {
    mVelocity = 0;
    // A positive wheel value moves back towards the start: with rows of 30 units, a value of 1
    // scrolls by -90.
    ScrollBy(-wheel * kLinesPerWheelNotch * GetRowHeight());
  }
  UpdateDrag(platform::Time::GetUnscaledDeltaTime());
}
