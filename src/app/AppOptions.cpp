/*
 * Holds one table of command-line options and derives from it the parsing of single values, the
 * help text, a Markdown table, a roff list and the list of option names. Each row carries a
 * function that both checks a value's text and stores it in AppOptions, so the stated rule and the
 * enforced one sit side by side. ParseOneAppOption finds the row, tries the value on a scratch
 * AppOptions and touches the caller's object only once the trial has passed. The number readers at
 * the top serve the rows and, through two thin wrappers, outside callers. Apart from the table,
 * two functions turn a POSIX locale or the environment into a language name.
 */
#include "app/AppOptions.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <locale>
#include <sstream>

#include "platform/Utf.h"

namespace {

// Numbers on the command line are plain decimals, the same for every option: an optional minus
// sign, digits, and for options that take fractions a point followed by digits. No spaces,
// signs of plus, exponents, hexadecimal, infinities or "nan".
bool PlainDecimal(const std::string& pText, bool pFraction) {
  // The sign is stepped over before digits are counted, so "-" alone ends with no digits and is
  // refused, as is ".5".
  size_t at = !pText.empty() && pText[0] == '-' ? 1 : 0;
  size_t digits = 0;
  while (at < pText.size() && pText[at] >= '0' && pText[at] <= '9') ++at, ++digits;
  if (digits == 0) return false;
  // A text of digits alone, such as "12", is accepted for both kinds of option; a fraction is
  // allowed, not required.
  if (at == pText.size()) return true;
  if (!pFraction || pText[at] != '.') return false;
  size_t fraction = 0;
  for (++at; at < pText.size() && pText[at] >= '0' && pText[at] <= '9'; ++at) ++fraction;
  // "12." fails for want of a digit after the point, and "1.2.3" because the scan stops at the
  // second point, short of the end.
  return fraction > 0 && at == pText.size();
}

// PlainDecimal settles the spelling first, then the limits are tested, both ends included. pOut
// may already hold the parsed number when the range test fails, so callers must go by the return
// value.
bool ParseWhole(const std::string& pText, long long pMin, long long pMax, long long& pOut) {
  if (!PlainDecimal(pText, false)) return false;
  // A number too large for long long, such as 9223372036854775808, comes back as an error in ec
  // rather than wrapping round.
  auto [end, ec] = std::from_chars(pText.data(), pText.data() + pText.size(), pOut);
  return ec == std::errc() && end == pText.data() + pText.size() && pOut >= pMin && pOut <= pMax;
}

// Works like ParseWhole, limits included and pOut possibly written on failure. Checking the
// spelling first keeps out forms a stream would take by itself, such as leading spaces, a plus
// sign or an exponent.
bool ParseFraction(const std::string& pText, double pMin, double pMax, double& pOut) {
  if (!PlainDecimal(pText, true)) return false;
  // Read in the classic locale, whatever the process's is; emscripten's standard library has no
  // from_chars for floating point.
  std::istringstream in(pText);
  // A new stream takes the global locale. Under one with a decimal comma, reading "0.5" would stop
  // at the point and leave ".5" behind.
  in.imbue(std::locale::classic());
  in >> pOut;
  // Reaching the end of the text while reading does not make the stream false, but a number beyond
  // double's range does, and is refused here.
  return in && in.peek() == std::char_traits<char>::eof() && pOut >= pMin && pOut <= pMax;
}

// Two whole numbers joined by pSeparator, as in 1080x1920 or 2:15.
bool ParsePair(const std::string& pText, char pSeparator, long long pMin1, long long pMax1, long long pMin2,
               long long pMax2, long long& pFirst, long long& pSecond) {
  // The split is at the first separator: "1x2x3" becomes "1" and "2x3", and the second part is
  // then refused as no whole number. The first result may be written even though the second fails.
  size_t split = pText.find(pSeparator);
  return split != std::string::npos && ParseWhole(pText.substr(0, split), pMin1, pMax1, pFirst) &&
         ParseWhole(pText.substr(split + 1), pMin2, pMax2, pSecond);
}

// Gives the wording shared by a Whole row's help and its refusal, for example "1 to 100000000".
std::string Range(long long pMin, long long pMax) { return std::to_string(pMin) + " to " + std::to_string(pMax); }

// One option of the table: how it is written, what it means, and how its value is read into
// AppOptions (empty for a flag). Apply returns the reason when the value is refused.
struct OptionRow {
  std::string mName;
  // Also decides whether the option takes a value: AppOptionNames and ParseOneAppOption both test
  // it for emptiness. A bar in it marks a choice of literal words for RoffValue.
  std::string mValue;  // the value's placeholder; empty for a flag
  std::string mMeaning;
  // Must leave pOptions alone when it returns a reason; an empty string means the value was
  // stored.
  std::function<std::string(const std::string& pText, AppOptions& pOptions)> mApply;
  // Handed on through AppOptionNames; nothing in the table itself acts on it.
  bool mRepeatable = false;
  std::string mShort = "";  // a one-letter second name, or empty
};

// A whole-number option from pMin to pMax; the range is named where pMeaning says RANGE, or at
// its end.
template <typename Store>
OptionRow Whole(std::string pName, std::string pValue, std::string pMeaning, long long pMin, long long pMax,
                Store pStore) {
  // The same string goes into the help and the refusal, so changing pMin or pMax updates both.
  std::string range = Range(pMin, pMax);
  // The 5 is the length of "RANGE", and just the first occurrence is replaced. "bot plays N levels
  // (RANGE)" turns into "bot plays N levels (1 to 100000000)", while "stop after N frames",
  // without the mark, gets " (1 to 1000000000)" added.
  if (size_t at = pMeaning.find("RANGE"); at != std::string::npos) pMeaning.replace(at, 5, range);
  else pMeaning += " (" + range + ")";
  // pStore runs after the range check, so a store may narrow the long long to its field's type as
  // long as the row's limits fit that type.
  return {pName, pValue, pMeaning,
          [pMin, pMax, range, pStore](const std::string& pText, AppOptions& pOptions) -> std::string {
            long long value = 0;
            if (!ParseWhole(pText, pMin, pMax, value)) return "wants a whole number from " + range;
            pStore(pOptions, value);
            return "";
          }};
}

// A number option that takes fractions, from pMin to pMax.
template <typename Store>
OptionRow Fraction(std::string pName, std::string pValue, std::string pMeaning, double pMin, double pMax,
                   std::string pWants, Store pStore) {
  // Unlike in Whole, the limits are not written into the texts: pMeaning and pWants spell them out
  // by hand and must be changed together with pMin and pMax. The capture is by copy because the
  // function outlives this call.
  return {pName, pValue, pMeaning, [=](const std::string& pText, AppOptions& pOptions) -> std::string {
            double value = 0;
            if (!ParseFraction(pText, pMin, pMax, value)) return pWants;
            pStore(pOptions, value);
            return "";
          }};
}

// Two whole numbers joined by pSeparator, each within its range.
struct WholeRange {
  // Both ends belong to the range.
  long long mMin, mMax;
};
// As with Fraction, the ranges in pMeaning and pWants are written by hand and must follow pFirst
// and pSecond.
template <typename Store>
OptionRow Pair(std::string pName, std::string pValue, std::string pMeaning, char pSeparator, WholeRange pFirst,
               WholeRange pSecond, std::string pWants, Store pStore) {
  return {pName, pValue, pMeaning, [=](const std::string& pText, AppOptions& pOptions) -> std::string {
            // Both halves are read into locals and stored together, so "1080x5" refuses the whole
            // value and leaves the width unchanged too.
            long long first = 0, second = 0;
            if (!ParsePair(pText, pSeparator, pFirst.mMin, pFirst.mMax, pSecond.mMin, pSecond.mMax, first, second))
              return pWants;
            pStore(pOptions, first, second);
            return "";
          }};
}

// A text option that must not be empty.
OptionRow Text(std::string pName, std::string pValue, std::string pMeaning, std::string AppOptions::*pField) {
  // The placeholder doubles as the refusal: an empty --screenshot value yields "wants FILE".
  return {pName, pValue, pMeaning, [pField, pValue](const std::string& pText, AppOptions& pOptions) -> std::string {
            if (pText.empty()) return "wants " + pValue;
            pOptions.*pField = pText;
            return "";
          }};
}

// The empty placeholder is what makes the row a flag. The text passed to its function is ignored,
// so applying a flag cannot fail, and applying it twice changes nothing more.
OptionRow Flag(std::string pName, std::string pMeaning, bool AppOptions::*pField) {
  return {pName, "", pMeaning, [pField](const std::string&, AppOptions& pOptions) -> std::string {
            pOptions.*pField = true;
            return "";
          }};
}

// Every option of idiom-hunt, in the order of the help text. Parsing, the ranges, the help text
// and the README's table all come from here.
// It is one long table on purpose: one row per option reads better whole than split in parts.
const std::vector<OptionRow>& OptionTable() {
  // Built once, on the first call, and constant afterwards, which is why FindOption can hand out
  // pointers to its rows.
  static const std::vector<OptionRow> kRows = [] {
    std::vector<OptionRow> rows;
    // The order of these calls is the order of the options in all the texts made from the table.
    rows.push_back(Pair("--screen", "WxH", "the phone's pixel size, each side 100 to 8192 (default 1080x1920)", 'x',
                        {100, 8192}, {100, 8192}, "wants WIDTHxHEIGHT in pixels, each 100 to 8192",
                        [](AppOptions& pOptions, long long pWidth, long long pHeight) {
                          // The row's limit of 8192 guarantees that both sides fit an int.
                          pOptions.mScreenWidth = static_cast<int>(pWidth);
                          pOptions.mScreenHeight = static_cast<int>(pHeight);
                        }));
    rows.push_back(Fraction("--window-scale", "F",
                            "window size as a factor of the phone's size, 0.05 to 4 (default: as the window was left, "
                            "else 540 x 960 for a 1080 x 1920 phone times the desktop's scale, smaller if the desktop "
                            "is)",
                            0.05, 4.0, "wants a number from 0.05 to 4",
                            [](AppOptions& pOptions, double pValue) { pOptions.mWindowScale = static_cast<float>(pValue); }));
    rows.push_back(Text("--lang", "NAME",
                        "system language: ChineseSimplified, ChineseTraditional, Chinese, English, Japanese, Korean, "
                        "Russian, Vietnamese, ... (default: from LANGUAGE, LC_ALL, LC_MESSAGES or LANG, as gettext reads them)",
                        &AppOptions::mLanguage));
    rows.push_back(Text("--data-dir", "DIR", "where progress is stored (default $XDG_DATA_HOME/idiom-hunt)",
                        &AppOptions::mDataDir));
    // Starting at 0 keeps negative numbers out of the cast to an unsigned type, where -1 would
    // become a huge seed. The upper limit is the largest long long, the type ParseWhole reads
    // into.
    rows.push_back(Whole("--seed", "N",
                         "seed of the random generator (RANGE), for reproducible boards: the same board with every "
                         "compiler and standard library, in the browser too; tests/data/boards.json keeps a few",
                         0,
                         9223372036854775807LL,
                         [](AppOptions& pOptions, long long pValue) { pOptions.mSeed = static_cast<std::uint64_t>(pValue); }));
    // Written out by hand because the value is one of a few fixed words. The comparison is exact,
    // so "Online" is refused. A new word has to be added to the placeholder, the test and the
    // refusal.
    rows.push_back({"--network", "auto|online|offline", "what the internet check reports (auto asks the machine)",
                    [](const std::string& pText, AppOptions& pOptions) -> std::string {
                      if (pText != "auto" && pText != "online" && pText != "offline")
                        return "wants auto, online or offline";
                      pOptions.mNetwork = pText;
                      return "";
                    }});
    rows.push_back(Flag("--headless", "no window and no sound card; fixed 1/60 s frames (tests, screenshots, bots)",
                        &AppOptions::mHeadless));
    // The limit also fits a long of 32 bits, as on Windows or in a 32-bit build.
    rows.push_back(Whole("--frames", "N", "stop after N frames", 1, 1000000000,
                         [](AppOptions& pOptions, long long pValue) { pOptions.mFrames = static_cast<long>(pValue); }));
    rows.push_back(Text("--screenshot", "FILE", "save a PNG of the last frame; a file not written whole is an error",
                        &AppOptions::mScreenshot));
    rows.push_back(Text("--touch-script", "FILE",
                        "replay touch reports, one a line: FRAME PHASE X Y, with FRAME counted from 0 (the first "
                        "frame), PHASE down, move or up, X and Y in screen pixels from the bottom left (-100000 to "
                        "100000); blank lines and # comments are skipped; a regular file of at most 16 MiB; a bad "
                        "line is named and the game exits with code 2",
                        &AppOptions::mTouchScript));
    rows.push_back(Text("--dump-state", "FILE",
                        "after the last frame, write the level as one JSON object: state, difficulty, level, lives, "
                        "grid[x][y], targets (word, cells), found, slots, time, win, book (the number of idioms in "
                        "the player's book), screen (width, height), cellPixels[x][y] (the screen pixel of a cell's "
                        "centre, from the bottom left, as touches count), systemLanguage, back (the screen the back key "
                        "goes to first: menu, level, pause, dialog, book, card, records, idioms, advert or curtain), "
                        "bookLines (position, at: the canvas point of each book line in view), card (position, "
                        "meaning: the open card's, or null)",
                        &AppOptions::mDumpState));
    rows.push_back(Whole("--autoplay", "N",
                         "a bot plays N levels (RANGE) through the real screens with touches only (menu, hints, wrong runs, "
                         "pause, replay, next, sound, dialogs) and checks the game's rules after every frame; prints a "
                         "one-line summary, or \"autoplay: invariant violated at frame F: ...\" or \"autoplay: "
                         "stalled at frame F: ...\" and exits 1, as it does when it stops short of its levels; give "
                         "each run a fresh --data-dir",
                         1, 100000000,
                         [](AppOptions& pOptions, long long pValue) { pOptions.mAutoplay = static_cast<long>(pValue); }));
    rows.push_back(Pair("--play", "D:L",
                        "start in a level without the menu: difficulty D (1 = 6x6, 2 = 7x7, 3 = 8x8) and level L "
                        "(1 to 1000000)",
                        ':', {1, 3}, {1, 1000000}, "wants D:L, difficulty 1 to 3 and level 1 to 1000000",
                        [](AppOptions& pOptions, long long pDifficulty, long long pLevel) {
                          // Difficulty is the optional field that records that --play was given;
                          // mPlayLevel has the plain default 1 and cannot tell.
                          pOptions.mPlayDifficulty = static_cast<int>(pDifficulty);
                          pOptions.mPlayLevel = static_cast<int>(pLevel);
                        }));
    rows.push_back({"--adverts", "none|house",
                    "the advert at every other result screen: none, or house, the game's own advert standing in "
                    "for an advert network (default: the build's advert network, none unless IDIOM_HUNT_AD_UNIT "
                    "names one)",
                    [](const std::string& pText, AppOptions& pOptions) -> std::string {
                      if (pText != "none" && pText != "house") return "wants none or house";
                      pOptions.mAdverts = pText;
                      return "";
                    }});
    rows.push_back(Fraction("--ad-delay", "SECONDS",
                            "how long the house advert takes to load, 0 to 600 (default 1)",
                            0.0, 600.0, "wants seconds from 0 to 600",
                            [](AppOptions& pOptions, double pValue) { pOptions.mAdDelay = static_cast<float>(pValue); }));
    // 0 is a valid code here. The field is optional, so a given 0 stays distinct from no option at
    // all.
    rows.push_back(Whole("--ad-fail", "CODE", "make every advert load fail with this error code", 0, 1000000,
                         [](AppOptions& pOptions, long long pValue) { pOptions.mAdFailCode = static_cast<int>(pValue); }));
    // Kept in a variable first so that mRepeatable can be set before the row is copied into the
    // table.
    OptionRow message{"--native-message", "MSG",
                      "a message from the phone's native side, delivered to the bridge after start-up; repeatable. "
                      "A:TW sets the player's country to TW; other kinds are ignored",
                      [](const std::string& pText, AppOptions& pOptions) -> std::string {
                        // Appends where the other stores overwrite, so repeated messages keep
                        // their order. An empty message is accepted.
                        pOptions.mNativeMessages.push_back(pText);
                        return "";
                      }};
    message.mRepeatable = true;
    rows.push_back(message);
    rows.push_back(Flag("--developer", "show the developer button (the word-list checking tool) in the menu",
                        &AppOptions::mDeveloper));
    rows.push_back(Flag("--verbose", "print the debug log", &AppOptions::mVerbose));
    rows.push_back(Flag("--help", "print the options and exit", &AppOptions::mHelp));
    // Refers to the row pushed last, so this line must stay directly after the one for --help.
    rows.back().mShort = "-h";
    rows.push_back(Flag("--version", "print the version and exit", &AppOptions::mVersion));
    return rows;
  }();
  return kRows;
}

// Breaks pText into lines of at most pWidth characters (counting bytes, which over-counts the
// rare non-ASCII text and so only ever wraps early).
std::vector<std::string> Wrap(const std::string& pText, size_t pWidth) {
  // Starting with one empty line means that even an empty text returns a line, and AppHelpText
  // relies on at least one to print a short usage.
  std::vector<std::string> lines(1);
  size_t at = 0;
  while (at < pText.size()) {
    size_t space = pText.find(' ', at);
    std::string word = pText.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? pText.size() : space + 1;
    // The 1 is the space that would join the word to the line. With a width of 10, "hello" and
    // "world" would need 11, so "world" starts a new line. A word longer than the width is not
    // broken but gets a line of its own.
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > pWidth) lines.emplace_back();
    lines.back() += (lines.back().empty() ? "" : " ") + word;
  }
  return lines;
}

