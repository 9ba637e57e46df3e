/*
 * Builds one JSON object from the game's live state and can write it to a file as a single line.
 * ToJson first gives each key a value that holds without a level, then fills in level data as far
 * as the pointers from GameLayer through Manager to TargetManager and BoxGroup reach, so the set
 * of keys stays the same in and out of a level. The book's lines and the open card are read from
 * their own scene objects and need no level.
 */
#include "app/StateDump.h"

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Block.h"
#include "board/BoardGrid.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Application.h"
#include "platform/BackKey.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "play/Box.h"
#include "play/BoxGroup.h"
#include "play/GameUI.h"
#include "play/TargetManager.h"
#include "records/GameData.h"
#include "records/IdiomBook.h"
#include "shell/IdiomBookUI.h"
#include "shell/IdiomCard.h"
#include "toolkit/ZebCanvas.h"

using json = nlohmann::ordered_json;
using platform::Utf;

namespace {
// The cells where pWord reads from its first character on, the first such run in column
// order; empty when the board does not hold it.
json CellsOf(const Manager& pManager, const std::u16string& pWord) {
  // Tries each cell as a start, column by column, in each direction of kTurningOrder, and stops at
  // the first match, so a word that reads from two places is reported once. The length counts
  // UTF-16 units, one for each cell of the run.
  const BoardGrid& grid = pManager.mGrid;
  const int length = static_cast<int>(pWord.size());
  for (int x = 0; x < grid.Side(); ++x) {
    for (int y = 0; y < grid.Side(); ++y) {
      for (BoardGrid::Direction direction : BoardGrid::kTurningOrder) {
        if (!grid.Reads({x, y}, direction, pWord)) continue;
        json cells = json::array();
        for (BoardGrid::Cell cell : grid.Run({x, y}, direction, length)) cells.push_back({cell.mX, cell.mY});
        return cells;
      }
    }
  }
  return json::array();
}

// The book's lines in view, each its idiom's dictionary position and the canvas point a tap
// opens its card at, so that a driver outside the process can open a card.
json BookLines() {
  json lines = json::array();
  const IdiomBookUI* book = IdiomBookUI::GetInstance();
  // With no book open the list is null, the loop does not run and the result is an empty array,
  // not null.
  const platform::Object* list = book ? book->GetObject()->Find("Board/List") : nullptr;
  for (int i = 0; list && i < list->GetChildCount(); ++i) {
    const platform::Object* row = list->GetChild(i);
    const platform::Object* idiom = row->IsActiveSelf() ? row->Find("Idiom") : nullptr;
    const auto* text = idiom ? idiom->GetComponent<platform::Text>() : nullptr;
    if (!text) continue;
    for (const IdiomBook::Entry& entry : book->GetShown()) {
      // A row is matched to its entry by the text it displays, compared as UTF-8. The first equal
      // entry wins, and the break below keeps a row from being listed twice.
      if (Utf::ToUtf8(IdiomBook::TextAt(entry.mPosition)) != text->GetText()) continue;
      const platform::Vector3 at = row->GetWorldPosition();
      lines.push_back({{"position", entry.mPosition}, {"at", {at.x, at.y}}});
      break;
    }
  }
  return lines;
}

// The open card's idiom and the meaning it shows ("" for none), or null.
json Card() {
  const IdiomCard* card = IdiomCard::GetInstance();
  if (!card) return nullptr;
  const platform::Object* meaning = card->GetObject()->Find("Board/Meaning");
  // A meaning hidden by itself or by a parent counts as none, even if its Text still holds
  // characters.
  const auto* text = meaning && meaning->IsActiveInHierarchy() ? meaning->GetComponent<platform::Text>() : nullptr;
  return {{"position", card->GetPosition()}, {"meaning", text ? text->GetText() : ""}};
}
}  // namespace

std::string StateDump::ToJson() {
  json state;
  state["state"] = static_cast<int>(GameDefine::kGameState);
  state["difficulty"] = static_cast<int>(GameDefine::kGameDifficulty);
  state["level"] = GameData::kCurrentLevel;
  // Null and empty arrays are the answers for "no level"; they must be set before the early
  // returns below, or those dumps would lack keys.
  state["lives"] = nullptr;
  state["grid"] = json::array();
  state["targets"] = json::array();
  state["found"] = json::array();
  state["slots"] = json::array();
  state["time"] = nullptr;
  state["win"] = nullptr;
  state["book"] = IdiomBook::Count();
  state["screen"] = {{"width", platform::Screen::GetWidth()}, {"height", platform::Screen::GetHeight()}};
  state["cellPixels"] = json::array();
  state["systemLanguage"] = platform::Application::GetSystemLanguage();
  state["back"] = platform::BackKey::Top();
  state["bookLines"] = BookLines();
  state["card"] = Card();

  GameLayer* layer = GameLayer::pInstance;
  if (!layer) return state.dump();
  state["time"] = layer->mGameTime;
  state["win"] = layer->mIsWin;
  if (layer->mGameUI) state["lives"] = layer->mGameUI->mLifeNum;
  const Manager* manager = layer->mManager;
  if (!manager) return state.dump();

  for (const auto& column : manager->mBlocks) {
    json cells = json::array();
    // An empty cell is written as "" and not skipped, so the index in the column stays the cell's
    // y: with a gap at y = 1, the character at y = 2 is still grid[x][2].
    for (const Block* block : column) cells.push_back(block ? Utf::ToUtf8(block->mWord) : "");
    state["grid"].push_back(cells);
  }
  // Where a finger touches each cell's centre, so that a driver outside the process (a browser
  // test, a bot) can drag over cells without knowing the board's layout.
  for (int x = 0; x < manager->mGrid.Side(); ++x) {
    json column = json::array();
    for (int y = 0; y < manager->mGrid.Side(); ++y) {
      // Two steps: the board gives the cell's point on the canvas, then the canvas point becomes a
      // screen pixel.
      const platform::Vector3 at =
          ZebCanvas::GetScreenPointByUIPoint(manager->GetPoint(static_cast<float>(x), static_cast<float>(y)));
      column.push_back({at.x, at.y});
    }
    state["cellPixels"].push_back(column);
  }
  if (const TargetManager* targets = manager->mTargetManager) {
    for (const std::u16string& word : targets->mTargetWordList) {
      state["targets"].push_back({{"word", Utf::ToUtf8(word)}, {"cells", CellsOf(*manager, word)}});
    }
    for (const std::u16string& word : targets->mFoundWordList) state["found"].push_back(Utf::ToUtf8(word));
    if (const BoxGroup* slots = targets->mBoxGroup) {
      for (const Box* box : slots->mBoxList) {
        // Slots without an active word object are left out, so an index in "slots" counts filled
        // slots and need not be the slot's place in mBoxList.
        if (box && box->mWordObj && box->mWordObj->IsActiveSelf() && box->mWordText) {
          state["slots"].push_back(box->mWordText->GetText());
        }
      }
    }
  }
  return state.dump();
}

bool StateDump::Write(const std::string& pFile, std::string& pError) {
  std::ofstream out(pFile, std::ios::binary | std::ios::trunc);
  out << ToJson() << '\n';
  // Closing flushes what is still buffered, so the test after it also catches a write that fails
  // only at the end, such as on a full disk.
  out.close();
  if (!out) {
    pError = pFile + ": cannot write the state dump";
    return false;
  }
  return true;
}
