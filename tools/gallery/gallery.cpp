// Renders every screen and state of the game in the three scripts on one screen shape, each to
// a PNG in the output folder named STATE_LANGUAGE.png, for contact_sheets.py to lay out.
//
//   gallery WIDTHxHEIGHT OUTPUT_DIR [STATE ...]
//   gallery --readme OUTPUT_DIR      the README's screenshots, on a 1080 x 1920 phone
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "board/IdiomPinyin.h"
#include "level/GameLayer.h"
#include "records/IdiomBook.h"
#include "shell/IdiomCard.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "support/ScreenStates.h"

namespace {

// A store in pDir whose book holds the first pCount idioms of the dictionary, each found at a
// fixed time on one of the three difficulties, so the book's pictures are the same every time.
bool FillBook(const std::filesystem::path& pDir, int pCount) {
  platform::Prefs::Open(pDir);
  platform::Prefs::Close();
  std::string sql = "BEGIN;";
  for (int i = 0; i < pCount; ++i) {
    sql += "INSERT INTO found_words VALUES('" + platform::Utf::ToUtf8(IdiomPinyin::At(i * 97).mSimplified) + "', " +
           std::to_string(1 + i % 3) + ", " + std::to_string(1767225600000LL + 3600000LL * i) + ");";
  }
  sql += "COMMIT;";
  sqlite3* db = nullptr;
  bool done = sqlite3_open((pDir / platform::Prefs::kFileName).c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return done;
}

// Taps the book's line of the idiom at pPosition (in view) and waits for its card.
bool OpenCard(TestGame& pGame, int pPosition) {
  platform::Object* list = pGame.Find("Canvas/Prefab_IdiomBook(Clone)/Board/List");
  for (int i = 0; list && i < list->GetChildCount(); ++i) {
    platform::Object* row = list->GetChild(i);
    auto* text = row->IsActiveSelf() ? row->Find("Idiom")->GetComponent<platform::Text>() : nullptr;
    if (!text || text->GetText() != platform::Utf::ToUtf8(IdiomBook::TextAt(pPosition))) continue;
    pGame.TapObject(row);
    pGame.StepSeconds(0.3f);
    return IdiomCard::GetInstance() != nullptr;
  }
  return false;
}

// The book over a filled store: newest first in simplified script and in English, in stroke
// order in traditional script; and an idiom's card over it in simplified script and in English.
int BookShots(const std::filesystem::path& pOut) {
  const std::filesystem::path store = pOut / "book-store";
  std::filesystem::remove_all(store);
  if (!FillBook(store, 40)) return 1;
  int failures = 0;
  for (auto [language, name] : {std::pair{"ChineseSimplified", "book_simplified"},
                                {"ChineseTraditional", "book_traditional"}, {"English", "book_english"}}) {
    TestGame::Config config;
    config.mLanguage = language;
    config.mDataDir = store;
    TestGame game(config);
    game.StepSeconds(1.0f);
    game.TapObject(game.Find("Canvas/Group/BookButton"));
    game.StepSeconds(0.6f);
    if (std::string(language) == "ChineseTraditional") {
      game.TapObject(game.Find("Canvas/Prefab_IdiomBook(Clone)/Board/Order"));
      game.StepSeconds(0.3f);
    }
    if (!game.Find("Canvas/Prefab_IdiomBook(Clone)") ||
        !game.Screenshot((pOut / (std::string(name) + ".png")).string())) {
      std::fprintf(stderr, "gallery: %s could not be taken\n", name);
      ++failures;
    }
    if (std::string(language) == "ChineseTraditional") continue;
    const std::string card = std::string(language) == "English" ? "card_english" : "card_simplified";
    // 长吁短叹, the lowest line in view, with a meaning of two senses.
    if (!OpenCard(game, IdiomPinyin::PositionOf(std::u16string_view(u"长吁短叹"))) || !game.Screenshot((pOut / (card + ".png")).string())) {
      std::fprintf(stderr, "gallery: %s could not be taken\n", card.c_str());
      ++failures;
    }
  }
  std::filesystem::remove_all(store);
  return failures;
}

// The won level's result with its page of the level's idioms turned: the level of the
// traditional pictures, won in simplified script.
int ResultIdiomsShot(const std::filesystem::path& pOut) {
  TestGame::Config config;
  config.mSeed = 38;
  config.mPlayDifficulty = 1;
  TestGame game(config);
  game.StepSeconds(1.0f);
  // The card shows the day of the first find: one at a fixed time, as the book's pictures have.
  platform::Prefs::AddFoundWord("舍己为人", 1, 1767225600000LL);
  for (std::u16string word : {u"舍己为人", u"废寝忘食", u"婀娜多姿", u"歪风邪气", u"怒火冲天", u"吃里扒外", u"徇私枉法"}) {
    if (!DragOverWord(game, word)) return 1;
  }
  game.StepSeconds(3.5f);
  platform::Object* result = game.Find("Prefab_GameOver(Clone)");
  platform::Object* button = result ? result->Find("Board/IdiomsButton") : nullptr;
  if (!button) {
    std::fprintf(stderr, "gallery: result_idioms could not be taken\n");
    return 1;
  }
  game.TapObject(button);
  game.StepSeconds(0.4f);
  if (!game.Screenshot((pOut / "result_idioms.png").string())) return 1;
  // The card of the page's first idiom.
  platform::Object* line = result->Find("Board/Idioms/IdiomLine0");
  if (!line) return 1;
  game.TapObject(line);
  game.StepSeconds(0.3f);
  return IdiomCard::GetInstance() && game.Screenshot((pOut / "card_result.png").string()) ? 0 : 1;
}

// The README's pictures: the menu, a level in play and a won level in simplified script, and
// a level and a won level in traditional script on a board that shows Taiwan's forms.
int ReadmeShots(const std::filesystem::path& pOut) {
  std::filesystem::create_directories(pOut);
  int failures = 0;
  auto save = [&](TestGame& pGame, const char* pName) {
    if (!pGame.Screenshot((pOut / (std::string(pName) + ".png")).string())) {
      std::fprintf(stderr, "gallery: %s could not be taken\n", pName);
      ++failures;
    }
  };
  for (auto [state, name] : {std::pair{"menu", "menu"}, {"play_capsules", "level"}, {"won", "result"}}) {
    StateGame shot(*FindScreenState(state), "ChineseSimplified", 1080, 1920);
    if (shot.mReached) save(shot.mGame, name);
    else ++failures;
  }
  for (bool won : {false, true}) {
    TestGame::Config config;
    config.mLanguage = "ChineseTraditional";
    config.mSeed = 38;
    config.mPlayDifficulty = 1;
    config.mPlayLevel = 1;
    TestGame game(config);
    game.StepSeconds(1.0f);
    // 捨己為人 and 吃裡扒外 are the two idioms whose Taiwan forms differ from the older ones.
    std::vector<std::u16string> words = {u"捨己為人", u"吃裡扒外"};
    if (won) words = {u"捨己為人", u"廢寢忘食", u"婀娜多姿", u"歪風邪氣", u"怒火沖天", u"吃裡扒外", u"徇私枉法"};
    for (const std::u16string& word : words) {
      if (!DragOverWord(game, word)) ++failures;
    }
    game.StepSeconds(won ? 3.5f : 0.8f);
    if (won) {
      CloseAdvert(game);
      game.StepSeconds(0.4f);
    }
    save(game, won ? "result_traditional" : "level_traditional");
  }
  failures += BookShots(pOut);
  failures += ResultIdiomsShot(pOut);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The cards name the day of a find in the player's time zone: the pictures read it in UTC,
  // the same on every machine.
  setenv("TZ", "UTC", 1);
  tzset();
  if (argc == 3 && std::string(argv[1]) == "--readme") return ReadmeShots(argv[2]);
  int width = 0, height = 0;
  if (argc < 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: gallery WIDTHxHEIGHT OUTPUT_DIR [STATE ...]\n");
    return 2;
  }
  std::filesystem::path out = argv[2];
  std::filesystem::create_directories(out);
  std::vector<std::string> wanted(argv + 3, argv + argc);
  int failures = 0;
  for (const ScreenState& state : AllScreenStates()) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), state.mName) == wanted.end()) continue;
    for (const char* language : {"ChineseSimplified", "ChineseTraditional", "English"}) {
      StateGame shot(state, language, width, height);
      std::filesystem::path file = out / (std::string(state.mName) + "_" + language + ".png");
      if (!shot.mReached || !shot.mGame.Screenshot(file.string())) {
        std::fprintf(stderr, "gallery: %s in %s on %dx%d could not be taken\n", state.mName, language, width, height);
        ++failures;
      }
    }
  }
  return failures == 0 ? 0 : 1;
}
