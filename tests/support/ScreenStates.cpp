/*
 * Brings the game to named screens and measures what they show. Each ScreenState pairs a function
 * that adjusts the configuration before the game starts with one that drives the running game and
 * tells whether the screen was reached; StateGame runs the two in that order. The helpers that
 * work on the board find it through GameLayer::pInstance, so they need a loaded level. CanvasBoxOf
 * and ShownTexts then give the boxes and the texts of the objects on screen.
 */
#include "support/ScreenStates.h"

#include <algorithm>
#include <cstdio>

#include "board/Block.h"
#include "play/BoardRules.h"
#include "board/Manager.h"
#include "board/WordData_AllWords.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "play/GameUI.h"
#include "play/TargetManager.h"

using platform::Object;
using platform::Vector3;

namespace {

Vector3 Centre(const Block* pBlock) { return pBlock->GetObject()->GetLocalPosition(); }

// Takes the first placement without asking whether there is one, so pIndex must lie in the target
// list and its word must be on the board. DragOverWord is the one to use for a word that may be
// absent.
std::vector<Block*> CellsOfTarget(size_t pIndex) {
  Manager* board = GameLayer::pInstance->mManager;
  return BoardRules::FindPlacements(*board, board->mTargetManager->mTargetWordList[pIndex]).front().mCells;
}

// Four cells in a row that read no idiom of the dictionary.
std::vector<Block*> WrongRun() {
  Manager* board = GameLayer::pInstance->mManager;
  for (int y = 0; y < Manager::kMaxY; ++y) {
    // The last start leaves room for three more cells: on a board 8 wide, x stops at 4 and the run
    // covers 4 to 7.
    for (int x = 0; x + 3 < Manager::kMaxX; ++x) {
      std::vector<Block*> run;
      std::u16string text;
      for (int k = 0; k < 4; ++k) {
        run.push_back(board->mBlocks[x + k][y]);
        text += run.back()->mWord;
      }
      if (!WordData_AllWords::IsHave(text)) return run;
    }
  }
  // Reached when each run of four happens to be an idiom; the caller then reports its screen as
  // not reached.
  return {};
}

// Ends the level after 1 min 42 s of play and waits for the result board's entrance.
void ShowResult(TestGame& pGame, bool pWin) {
  pGame.StepSeconds(0.5f);
  // Set after the stepping and right before the end, so the frames played so far do not count: 102
  // is 60 + 42 seconds.
  GameLayer::pInstance->mGameTime = 102.0f;
  GameLayer::pInstance->LoadGameOver(pWin);
  pGame.StepSeconds(3.5f);
}

// The returned function captures by value because it is kept in the state list long after this
// call. It sets only these three fields, so a state can call it and then add its own, as
// no_network does.
std::function<void(TestGame::Config&)> Level(int pDifficulty, int pLevel) {
  return [=](TestGame::Config& c) {
    c.mScene = "Menu";
    c.mPlayDifficulty = pDifficulty;
    c.mPlayLevel = pLevel;
  };
}

// For screens that need nothing but time; it returns true without looking at what is shown.
bool Wait(TestGame& pGame, float pSeconds) {
  pGame.StepSeconds(pSeconds);
  return true;
}

Object* Dialog(TestGame& pGame) { return pGame.Find("Canvas/ZebDlg(Clone)"); }

}  // namespace

void CloseAdvert(TestGame& pGame) {
  // Without an advert nothing happens and no time passes, so callers need not know whether one
  // came up.
  if (Object* close = pGame.Find("HouseAd/Creative/CloseButton")) {
    pGame.TapObject(close);
    pGame.StepSeconds(0.5f);
  }
}

// Returns false, before any touch, when no level is loaded or the word is not on the board. True
// means that the drag was made, not that the game accepted the word. Of several placements the
// first is used.
bool DragOverWord(TestGame& pGame, const std::u16string& pWord) {
  Manager* board = GameLayer::pInstance ? GameLayer::pInstance->mManager : nullptr;
  if (!board) return false;
  std::vector<BoardRules::Placement> runs = BoardRules::FindPlacements(*board, pWord);
  if (runs.empty()) return false;
  pGame.Drag(Centre(runs.front().mCells.front()), Centre(runs.front().mCells.back()), 8);
  pGame.StepSeconds(0.3f);
  return true;
}

