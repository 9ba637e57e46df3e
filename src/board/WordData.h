#pragma once
#include <string>
#include <vector>

// The playable idioms of the current script and the random draws from them.
class WordData {
 public:
  static inline std::vector<std::u16string> mWordList;
  static void Init();
};
