// The browser's English meanings: the same texts as the native build's generated array, one a
// line in meanings.txt, which comes in a data pack while the menu is on screen (they are the
// largest text the game holds, and no card opens before the menu). Until the file is in, no
// idiom has a meaning; it is read whole the first time it is there.
#include <fstream>
#include <string>
#include <vector>

#include "board/IdiomMeaning.h"
#include "platform/Resources.h"

namespace {

const std::vector<std::string>& Meanings() {
  static std::vector<std::string> sMeanings;
  static bool sRead = false;
  if (!sRead) {
    std::ifstream in(platform::Resources::GetRoot() / "meanings.txt", std::ios::binary);
    for (std::string line; in && std::getline(in, line);) sMeanings.push_back(std::move(line));
    sRead = !sMeanings.empty();
  }
  return sMeanings;
}

}  // namespace

std::optional<std::string_view> IdiomMeaning(int pDictionaryIndex) {
  const std::vector<std::string>& meanings = Meanings();
  if (pDictionaryIndex < 0 || pDictionaryIndex >= static_cast<int>(meanings.size()) ||
      meanings[pDictionaryIndex].empty())
    return std::nullopt;
  return std::string_view(meanings[pDictionaryIndex]);
}

int IdiomMeaningCount() { return static_cast<int>(Meanings().size()); }
