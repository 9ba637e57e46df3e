#pragma once
#include <string>
#include <vector>

#include "platform/BackKey.h"
#include "platform/Component.h"
#include "records/IdiomBook.h"

namespace platform {
class InputField;
class Object;
class Text;
}  // namespace platform

// The book panel of the menu: the idioms the player has found, each line the idiom and its
// pinyin, newest first or in stroke order, with a search field and the count found out of the
// dictionary. The list scrolls by dragging (with a flick's glide) and by the mouse wheel; only
// the lines in view exist as objects, so a full book costs no more than a short one.
class IdiomBookUI : public platform::Component {
 public:

  // Spawns the panel over the menu's canvas, open.
  static IdiomBookUI* Open(platform::Object* pCanvas);
  static IdiomBookUI* GetInstance() { return sInstance; }

  void OnStart() override;
  void OnUpdate() override;
  // The list glides on after a flick.
  bool WantsFrames() const override { return mVelocity != 0; }
  void OnDestroy() override;

  void Close();
  void SetOrder(IdiomBook::Order pOrder);
  void SetQuery(const std::string& pQuery);
  // The idioms shown, in the order shown.
  const std::vector<IdiomBook::Entry>& GetShown() const { return mShown; }
  float GetScroll() const { return mScroll; }
  // How far the list can scroll, in canvas units.
  float GetMaxScroll() const;
  // A line's height: one line of idiom and pinyin side by side, or, on a narrow phone, the
  // pinyin under its idiom.
  float GetRowHeight() const { return mStacked ? 42.0f : 34.0f; }

 private:
  struct Row {
    platform::Object* mObject = nullptr;
    platform::Text* mIdiom = nullptr;
    platform::Text* mPinyin = nullptr;
    platform::Object* mLine = nullptr;
    int mShownIndex = -1;
  };

  void Layout();
  void MakeRows();
  void Refilter();
  void ScrollBy(float pUnits);
  void UpdateDrag(float pDeltaTime);
  void PlaceRows();
  void UpdateTexts();

  static inline IdiomBookUI* sInstance = nullptr;
  platform::BackKey::Handler mBack;
  platform::Object* mBoard = nullptr;
  platform::Object* mList = nullptr;
  platform::InputField* mSearch = nullptr;
  platform::Text* mHint = nullptr;
  platform::Text* mOrderText = nullptr;
  platform::Text* mCount = nullptr;
  platform::Text* mEmpty = nullptr;
  std::vector<Row> mRows;
  std::vector<IdiomBook::Entry> mEntries;
  std::vector<IdiomBook::Entry> mShown;
  IdiomBook::Order mOrder = IdiomBook::Order::kNewest;
  std::string mQuery;
  float mWidth = 300, mMargin = 30, mListTop = 0, mListBottom = 0;
  float mScroll = 0, mVelocity = 0;
  bool mDragging = false;
  float mLastPointerY = 0;
  float mTravel = 0;  // how far the press on the list has moved, in canvas units
  bool mStacked = false;
  bool mDictionaryIn = true;  // false while the book waits for the dictionary to arrive
};
