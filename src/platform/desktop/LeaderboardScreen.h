#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/BackKey.h"
#include "platform/Component.h"

namespace platform {

// The leaderboard screen over the game: a panel with a title, the player's name, one row per
// board with its best score, and a close button. It takes every press while it is open.
class LeaderboardScreen : public Component {
 public:
  struct Row {
    std::string mTitle;
    std::string mScore;
  };
  // The screen's colours: the dimmed backdrop, the panel, the title and the other texts, and
  // the rows where their sprite is missing.
  struct Palette {
    Color mBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
    Color mPanel{1.0f, 1.0f, 1.0f, 1.0f};
    Color mTitleInk{0.1f, 0.1f, 0.1f, 1.0f};
    Color mInk{0.2f, 0.2f, 0.2f, 1.0f};
    Color mRowFill{0.95f, 0.95f, 0.95f, 1.0f};
  };
  struct Content {
    std::string mTitle;
    std::string mPlayerLine;
    std::vector<Row> mRows;
    std::string mPanelSprite;
    std::string mBadgeSprite;
    std::string mRowSprite;
    std::string mCloseSprite;
    Palette mPalette;
  };

  static constexpr const char* kObjectName = "LeaderboardScreen";
  // Opens the screen in the current engine; null when there is no engine.
  static LeaderboardScreen* Create(const Content& pContent);
  void Close();

 private:
  void Build(const Content& pContent);
  BackKey::Handler mBack;
};

}  // namespace platform
