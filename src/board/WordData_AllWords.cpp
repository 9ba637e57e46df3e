/*
 * Loads the dictionary of the current language through WordData's parser and answers membership
 * from a hash set copied from the list on the first question after a reading.
 */
#include "board/WordData_AllWords.h"

#include "board/WordData.h"
#include "board/WordListTexts.h"
#include "frame/GameDefine.h"

void WordData_AllWords::Init() {
  mWordList.clear();
  if (GameDefine::kLauguage == GameLauguage::kChineseSimplified) {
    Init_Simplified();
  } else {
    Init_Traditional();
  }
}

void WordData_AllWords::Init_Simplified() {
  WordData::PutStrGroupToList(WordListTexts::Dictionary(true), mWordList, true);
}

void WordData_AllWords::Init_Traditional() {
  WordData::PutStrGroupToList(WordListTexts::Dictionary(false), mWordList, true);
}

bool WordData_AllWords::IsHave(const std::u16string& pWord) {
  // Must come before the comparison, since it may refill mWordList.
  WordData::ReadIfMissing();
  // The reading number also rises for other lists, which costs at most a needless rebuild.
  if (mSetSource != mWordList.data() || mSetSourceSize != mWordList.size() || mSetSourceReading != WordData::GetReadingNum()) {
    mWordSet.clear();
    mWordSet.reserve(mWordList.size());
    mWordSet.insert(mWordList.begin(), mWordList.end());
    mSetSource = mWordList.data();
    mSetSourceSize = mWordList.size();
    mSetSourceReading = WordData::GetReadingNum();
  }
  return mWordSet.contains(pWord);
}