// Gives "--help, -h" for a flag with a short name and "--seed N" for an option with a value.
std::string Usage(const OptionRow& pRow) {
  return pRow.mName + (pRow.mShort.empty() ? "" : ", " + pRow.mShort) + (pRow.mValue.empty() ? "" : " " + pRow.mValue);
}

// Text for a roff line: backslashes escaped, no control character at the line's start, and the
// dashes of options and negative numbers written as minus signs, so that a rendered page can be
// copied into a shell. Dashes inside words (one-line) stay hyphens.
std::string Roff(const std::string& pText) {
  std::string out;
  bool option = false;  // within a word that starts with a dash
  for (size_t at = 0; at < pText.size(); ++at) {
    char c = pText[at];
    // Opening brackets and quotes count as word starts too, so the minus in "(-100000" is escaped.
    bool wordStart = at == 0 || pText[at - 1] == ' ' || pText[at - 1] == '(' || pText[at - 1] == '"';
    if (c == ' ') option = false;
    // Stays set up to the next space, so all three dashes of "--data-dir" are escaped, the inner
    // one included.
    if (c == '-' && wordStart) option = true;
    if (c == '\\') out += "\\e";
    else if (c == '-' && option) out += "\\-";
    else out += c;
  }
  // roff takes a line that begins with a point or an apostrophe as a request; the zero-width \& in
  // front makes it ordinary text.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// A value in italics where it is a placeholder (FILE, WxH), in bold where it is a choice of
// words written as they stand (auto|online|offline).
std::string RoffValue(const std::string& pValue) {
  if (pValue.find('|') == std::string::npos) return "\\fI" + Roff(pValue) + "\\fR";
  std::string out;
  size_t at = 0;
  // Each pass handles a word that has a bar after it, leaving the bar in the roman font; the last
  // word has none and is added by the return. "none|house" becomes \fBnone\fR|\fBhouse\fR.
  for (size_t bar; (bar = pValue.find('|', at)) != std::string::npos; at = bar + 1)
    out += "\\fB" + Roff(pValue.substr(at, bar - at)) + "\\fR|";
  return out + "\\fB" + Roff(pValue.substr(at)) + "\\fR";
}

}  // namespace

