#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "board/Block.h"
#include "play/BoardRules.h"
#include "board/IdiomMeaning.h"
#include "board/IdiomPinyin.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "play/TargetManager.h"
#include "records/IdiomBook.h"
#include "results/ResultIdiomPage.h"
#include "shell/IdiomBookUI.h"
#include "shell/IdiomCard.h"
#include "support/ScreenStates.h"
#include "support/TestGame.h"

using platform::Object;
using platform::Prefs;
using platform::Utf;
using platform::Vector3;

namespace {

namespace fs = std::filesystem;

// A missing object or text yields a marker holding the path, so a failed comparison names what was
// not found instead of crashing.
std::string TextAt(TestGame& pGame, const std::string& pPath) {
  Object* o = pGame.Find(pPath);
  auto* text = o ? o->GetComponent<platform::Text>() : nullptr;
  return text ? text->GetText() : "<missing " + pPath + ">";
}

// The texts of the book's lines in view, top to bottom.
std::vector<std::string> RowsInView(TestGame& pGame) {
  // Each height is stored negated so that an ascending sort puts the top line first: heights 40
  // and 10 become -40 and -10. A closed book has no list and gives an empty result.
  std::vector<std::pair<float, std::string>> rows;
  Object* list = pGame.Find("Canvas/Prefab_IdiomBook(Clone)/Board/List");
  for (int i = 0; list && i < list->GetChildCount(); ++i) {
    Object* row = list->GetChild(i);
    // Inactive children stay in the list without being displayed, so they must not count as lines.
    if (!row->IsActiveSelf()) continue;
    rows.emplace_back(-row->GetLocalPosition().y, row->Find("Idiom")->GetComponent<platform::Text>()->GetText() + " " +
                                                      row->Find("Pinyin")->GetComponent<platform::Text>()->GetText());
  }
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> texts;
  for (auto& [y, text] : rows) texts.push_back(text);
  return texts;
}

// Works from the menu only, where the button is. The result is null if the book did not open, so
// callers check it before use.
IdiomBookUI* OpenBook(TestGame& pGame) {
  pGame.StepSeconds(0.3f);
  pGame.TapObject(pGame.Find("Canvas/Group/BookButton"));
  pGame.Step();
  return IdiomBookUI::GetInstance();
}

// A data directory whose book holds the first pCount dictionary idioms, found one a second;
// removed with the object.
struct StoreWithBook {
  explicit StoreWithBook(int pCount) {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string and not a
    // literal.
    std::string pattern = (fs::temp_directory_path() / "book-test-XXXXXX").string();
    mDir = mkdtemp(pattern.data());
    // Opening once lets Prefs set up the database that the inserts rely on; it is closed again
    // before SQLite writes to the file directly.
    Prefs::Open(mDir);
    Prefs::Close();
    // One transaction for the whole book, not one synced write per idiom.
    std::string sql = "BEGIN;";
    // Index 0 gets difficulty 1 and time 1000, index 4 gets difficulty 2 and time 5000. Times rise
    // with the index, so the last idiom inserted is the newest.
    for (int i = 0; i < pCount; ++i)
      sql += "INSERT INTO found_words VALUES('" + Utf::ToUtf8(IdiomPinyin::At(i).mSimplified) + "', " +
             std::to_string(1 + i % 3) + ", " + std::to_string(1000LL * (i + 1)) + ");";
    sql += "COMMIT;";
    sqlite3* db = nullptr;
    sqlite3_open((mDir / Prefs::kFileName).c_str(), &db);
    // EXPECT is used because ASSERT needs to return from the function, which a constructor does
    // not allow.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  ~StoreWithBook() {
    // With an error code remove_all reports failure without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    fs::remove_all(mDir, ec);
  }
  fs::path mDir;
};

}  // namespace