const std::vector<ScreenState>& AllScreenStates() {
  // Built once, on the first call, and kept to the end of the program, so pointers into it stay
  // valid.
  static const std::vector<ScreenState> states = {
      {"menu", [](TestGame::Config&) {}, [](TestGame& g) { return Wait(g, 0.6f); }},
      // With --developer the menu shows the checking tool's button.
      {"menu_developer", [](TestGame::Config& c) { c.mDeveloper = true; }, [](TestGame& g) { return Wait(g, 0.6f); }},
      {"rating_dialog", [](TestGame::Config& c) { c.mStoreLink = TestGame::kTestStoreLink; },
       [](TestGame& g) {
         // The fifth visit to the menu asks for a rating.
         platform::Prefs::SetInt("EnterGameNumKey", 4);
         // The game is already running by now, so the count is stored first and the menu loaded
         // afresh to read it.
         g.GetEngine().LoadScene("Menu");
         g.StepSeconds(1.2f);
         return Dialog(g) != nullptr;
       }},
      {"start_easy", Level(1, 4), [](TestGame& g) { return Wait(g, 1.0f); }},
      {"start_medium", Level(2, 4), [](TestGame& g) { return Wait(g, 1.0f); }},
      {"start_hard", Level(3, 4), [](TestGame& g) { return Wait(g, 1.0f); }},
      {"play_capsules", Level(1, 3),
       [](TestGame& g) {
         g.StepSeconds(1.0f);
         // Finds targets 0 to 2 and leaves target 3 for the unfinished drag below, so the level
         // needs at least four.
         for (size_t k = 0; k < 3; ++k) {
           std::vector<Block*> cells = CellsOfTarget(k);
           g.Drag(Centre(cells.front()), Centre(cells.back()), 8);
           g.StepSeconds(0.3f);
         }
         g.StepSeconds(1.0f);
         std::vector<Block*> next = CellsOfTarget(3);
         g.Touch(platform::TouchPhase::kBegan, Centre(next[0]));
         // Halfway between cells 0 and 2 is the centre of cell 1. The next move ends 0.7 of the
         // way from cell 1 to cell 2, and no end of touch follows, so the finger is still down
         // when the screen is looked at.
         g.Touch(platform::TouchPhase::kMoved, Vector3::Lerp(Centre(next[0]), Centre(next[2]), 0.5f));
         g.Touch(platform::TouchPhase::kMoved, Vector3::Lerp(Centre(next[1]), Centre(next[2]), 0.7f));
         return true;
       }},
      {"wrong_run", Level(2, 5),
       [](TestGame& g) {
         g.StepSeconds(1.0f);
         std::vector<Block*> run = WrongRun();
         if (run.empty()) return false;
         g.Drag(Centre(run.front()), Centre(run.back()), 8);
         // Shorter than the 0.3 seconds after other drags, to stop while the answer to the wrong
         // run is fresh.
         g.StepSeconds(0.12f);
         return true;
       }},
      {"hint", Level(1, 6),
       [](TestGame& g) {
         g.StepSeconds(1.0f);
         GameLayer::pInstance->mGameUI->Hint();
         g.StepSeconds(0.9f);
         return true;
       }},
      // Level 2 points the tap hint at the hint button.
      {"tap_hint_level2", Level(1, 2), [](TestGame& g) { return Wait(g, 2.6f); }},
      {"no_network",
       [](TestGame::Config& c) {
         Level(1, 4)(c);
         c.mNetwork = "offline";
         c.mAdverts = "house";  // the notice says that adverts cannot load
       },
       [](TestGame& g) {
         g.StepSeconds(1.8f);
         return Dialog(g) != nullptr;
       }},
      {"pause", Level(3, 9),
       [](TestGame& g) {
         g.StepSeconds(1.0f);
         GameLayer::pInstance->mGameUI->PauseGame();
         g.StepSeconds(0.6f);
         return true;
       }},
      {"lost", Level(1, 7),
       [](TestGame& g) {
         ShowResult(g, false);
         CloseAdvert(g);
         return g.Find("Prefab_GameOver(Clone)") != nullptr;
       }},
      // Level 3 points the tap hint at the title.
      {"won", Level(2, 3),
       [](TestGame& g) {
         ShowResult(g, true);
         CloseAdvert(g);
         g.StepSeconds(0.4f);
         return g.Find("Prefab_GameOver(Clone)") != nullptr;
       }},
      // The last idiom found: bursts over the board, the capsules pulsing, before the result.
      {"celebration", Level(1, 3),
       [](TestGame& g) {
         g.StepSeconds(1.0f);
         TargetManager* targets = GameLayer::pInstance->mManager->mTargetManager;
         // The count of words left is checked again before each drag, so the loop ends with the
         // last idiom found.
         for (size_t k = 0; targets->mTargetWordNum > 0 && k < targets->mTargetWordList.size(); ++k) {
           std::vector<Block*> cells = CellsOfTarget(k);
           g.Drag(Centre(cells.front()), Centre(cells.back()), 8);
           // No wait after the last idiom: the 0.3 seconds below are then the only time that
           // passes before the state is checked, and the result has not yet taken over.
           if (targets->mTargetWordNum > 0) g.StepSeconds(0.3f);
         }
         g.StepSeconds(0.3f);
         return GameDefine::kGameState == GameState::kGameWillOver;
       }},
      {"player_info", Level(2, 12),
       [](TestGame& g) {
         ShowResult(g, true);
         CloseAdvert(g);
         Object* result = g.Find("Prefab_GameOver(Clone)");
         Object* info = result ? result->Find("Board/InfoButton") : nullptr;
         if (!info) return false;
         g.TapObject(info);
         g.StepSeconds(0.3f);
         Object* panel = g.Find("Prefab_PlayerInfo(Clone)");
         // Being there is not enough, as the panel may exist while switched off.
         return panel && panel->IsActiveSelf();
       }},
      {"house_advert",
       [](TestGame::Config& c) {
         Level(1, 8)(c);
         c.mAdverts = "house";
       },
       [](TestGame& g) {
         // The advert is the screen wanted here, so it is not closed as in the other result
         // states.
         ShowResult(g, true);
         return g.Find("HouseAd") != nullptr;
       }},
      {"checking_tool", [](TestGame::Config& c) { c.mScene = "CheckWord"; }, [](TestGame& g) { return Wait(g, 0.5f); }},
  };
  return states;
}