std::string AppHelpText() {
  std::string text =
      "Usage: idiom-hunt [options]\n"
      "成语寻宝 (Idiom Hunt): find the four-character idioms hidden in the board.\n\n";
  // Meanings start at column 30 and wrap at 70 characters, which keeps their lines within 100.
  constexpr size_t kColumn = 30;
  for (const OptionRow& row : OptionTable()) {
    std::string usage = "  " + Usage(row);
    std::vector<std::string> lines = Wrap(row.mMeaning, 100 - kColumn);
    // A usage of 29 characters still leaves one space before the meaning. A longer one, such as
    // the 31 of "  --network auto|online|offline", gets its own line. This also keeps the unsigned
    // subtraction below from going under zero.
    if (usage.size() + 1 > kColumn) {
      text += usage + "\n";
      usage.clear();
    }
    for (const std::string& line : lines) {
      text += usage + std::string(kColumn - usage.size(), ' ') + line + "\n";
      // Emptied after the first line, so the following lines are indented by the full 30 spaces.
      usage.clear();
    }
  }
  text += "\nNumbers are plain decimals: digits with an optional minus sign and, where fractions are\n"
          "allowed, a decimal point. Unknown options and bad values print one line and exit with code 2.\n";
  return text;
}

std::string AppOptionsMarkdown() {
  std::string text = "| Option | Meaning |\n|---|---|\n";
  auto escape = [](std::string pText) {
    // A bare bar would end the table cell, even inside backquotes. The step of 2 passes the
    // inserted backslash and the bar; a step of 1 would find the same bar again without end.
    for (size_t at = 0; (at = pText.find('|', at)) != std::string::npos; at += 2) pText.replace(at, 1, "\\|");
    return pText;
  };
  for (const OptionRow& row : OptionTable()) text += "| `" + escape(Usage(row)) + "` | " + escape(row.mMeaning) + " |\n";
  return text;
}