TEST(IdiomBookUITest, AFoundIdiomEntersTheBookOnceAndARestartKeepsIt) {
  // An empty book, but with its table in place.
  const StoreWithBook store(0);
  const fs::path& dir = store.mDir;
  std::u16string idiom;
  std::vector<std::string> lines;  // the level's finds with their pinyin, newest first
  {
    // The fixed seed keeps the hidden idioms the same from run to run.
    TestGame game(TestGame::Config{.mSeed = 11, .mDataDir = dir, .mPlayDifficulty = 2, .mPlayLevel = 4});
    ASSERT_TRUE(game.Started());
    game.StepSeconds(0.5f);
    Manager* board = GameLayer::pInstance->mManager;
    TargetManager* targets = board->mTargetManager;
    // A copy, so the loop below does not depend on what finding idioms does to the manager's own
    // list.
    const std::vector<std::u16string> hidden = targets->mTargetWordList;
    idiom = hidden.front();
    // Finds an idiom as a player would, dragging from the first cell to the last of its first
    // placement on the board.
    auto find = [&](const std::u16string& pIdiom) {
      auto placements = BoardRules::FindPlacements(*board, pIdiom);
      ASSERT_FALSE(placements.empty());
      const auto& cells = placements.front().mCells;
      game.Drag(cells.front()->GetObject()->GetWorldPosition(), cells.back()->GetObject()->GetWorldPosition(), 8);
      game.StepSeconds(0.2f);
    };
    find(idiom);
    // The repeated drag is deliberate: neither the level's list nor the stored book may gain a
    // second entry.
    find(idiom);
    ASSERT_EQ(targets->mFoundWordList.size(), 1u);
    ASSERT_EQ(Prefs::GetFoundWords().size(), 1u);
    EXPECT_EQ(Prefs::GetFoundWords()[0].mWord, Utf::ToUtf8(idiom));
    EXPECT_EQ(Prefs::GetFoundWords()[0].mDifficulty, 2);
    // A lower bound in milliseconds, which shows that the time comes from a real clock and is not
    // zero or a count of seconds.
    EXPECT_GT(Prefs::GetFoundWords()[0].mFirstFound, 1700000000000LL);
    // The rest of the level: every find goes in once, in the order found.
    for (size_t i = 1; i < hidden.size() && GameDefine::kGameState == GameState::kInGamePlay; ++i) find(hidden[i]);
    const size_t found = targets->mFoundWordList.size();
    ASSERT_EQ(Prefs::GetFoundWords().size(), found);
    for (size_t i = 0; i < found; ++i) {
      EXPECT_EQ(Prefs::GetFoundWords()[i].mWord, Utf::ToUtf8(targets->mFoundWordList[i]));
      // Inserting at the front reverses the order of finding, matching the book's newest-first
      // lines.
      lines.insert(lines.begin(), Utf::ToUtf8(targets->mFoundWordList[i]) + " " +
                                      IdiomPinyin::PinyinOf(targets->mFoundWordList[i]));
    }

    // The result screen's second page lists it with its pinyin.
    Object* result = game.ShowResult(true);
    ASSERT_NE(result, nullptr);
    auto* page = result->GetComponent<ResultIdiomPage>();
    ASSERT_NE(page, nullptr);
    game.TapObject(result->Find("Board/IdiomsButton"));
    EXPECT_TRUE(page->IsShowingIdioms());
    EXPECT_FALSE(result->Find("Board/Title")->IsActiveSelf());
    const std::string text = result->Find("Board/Idioms")->GetComponent<platform::Text>()->GetText();
    // Searching backwards from position 0 is a test for a prefix. This page begins with the first
    // find, unlike the book, which begins with the last.
    EXPECT_EQ(text.rfind(Utf::ToUtf8(idiom) + "   " + IdiomPinyin::PinyinOf(idiom) + "\n", 0), 0u) << text;
    // Line breaks separate the idioms and do not end them, so three finds give two breaks.
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), found - 1) << text;
    if (const char* shots = std::getenv("IDIOM_HUNT_SHOT_DIR")) game.Screenshot(std::string(shots) + "/result_idioms.png");
    game.TapObject(result->Find("Board/IdiomsButton"));
    EXPECT_TRUE(result->Find("Board/Title")->IsActiveSelf());
  }
  // The first game has ended with its scope, so whatever this one shows was read from the
  // directory.
  TestGame again(TestGame::Config{.mDataDir = dir});
  ASSERT_TRUE(again.Started());
  IdiomBookUI* book = OpenBook(again);
  ASSERT_NE(book, nullptr);
  // This compares only the lines in view, so it relies on the level's few finds all fitting in the
  // list.
  EXPECT_EQ(RowsInView(again), lines);
  EXPECT_EQ(TextAt(again, "Canvas/Prefab_IdiomBook(Clone)/Board/Count"),
            "已找到 " + std::to_string(lines.size()) + " / 9864");
}

