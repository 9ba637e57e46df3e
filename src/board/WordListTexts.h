#pragma once
#include <string_view>
#include <vector>

// The built-in word lists, read only through these functions: the group texts of each list in
// the list text format (entries separated by "," or "，", spaces ignored), and the pinyin of the
// dictionary idioms, one UTF-8 text a dictionary position. The browser has them all in one data
// pack that comes behind the menu, which a level waits for; until it is in, every list is empty.
class WordListTexts {
 public:
  // The playable idioms of one script (same positions in both).
  static std::vector<std::u16string_view> Playable(bool pSimplified);
  // The accepted idioms of one script (same positions in both).
  static std::vector<std::u16string_view> Dictionary(bool pSimplified);
  // Former texts of idioms, each followed by the text it has now.
  static std::vector<std::u16string_view> Renamed();
  static std::vector<std::string_view> Pinyin();
};