std::string AppOptionsManPage() {
  std::string text;
  // In each .TP entry the line after the request is the tag and the text below it the indented
  // description, so the line breaks here are part of the format.
  for (const OptionRow& row : OptionTable()) {
    text += ".TP\n\\fB" + Roff(row.mName) + "\\fR";
    if (!row.mShort.empty()) text += ", \\fB" + Roff(row.mShort) + "\\fR";
    if (!row.mValue.empty()) text += " " + RoffValue(row.mValue);
    // A sentence of its own on the page: a capital at its start and a full stop at its end.
    std::string meaning = row.mMeaning;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF. The full stop is added below, so a row's meaning should not end with one.
    meaning[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(meaning[0])));
    text += "\n" + Roff(meaning) + ".\n";
  }
  return text;
}

std::string LanguageFromLocale(const std::string& pLocale) {
  // Cuts off the encoding and the modifier: "zh_CN.UTF-8" becomes "zh_CN". Without either, the
  // whole text is kept.
  std::string l = pLocale.substr(0, pLocale.find_first_of(".@"));
  // The Chinese regions and scripts are tested before the bare language, which would otherwise
  // answer "Chinese" for all of them. "zh_Hant_TW" is caught by its script.
  if (l == "zh_TW" || l == "zh_HK" || l == "zh_MO" || l.find("Hant") != std::string::npos) return "ChineseTraditional";
  if (l == "zh_CN" || l == "zh_SG" || l.find("Hans") != std::string::npos) return "ChineseSimplified";
  std::string lang = l.substr(0, l.find('_'));
  if (lang == "zh") return "Chinese";
  if (lang == "ja") return "Japanese";
  if (lang == "ko") return "Korean";
  if (lang == "ru") return "Russian";
  if (lang == "vi") return "Vietnamese";
  if (lang == "fr") return "French";
  if (lang == "de") return "German";
  if (lang == "es") return "Spanish";
  // Also the answer for "C", "POSIX", an empty text and languages not listed above.
  return "English";
}