TEST(IdiomBookUITest, SearchOrderWheelAndDragsOverAFullBook) {
  const StoreWithBook store(IdiomPinyin::Count());
  TestGame game(TestGame::Config{.mDataDir = store.mDir});
  ASSERT_TRUE(game.Started());
  IdiomBookUI* book = OpenBook(game);
  ASSERT_NE(book, nullptr);
  const std::string board = "Canvas/Prefab_IdiomBook(Clone)/Board/";
  EXPECT_EQ(TextAt(game, board + "Count"), "已找到 9864 / 9864");
  EXPECT_EQ(book->GetShown().size(), 9864u);
  const IdiomPinyin::Reading& newest = IdiomPinyin::At(IdiomPinyin::Count() - 1);
  EXPECT_EQ(RowsInView(game).front(), Utf::ToUtf8(newest.mSimplified) + " " + newest.mPinyin) << "the newest first";

  // The wheel and a drag scroll; neither goes past the ends.
  platform::Input::QueueWheel(-2);
  game.Step();
  EXPECT_FLOAT_EQ(book->GetScroll(), 6 * book->GetRowHeight()) << "three lines a notch";
  platform::Input::QueueWheel(10);
  game.Step();
  EXPECT_EQ(book->GetScroll(), 0);
  Object* list = game.Find(board + "List");
  const Vector3 centre = list->GetWorldPosition();
  game.Drag(centre + Vector3{0, -60, 0}, centre + Vector3{0, 60, 0}, 6);
  const float dragged = book->GetScroll();
  EXPECT_GE(dragged, 120);
  game.StepSeconds(1.0f);
  EXPECT_GT(book->GetScroll(), dragged) << "a flick glides on";
  const float glided = book->GetScroll();
  game.StepSeconds(1.0f);
  EXPECT_EQ(book->GetScroll(), glided) << "and stops";
  // A drag may start on any line in view, the lowest too.
  Vector3 lowest = centre;
  for (int i = 0; i < list->GetChildCount(); ++i)
    if (list->GetChild(i)->IsActiveSelf()) lowest.y = std::min(lowest.y, list->GetChild(i)->GetWorldPosition().y);
  game.Drag(lowest, lowest + Vector3{0, 100, 0}, 4);
  EXPECT_GE(book->GetScroll(), glided + 100);
  game.Drag(centre + Vector3{0, 60, 0}, centre + Vector3{0, -60, 0}, 2);
  game.StepSeconds(3.0f);
  EXPECT_EQ(book->GetScroll(), 0);
  // A short drag, less than a line, ends on the line it began on: it scrolls and opens no card.
  game.Drag(centre, centre + Vector3{0, 20, 0}, 4);
  game.Step();
  EXPECT_GT(book->GetScroll(), 0);
  EXPECT_EQ(IdiomCard::GetInstance(), nullptr) << "a drag that scrolled the list opens no card";
  book->SetQuery("");

  // Typing into the search field filters at every keystroke.
  game.TapObject(game.Find(board + "Search"));
  for (const char* key : {"y", "x", "y", "y"}) {
    platform::Input::QueueText(key);
    game.Step();
  }
  EXPECT_EQ(game.Find(board + "Search")->GetComponent<platform::InputField>()->GetText(), "yxyy");
  const int position = IdiomPinyin::PositionOf(u"一心一意");
  EXPECT_EQ(std::count_if(book->GetShown().begin(), book->GetShown().end(),
                          [&](const IdiomBook::Entry& e) { return e.mPosition == position; }),
            1);
  EXPECT_LT(book->GetShown().size(), 40u);
  EXPECT_NE(TextAt(game, board + "Count").find("，显示 "), std::string::npos);

  // Stroke order puts the dictionary's first idiom first.
  book->SetQuery("");
  game.TapObject(game.Find(board + "Order"));
  EXPECT_EQ(TextAt(game, board + "Order/Text"), "笔画");
  EXPECT_EQ(RowsInView(game).front(), "一丁不识 yī dīng bù shí");
  book->SetQuery("vvvv");
  game.Step();
  EXPECT_TRUE(RowsInView(game).empty());
  EXPECT_EQ(TextAt(game, board + "Empty"), "没有相符的成语");

  // The back key closes the book and leaves the menu open.
  platform::Input::QueueKey(platform::KeyCode::kEscape, true);
  game.Step(3);
  platform::Input::QueueKey(platform::KeyCode::kEscape, false);
  game.Step(2);
  EXPECT_EQ(IdiomBookUI::GetInstance(), nullptr);
  EXPECT_NE(game.Find("Canvas/Group/BookButton"), nullptr);
  EXPECT_FALSE(platform::Application::IsQuitRequested());
}

