#pragma once
#include <string>
#include <vector>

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
  struct Content {
    std::string mTitle;
    std::string mPlayerLine;
    std::vector<Row> mRows;
    std::string mPanelSprite;
    std::string mBadgeSprite;
    std::string mRowSprite;
    std::string mCloseSprite;
  };

  static constexpr const char* kObjectName = "LeaderboardScreen";
  // Opens the screen in the current engine; null when there is no engine.
  static LeaderboardScreen* Create(const Content& pContent);
  void Close();

 private:
  void Build(const Content& pContent);
};

}  // namespace platform