std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& pGetenv) {
  std::string locale;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = pGetenv(variable);
    // A variable set to an empty text counts as unset, and the search goes on to the next one.
    if (value && *value) {
      locale = value;
      break;
    }
  }
  // Stripping the encoding makes "C.UTF-8" count as "C", under which LANGUAGE is ignored.
  const std::string base = locale.substr(0, locale.find_first_of(".@"));
  const char* languages = pGetenv("LANGUAGE");
  if (languages && *languages && !base.empty() && base != "C" && base != "POSIX") {
    std::string list = languages;
    std::size_t start = 0;
    while (start < list.size() && list[start] == ':') ++start;
    // Takes the first entry after any leading colons: ":ja:en" gives "ja". A list of nothing but
    // colons gives an empty entry, and the locale found above decides instead.
    const std::string first = list.substr(start, list.find(':', start) - start);
    if (!first.empty()) return LanguageFromLocale(first);
  }
  return locale.empty() ? "English" : LanguageFromLocale(locale);
}

std::vector<AppOptionName> AppOptionNames() {
  std::vector<AppOptionName> names;
  for (const OptionRow& row : OptionTable()) names.push_back({row.mName, row.mShort, !row.mValue.empty(), row.mRepeatable});
  return names;
}

namespace {
// The test for an empty short name matters: without it, an empty pName would match the first row
// that has none.
const OptionRow* FindOption(const std::string& pName) {
  for (const OptionRow& row : OptionTable()) {
    if (row.mName == pName || (!row.mShort.empty() && row.mShort == pName)) return &row;
  }
  return nullptr;
}
}  // namespace