// Every screen shape from a 4:3 tablet to a 21:9 phone, and a landscape one: the panel, its
// buttons and its lines stay on the screen. A picture of each when IDIOM_HUNT_SHOT_DIR names a
// folder.
// A phone's own editor over the search field (its soft keyboard, an input method) focuses it,
// hands it its whole committed text, cut to the field's length, and leaves it; a press elsewhere
// leaves it too.
TEST(IdiomBookUITest, ThePhonesEditorDrivesTheSearchField) {
  const StoreWithBook store(300);
  TestGame game(TestGame::Config{.mDataDir = store.mDir});
  IdiomBookUI* book = OpenBook(game);
  ASSERT_NE(book, nullptr);
  auto* field = game.Find("Canvas/Prefab_IdiomBook(Clone)/Board/Search")->GetComponent<platform::InputField>();
  std::vector<std::string> ended;
  field->AddEndEditListener([&](const std::string& pText) { ended.push_back(pText); });
  game.Step();

  // Focused, typed into and left between two frames: each step in its own frame.
  platform::Input::QueueEditorFocus(true);
  platform::Input::QueueEditorText("yi");
  platform::Input::QueueEditorText("一");
  platform::Input::QueueEditorFocus(false);
  game.Step();
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(field->GetText(), "一");
  game.Step();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"一"});
  EXPECT_TRUE(std::all_of(book->GetShown().begin(), book->GetShown().end(), [](const IdiomBook::Entry& e) {
    return IdiomPinyin::At(e.mPosition).mSimplified.find(u'一') != std::u16string::npos;
  }));
  EXPECT_FALSE(book->GetShown().empty());

  platform::Input::QueueEditorFocus(true);
  platform::Input::QueueEditorText(std::string(30, 'a'));
  game.Step();
  EXPECT_EQ(field->GetText(), std::string(24, 'a'));
  game.Tap(0, -280);
  EXPECT_FALSE(field->IsFocused()) << "a press elsewhere ends an edit the editor began";
  EXPECT_EQ(ended.size(), 2u);
}

