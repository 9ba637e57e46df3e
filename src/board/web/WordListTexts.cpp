// The browser's word lists: the native build's generated arrays, one item a line in a UTF-8
// file of the same name (PlayableSimplified.txt, DictionaryPinyin.txt, ...), all in the data
// pack "words", which comes behind the menu and before any level starts (the lists are the
// largest part of the game's code otherwise, and the menu needs none of them). A file is read
// whole the first time it is there; until then its list is empty.
#include <fstream>
#include <map>
#include <string>

#include "board/WordListTexts.h"
#include "platform/Resources.h"
#include "platform/Utf.h"

namespace {

// A file's lines once it is there (map entries stay where they are, so views into them hold).
const std::vector<std::string>& Lines(const std::string& pFile) {
  static std::map<std::string, std::vector<std::string>> sRead;
  static const std::vector<std::string> kNone;
  if (auto found = sRead.find(pFile); found != sRead.end()) return found->second;
  std::vector<std::string> lines;
  std::ifstream in(platform::Resources::GetRoot() / pFile, std::ios::binary);
  for (std::string line; in && std::getline(in, line);) lines.push_back(std::move(line));
  if (lines.empty()) return kNone;
  return sRead.emplace(pFile, std::move(lines)).first->second;
}

std::vector<std::u16string_view> Groups(const std::string& pFile) {
  static std::map<std::string, std::vector<std::u16string>> sWide;
  auto found = sWide.find(pFile);
  if (found == sWide.end()) {
    const std::vector<std::string>& lines = Lines(pFile);
    if (lines.empty()) return {};
    std::vector<std::u16string> groups;
    for (const std::string& line : lines) groups.push_back(platform::Utf::ToUtf16(line));
    found = sWide.emplace(pFile, std::move(groups)).first;
  }
  return {found->second.begin(), found->second.end()};
}

}  // namespace

std::vector<std::u16string_view> WordListTexts::Playable(bool pSimplified) {
  return Groups(pSimplified ? "PlayableSimplified.txt" : "PlayableTraditional.txt");
}

std::vector<std::u16string_view> WordListTexts::Dictionary(bool pSimplified) {
  return Groups(pSimplified ? "DictionarySimplified.txt" : "DictionaryTraditional.txt");
}

std::vector<std::u16string_view> WordListTexts::Renamed() { return Groups("RenamedIdioms.txt"); }

std::vector<std::string_view> WordListTexts::Pinyin() {
  const std::vector<std::string>& lines = Lines("DictionaryPinyin.txt");
  return {lines.begin(), lines.end()};
}
