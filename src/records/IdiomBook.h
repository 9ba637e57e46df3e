#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/IdiomPinyin.h"

// The player's book of idioms: every idiom found on a board (hidden or formed by chance),
// stored once with the difficulty and the time of its first find. The book shows them in the
// current script; a find in the other script counts for the same idiom.
class IdiomBook {
 public:
  enum class Order { kNewest, kStrokes };
  struct Entry {
    int mPosition = 0;  // the dictionary position, which is stroke order
    long long mFirstFound = 0;
    int mDifficulty = 0;  // the difficulty of the first find, 1 to 3
  };

  // Stores an idiom just found at the current difficulty; nothing when it is in the book.
  static void Record(const std::u16string& pIdiom);
  // The idioms of the book, once each, newest first.
  static std::vector<Entry> Entries();
  static int Count() { return static_cast<int>(Entries().size()); }
  // The book's entry of the idiom at a dictionary position (its text in the current script), or
  // nothing when the player has not found it.
  static std::optional<Entry> Find(int pPosition);
  // How many different idioms the current script's dictionary holds.
  static int Total();
  // The book's screens speak simplified Chinese, traditional Chinese (Taiwan's forms) or, for
  // every other language, English: the text for the current language.
  static const char* Say(const char* pSimplified, const char* pTraditional, const char* pEnglish);
  static bool SpeaksEnglish();
  // The idiom at a dictionary position in the current script.
  static const std::u16string& TextAt(int pPosition);

  // Whether an idiom matches a search: characters anywhere in it (either script), or pinyin
  // letters without tones read from the start of any syllable, each syllable giving all its
  // letters or only its first ones ("yxyy", "yixin", "yi xin", "xinyy" all find 一心一意; a
  // space ends a syllable; u also stands for ü, written v).
  static bool Matches(const IdiomPinyin::Reading& pReading, std::string_view pQuery);
  // A search read once, to be matched against many idioms.
  class Query {
   public:
    explicit Query(std::string_view pText);
    bool IsEmpty() const { return !mByCharacters && mLetters.empty(); }
    bool Matches(const IdiomPinyin::Reading& pReading) const;

   private:
    bool mByCharacters = false;
    std::u16string mCharacters;
    std::string mLetters;  // lower case, v for ü, one space where the search has spaces
  };
  // The entries that match pQuery (all for an empty one), in pOrder.
  static std::vector<Entry> Filter(const std::vector<Entry>& pEntries, std::string_view pQuery, Order pOrder);
};