TEST(IdiomBookUITest, ThePanelFitsEveryScreenShapeInEveryLanguage) {
  const StoreWithBook store(60);
  const fs::path& dir = store.mDir;
  struct Shape {
    int mWidth, mHeight;
  };
  for (Shape shape : {Shape{1536, 2048}, Shape{1080, 1920}, Shape{1080, 2520}, Shape{2048, 1536}}) {
    for (const char* language : {"ChineseSimplified", "ChineseTraditional", "English"}) {
      SCOPED_TRACE(std::to_string(shape.mWidth) + "x" + std::to_string(shape.mHeight) + " " + language);
      TestGame game(TestGame::Config{.mLanguage = language, .mWidth = shape.mWidth, .mHeight = shape.mHeight,
                                     .mDataDir = dir});
      ASSERT_TRUE(game.Started());
      // The tall phone has a status bar and a home indicator.
      const bool bands = shape.mHeight == 2520;
      platform::Screen::SetSafeInsets(bands ? 140 : 0, bands ? 70 : 0);
      ASSERT_NE(OpenBook(game), nullptr);
      const float halfWidth = platform::Screen::CanvasWidth() / 2;
      const float top = 300 - platform::Screen::GetSafeTop() / platform::Screen::PixelsPerUnit();
      const float bottom = -300 + platform::Screen::GetSafeBottom() / platform::Screen::PixelsPerUnit();
      Object* panel = game.Find("Canvas/Prefab_IdiomBook(Clone)/Board");
      for (const char* part : {"", "/CloseButton", "/Search", "/Order", "/Count", "/Title"}) {
        Object* o = part[0] ? panel->Find(part + 1) : panel;
        const Vector3 at = o->GetWorldPosition();
        const auto size = o->GetSize();
        EXPECT_GE(at.x - size.x / 2, -halfWidth - 0.5f) << part;
        EXPECT_LE(at.x + size.x / 2, halfWidth + 0.5f) << part;
        EXPECT_GE(at.y - size.y / 2, bottom) << part;
        EXPECT_LE(at.y + size.y / 2, top) << part;
      }
      EXPECT_GE(RowsInView(game).size(), 8u);
      if (const char* shots = std::getenv("IDIOM_HUNT_SHOT_DIR"))
        game.Screenshot(std::string(shots) + "/book_" + std::to_string(shape.mWidth) + "x" +
                        std::to_string(shape.mHeight) + "_" + language + ".png");
      platform::Screen::SetSafeInsets(0, 0);
      const std::string count = TextAt(game, "Canvas/Prefab_IdiomBook(Clone)/Board/Count");
      // English plays the traditional script.
      EXPECT_EQ(count, std::string(language) == "English"              ? "Found 60 of 9863"
                       : std::string(language) == "ChineseTraditional" ? "已找到 60 / 9863"
                                                                        : "已找到 60 / 9864");
    }
  }
}