std::string CanvasBox::Describe() const {
  char text[96];
  std::snprintf(text, sizeof text, "[%.1f, %.1f]-[%.1f, %.1f]", mLeft, mBottom, mRight, mTop);
  return text;
}

// The upright box around the object after its transform, with pInset taken off each side in the
// object's own units before scaling. A size of 100 by 40 with a centred pivot and an inset of 2
// gives corners at -48 and 48 across, -18 and 18 up.
CanvasBox CanvasBoxOf(const Object* pObject, float pInset) {
  platform::Vector2 size = pObject->GetSize();
  platform::Vector2 pivot = pObject->GetPivot();
  float x0 = -pivot.x * size.x + pInset, x1 = (1 - pivot.x) * size.x - pInset;
  float y0 = -pivot.y * size.y + pInset, y1 = (1 - pivot.y) * size.y - pInset;
  // Starts inside out, so that the first corner replaces all four sides.
  CanvasBox box{1e9f, 1e9f, -1e9f, -1e9f};
  // All four corners are needed: under a rotation, two opposite ones would not give the full
  // extent.
  for (Vector3 corner : {Vector3{x0, y0, 0}, Vector3{x1, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}}) {
    Vector3 p = pObject->TransformPoint(corner);
    box = {std::min(box.mLeft, p.x), std::min(box.mBottom, p.y), std::max(box.mRight, p.x), std::max(box.mTop, p.y)};
  }
  return box;
}

// Walks the tree depth first, a parent before its children. An inactive object drops its whole
// subtree, but inactive parents above pRoot are not noticed. A null pRoot gives an empty list.
std::vector<Object*> ShownTexts(Object* pRoot) {
  std::vector<Object*> texts;
  if (!pRoot || !pRoot->IsActiveSelf()) return texts;
  if (auto* text = pRoot->GetComponent<platform::Text>(); text && !text->GetText().empty()) texts.push_back(pRoot);
  for (int i = 0; i < pRoot->GetChildCount(); ++i) {
    std::vector<Object*> below = ShownTexts(pRoot->GetChild(i));
    texts.insert(texts.end(), below.begin(), below.end());
  }
  return texts;
}

// The result points into the lasting list and is null for an unknown name.
const ScreenState* FindScreenState(const std::string& pName) {
  for (const ScreenState& state : AllScreenStates()) {
    if (pName == state.mName) return &state;
  }
  return nullptr;
}

namespace {
TestGame::Config StateConfig(const ScreenState& pState, const std::string& pLanguage, int pWidth, int pHeight) {
  TestGame::Config config;
  config.mLanguage = pLanguage;
  config.mWidth = pWidth;
  config.mHeight = pHeight;
  config.mSeed = 5;
  // Runs last, so a state's own settings win over the values above.
  pState.mConfigure(config);
  return config;
}
}  // namespace

StateGame::StateGame(const ScreenState& pState, const std::string& pLanguage, int pWidth, int pHeight)
    : mGame(StateConfig(pState, pLanguage, pWidth, pHeight)) {
  // The drive is skipped when the game did not start, since it steps the game and looks up its
  // objects.
  mReached = mGame.Started() && pState.mReach(mGame);
}