// Writes straight into pOptions and does not check for UTF-8; RefusalOfAppOptionValue does that.
// The returned reason is worded to follow the option's name.
std::string ApplyAppOption(const std::string& pName, const std::string& pValue, AppOptions& pOptions) {
  const OptionRow* row = FindOption(pName);
  return row ? row->mApply(pValue, pOptions) : "is not an option";
}

std::string RefusalOfAppOptionValue(const std::string& pName, const std::string& pValue) {
  // Every value becomes text of the game (logs, the state dump, the page): bytes that are no
  // UTF-8 are refused before any option reads them.
  if (!platform::Utf::IsUtf8(pValue)) return "wants UTF-8 text, not " + platform::Utf::Quote(pValue, 80);
  // A row's function checks and stores in one go, so the trial runs on a throwaway object and the
  // caller's options stay out of it.
  AppOptions scratch;
  std::string why = ApplyAppOption(pName, pValue, scratch);
  return why.empty() ? why : why + ", not " + platform::Utf::Quote(pValue, 80);
}

std::string UnknownAppOption(const std::string& pName) {
  return "unknown option " + platform::Utf::Quote(pName, 80) + " (see --help)";
}

bool ParseOneAppOption(const std::string& pName, const std::string& pValue, AppOptions& pOptions, std::string& pError) {
  const OptionRow* row = FindOption(pName);
  if (!row) {
    pError = UnknownAppOption(pName);
    return false;
  }
  // A flag has no value to judge, so whatever is in pValue is ignored for it.
  if (!row->mValue.empty()) {
    if (std::string why = RefusalOfAppOptionValue(pName, pValue); !why.empty()) {
      pError = pName + " " + why;
      return false;
    }
  }
  // The result can be dropped: the same function has just accepted this value on the scratch
  // object, and a flag's function refuses nothing.
  row->mApply(pValue, pOptions);
  return true;
}

// Makes the file-local reader available elsewhere, so other numbers follow the same rules. As
// there, pOut means something only when the result is true.
bool ParseOptionWhole(const std::string& pText, long long pMin, long long pMax, long long& pOut) {
  return ParseWhole(pText, pMin, pMax, pOut);
}

bool ParseOptionNumber(const std::string& pText, double pMin, double pMax, double& pOut) {
  return ParseFraction(pText, pMin, pMax, pOut);
}