namespace {

// The book's line that shows the idiom at pPosition, or null when none in view does.
Object* LineOf(TestGame& pGame, int pPosition) {
  Object* list = pGame.Find("Canvas/Prefab_IdiomBook(Clone)/Board/List");
  const std::string text = Utf::ToUtf8(IdiomBook::TextAt(pPosition));
  for (int i = 0; list && i < list->GetChildCount(); ++i) {
    Object* row = list->GetChild(i);
    if (row->IsActiveSelf() && row->Find("Idiom")->GetComponent<platform::Text>()->GetText() == text) return row;
  }
  return nullptr;
}

// A text of the card open over pRoot, or "" when it shows none.
std::string CardText(Object* pRoot, const char* pPart) {
  Object* part = pRoot->Find(std::string("Prefab_IdiomCard(Clone)/Board/") + pPart);
  if (!part || !part->IsActiveInHierarchy()) return "";
  return part->GetComponent<platform::Text>()->GetText();
}

void PressBack(TestGame& pGame) {
  platform::Input::QueueKey(platform::KeyCode::kEscape, true);
  pGame.Step(2);
  platform::Input::QueueKey(platform::KeyCode::kEscape, false);
  pGame.Step(2);
}

// Days are the player's local days; the tests read them in UTC.
struct UtcDays {
  UtcDays() {
    const char* zone = std::getenv("TZ");
    if (zone) mZone = zone;
    mHad = zone != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  ~UtcDays() {
    if (mHad) setenv("TZ", mZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  std::string mZone;
  bool mHad = false;
};

}  // namespace

// A tap on a line of the book opens the idiom's card in the book's language, on every screen
// shape; the card stays inside the screen and the bands of the phone's bars, and the back key
// closes the card before the book. An idiom CC-CEDICT does not explain gets no meaning line.
TEST(IdiomBookUITest, ATappedIdiomOpensItsCardInEveryLanguageAndScreenShape) {
  const UtcDays utc;
  const StoreWithBook store(6);  // positions 0 to 5, found 1 s to 6 s after 1970 on difficulty 1, 2, 3, ...
  const int explained = 4;       // 一刀两断
  int unexplained = 0;
  while (unexplained < 6 && IdiomMeaning(unexplained)) ++unexplained;
  ASSERT_LT(unexplained, 6) << "one of the book's idioms has no meaning";
  struct Language {
    const char* mName;
    const char* mFound;  // the found line of position 4 (difficulty 2, 1970-01-01)
  };
  const Language languages[] = {{"ChineseSimplified", "首次找到于 1970年1月1日 · 中等难度"},
                                {"ChineseTraditional", "首次找到於 1970年1月1日 · 中等難度"},
                                {"English", "First found on 1 January 1970 · Medium"},
                                {"Japanese", "First found on 1 January 1970 · Medium"}};
  struct Shape {
    int mWidth, mHeight;
  };
  for (Shape shape : {Shape{1536, 2048}, Shape{1080, 1920}, Shape{1080, 2400}, Shape{1080, 2520}, Shape{2048, 1536}}) {
    for (const Language& language : languages) {
      const std::string name = std::to_string(shape.mWidth) + "x" + std::to_string(shape.mHeight) + "_" + language.mName;
      SCOPED_TRACE(name);
      TestGame game(TestGame::Config{.mLanguage = language.mName, .mWidth = shape.mWidth, .mHeight = shape.mHeight,
                                     .mDataDir = store.mDir});
      ASSERT_TRUE(game.Started());
      const bool bands = shape.mHeight == 2520;
      platform::Screen::SetSafeInsets(bands ? 140 : 0, bands ? 70 : 0);
      ASSERT_NE(OpenBook(game), nullptr);
      const std::string book = "Canvas/Prefab_IdiomBook(Clone)";
      Object* bookRoot = game.Find(book);
      ASSERT_NE(LineOf(game, explained), nullptr);
      game.TapObject(LineOf(game, explained));
      game.Step();
      ASSERT_NE(IdiomCard::GetInstance(), nullptr);
      EXPECT_EQ(IdiomCard::GetInstance()->GetPosition(), explained);
      EXPECT_EQ(CardText(bookRoot, "Idiom"), Utf::ToUtf8(IdiomBook::TextAt(explained)));
      EXPECT_EQ(CardText(bookRoot, "Pinyin"), "yī dāo liǎng duàn");
      EXPECT_EQ(CardText(bookRoot, "Meaning"), "to make a clean break with; to have nothing more to do with");
      // A narrow card puts the difficulty on a line of its own.
      std::string found = CardText(bookRoot, "Found");
      if (const size_t cut = found.find('\n'); cut != std::string::npos) found.replace(cut, 1, " · ");
      EXPECT_EQ(found, language.mFound);
      // Everything the card shows lies on its board, and the board inside the screen's safe area.
      Object* board = game.Find(book + "/Prefab_IdiomCard(Clone)/Board");
      const CanvasBox card = CanvasBoxOf(board);
      const float height = board->GetSize().y;
      const float top = 300 - platform::Screen::GetSafeTop() / platform::Screen::PixelsPerUnit();
      const float bottom = -300 + platform::Screen::GetSafeBottom() / platform::Screen::PixelsPerUnit();
      const float half = platform::Screen::CanvasWidth() / 2;
      EXPECT_TRUE(card.Inside({-half + 8, bottom + 8, half - 8, top - 8})) << card.Describe();
      for (Object* text : ShownTexts(board)) EXPECT_TRUE(CanvasBoxOf(text).Inside(card)) << text->GetName();
      if (const char* shots = std::getenv("IDIOM_HUNT_SHOT_DIR")) game.Screenshot(std::string(shots) + "/card_" + name + ".png");

      // Back closes the card and leaves the book open; another line opens its own card.
      PressBack(game);
      EXPECT_EQ(IdiomCard::GetInstance(), nullptr);
      ASSERT_NE(IdiomBookUI::GetInstance(), nullptr);
      game.TapObject(LineOf(game, unexplained));
      game.Step();
      ASSERT_NE(IdiomCard::GetInstance(), nullptr);
      EXPECT_EQ(CardText(bookRoot, "Meaning"), "") << "no meaning, and no placeholder for it";
      EXPECT_FALSE(CardText(bookRoot, "Found").empty());
      EXPECT_LT(game.Find(book + "/Prefab_IdiomCard(Clone)/Board")->GetSize().y, height) << "the card closes up";
      game.TapObject(game.Find(book + "/Prefab_IdiomCard(Clone)/Board/CloseButton"));
      game.Step();
      EXPECT_EQ(IdiomCard::GetInstance(), nullptr);
      platform::Screen::SetSafeInsets(0, 0);
    }
  }
}

// The result's page of the level's idioms opens the same card: a found idiom with its find, a
// missed one without; back closes the card, then turns the page back.
TEST(IdiomBookUITest, TheResultPageOpensTheCardOfAFoundAndOfAMissedIdiom) {
  const UtcDays utc;
  const StoreWithBook store(0);
  TestGame game(TestGame::Config{.mSeed = 11, .mLanguage = "English", .mDataDir = store.mDir,
                                 .mPlayDifficulty = 3, .mPlayLevel = 2});
  ASSERT_TRUE(game.Started());
  game.StepSeconds(0.5f);
  TargetManager* targets = GameLayer::pInstance->mManager->mTargetManager;
  const std::u16string found = targets->mTargetWordList.front(), missed = targets->mTargetWordList.back();
  ASSERT_TRUE(DragOverWord(game, found));
  Object* result = game.ShowResult(false);
  ASSERT_NE(result, nullptr);
  game.TapObject(result->Find("Board/IdiomsButton"));
  const std::vector<ResultIdiomPage::PageLine> lines = result->GetComponent<ResultIdiomPage>()->PageLines();
  auto lineOf = [&](const std::u16string& pIdiom) -> Object* {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].mPosition == IdiomPinyin::PositionOf(pIdiom))
        return result->Find("Board/Idioms/IdiomLine" + std::to_string(i));
    return nullptr;
  };
  ASSERT_NE(lineOf(found), nullptr);
  ASSERT_NE(lineOf(missed), nullptr);
  // Each press area lies over its own drawn line: the first idiom's under the ink's top, the
  // last one's over its bottom.
  float ink[4];
  ASSERT_TRUE(game.DrawnBounds(result->Find("Board/Idioms"), ink));
  const float pitch = CanvasBoxOf(lineOf(found)).mTop - CanvasBoxOf(lineOf(found)).mBottom;
  const float first = lineOf(found)->GetWorldPosition().y, last = lineOf(missed)->GetWorldPosition().y;
  ASSERT_EQ(lines.front().mPosition, IdiomPinyin::PositionOf(found));
  ASSERT_EQ(lines.back().mPosition, IdiomPinyin::PositionOf(missed));
  EXPECT_GT(first, ink[3] - pitch);
  EXPECT_LT(first, ink[3]);
  EXPECT_GT(last, ink[1]);
  EXPECT_LT(last, ink[1] + pitch);

