#include "app/WebOptions.h"

#include <algorithm>
#include <cctype>

namespace {
// Options that take no value.
bool IsFlag(const std::string& pName) { return pName == "developer" || pName == "verbose"; }

// Options that need a file, a window or the terminal: a page has none of them.
bool IsDesktopOnly(const std::string& pName) {
  static const char* const kNames[] = {"headless",  "frames",       "screenshot", "touch-script", "dump-state",
                                       "data-dir", "window-scale", "help",       "version",      "h"};
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return pName == n; });
}

int HexDigit(char pChar) {
  if (pChar >= '0' && pChar <= '9') return pChar - '0';
  if (pChar >= 'a' && pChar <= 'f') return pChar - 'a' + 10;
  if (pChar >= 'A' && pChar <= 'F') return pChar - 'A' + 10;
  return -1;
}

std::string Lower(std::string pText) {
  std::transform(pText.begin(), pText.end(), pText.begin(), [](unsigned char c) { return std::tolower(c); });
  return pText;
}
}  // namespace

std::string WebOptions::DecodeComponent(const std::string& pText) {
  std::string out;
  out.reserve(pText.size());
  for (size_t i = 0; i < pText.size(); ++i) {
    char c = pText[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < pText.size() && HexDigit(pText[i + 1]) >= 0 && HexDigit(pText[i + 2]) >= 0) {
      // Each escape yields one byte: "%E6" gives 14 * 16 + 6 = 230. A character of several bytes
      // is put together by the escapes that follow it.
      out += static_cast<char>(HexDigit(pText[i + 1]) * 16 + HexDigit(pText[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> WebOptions::ApplyQuery(const std::string& pQuery, AppOptions& pOptions) {
  std::vector<std::string> complaints;
  std::string query = !pQuery.empty() && pQuery[0] == '?' ? pQuery.substr(1) : pQuery;
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string part = query.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    size_t equals = part.find('=');
    std::string name = DecodeComponent(part.substr(0, equals));
    bool hasValue = equals != std::string::npos;
    std::string value = hasValue ? DecodeComponent(part.substr(equals + 1)) : "";

    if (IsDesktopOnly(name)) {
      complaints.push_back("the option \"" + name + "\" has no use in the browser; ignored");
      continue;
    }
    if (IsFlag(name)) {
      std::string v = Lower(value);
      if (v == "0" || v == "false" || v == "no") continue;
      if (!(v.empty() || v == "1" || v == "true" || v == "yes")) {
        complaints.push_back(name + " wants no value, 1 or 0, not \"" + value + "\"; ignored");
        continue;
      }
      value.clear();
    }
    // A bad parameter keeps the default it would have changed.
    std::string error;
    if (!ParseOneAppOption("--" + name, value, pOptions, error)) complaints.push_back(error + "; ignored");
  }
  return complaints;
}

// The first tag that is not empty decides alone; later ones are not tried, even if
// LanguageFromLocale has no special case for it.
std::string WebOptions::LanguageFromBrowser(const std::vector<std::string>& pTags) {
  for (const std::string& tag : pTags) {
    if (tag.empty()) continue;
    // "zh-hant-hk" -> "zh_Hant_HK", the shape LanguageFromLocale reads.
    std::string locale;
    size_t start = 0;
    for (int part = 0; start <= tag.size(); ++part) {
      size_t end = tag.find_first_of("-_", start);
      if (end == std::string::npos) end = tag.size();
      std::string piece = Lower(tag.substr(start, end - start));
      start = end + 1;
      // Length tells a script from a region: four letters get a capital, two become capitals, and
      // other lengths, such as "419", stay as they are. The first piece, the language, remains in
      // lower case.
      if (part > 0 && piece.size() == 4) piece[0] = static_cast<char>(std::toupper(piece[0]));
      if (part > 0 && piece.size() == 2) std::transform(piece.begin(), piece.end(), piece.begin(), ::toupper);
      locale += (part > 0 ? "_" : "") + piece;
    }
    return LanguageFromLocale(locale);
  }
  return "English";
}

namespace {
// The same choice as the game's: Chinese pictures only for Chinese, simplified or traditional.
std::string PictureLanguage(const std::string& pLanguage) {
  if (pLanguage == "Chinese" || pLanguage == "ChineseSimplified") return "CN";
  if (pLanguage == "ChineseTraditional") return "CTW";
  return "EN";
}
}  // namespace

std::vector<std::string> WebOptions::PacksFor(const std::string& pLanguage) {
  // Simplified characters for simplified Chinese, traditional for every other language.
  const std::string pictures = PictureLanguage(pLanguage);
  return {"common", "lang-" + pictures, pictures == "CN" ? "menufont-sc" : "menufont-tc"};
}

std::vector<std::string> WebOptions::LevelPacksFor(const std::string& pLanguage, bool pAdverts) {
  const std::string pictures = PictureLanguage(pLanguage);
  // The word lists of both scripts in one pack: the book finds an idiom under either text.
  std::vector<std::string> packs = {"words", "level", "level-" + pictures, pictures == "CN" ? "font-sc" : "font-tc"};
  if (pAdverts) packs.push_back("adverts-" + pictures);
  // Then what no level waits for: the meanings, which only the idiom card shows, and the music
  // with the level's end sounds, the largest of the sounds, which play whenever they are in.
  packs.push_back("sounds");
  packs.push_back("meanings");
  packs.push_back("music");
  return packs;
}

std::string WebOptions::PageLanguage(const std::string& pLanguage) {
  const std::string pictures = PacksFor(pLanguage)[1];
  if (pictures == "lang-CN") return "zh-Hans";
  if (pictures == "lang-CTW") return "zh-Hant";
  return "en";
}
