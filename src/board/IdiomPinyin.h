#pragma once
#include <string>
#include <string_view>
#include <vector>

// The reading of every dictionary idiom, in both scripts: the pinyin with tone marks, its
// toneless letters for searching, and the dictionary position, which the two scripts share.
// The index is built from the built-in lists on first use (again, until they are there).
class IdiomPinyin {
 public:
  struct Reading {
    std::u16string mSimplified;
    std::u16string mTraditional;
    std::string mSimplifiedUtf8;
    std::string mTraditionalUtf8;
    std::string mPinyin;                  // "yī pù shí hán"
    std::vector<std::string> mSyllables;  // {"yi", "pu", "shi", "han"}; ü is written v
    // The first position that has this one's text in each script (two simplified idioms may
    // share one traditional text).
    int mFirstSimplified = 0;
    int mFirstTraditional = 0;
  };

  // The dictionary position of pIdiom, a simplified text first, else a traditional one (its
  // first, when a text is listed twice), else the position of the idiom a former text of it
  // became (再接再历 is 再接再厉, 子醜寅卯 is 子丑寅卯), or -1.
  static int PositionOf(std::u16string_view pIdiom);
  static int PositionOf(const std::string& pUtf8Idiom);
  // The reading at a dictionary position; pPosition must be one PositionOf gave.
  static const Reading& At(int pPosition);
  static int Count();
  // The pinyin of pIdiom with tone marks, or an empty text when it is not in the dictionary.
  static const std::string& PinyinOf(std::u16string_view pIdiom);
  // "lǚ jiàn" -> {"lv", "jian"}: lower-case letters without tones, ü as v.
  static std::vector<std::string> TonelessSyllables(std::string_view pPinyin);

 private:
  static void Build();
  // The UTF-8 text a former idiom text has now, or an empty text.
  static const std::string& RenamedTo(const std::string& pUtf8Idiom);
  static inline std::vector<Reading> sReadings;
  // Open-addressing tables of positions (-1: free) by the UTF-8 text of each script: a few
  // flat arrays instead of twenty thousand map nodes, so the index is quick to build.
  using Table = std::vector<int>;
  static int Find(const Table& pTable, bool pTraditional, std::string_view pText);
  static int Insert(Table& pTable, bool pTraditional, int pPosition);
  static inline Table sSimplifiedTable;
  static inline Table sTraditionalTable;
};