  game.TapObject(lineOf(found));
  game.Step();
  ASSERT_NE(IdiomCard::GetInstance(), nullptr);
  EXPECT_EQ(CardText(result, "Idiom"), Utf::ToUtf8(IdiomBook::TextAt(IdiomPinyin::PositionOf(found))));
  EXPECT_EQ(CardText(result, "Pinyin"), IdiomPinyin::PinyinOf(found));
  EXPECT_NE(CardText(result, "Found").find("Crazy"), std::string::npos) << CardText(result, "Found");
  if (const char* shots = std::getenv("IDIOM_HUNT_SHOT_DIR")) game.Screenshot(std::string(shots) + "/card_result.png");
  PressBack(game);
  EXPECT_EQ(IdiomCard::GetInstance(), nullptr);
  EXPECT_TRUE(result->GetComponent<ResultIdiomPage>()->IsShowingIdioms());

  game.TapObject(lineOf(missed));
  game.Step();
  ASSERT_NE(IdiomCard::GetInstance(), nullptr);
  EXPECT_EQ(IdiomCard::GetInstance()->GetPosition(), IdiomPinyin::PositionOf(missed));
  EXPECT_EQ(CardText(result, "Found"), "") << "a missed idiom is not in the book";
  // A tap beside the card closes it; the next back turns the page.
  game.Tap(0, -295);
  EXPECT_EQ(IdiomCard::GetInstance(), nullptr);
  PressBack(game);
  EXPECT_FALSE(result->GetComponent<ResultIdiomPage>()->IsShowingIdioms());
}
