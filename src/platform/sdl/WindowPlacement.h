#pragma once
#include <optional>
#include <vector>

namespace platform {

// Where the player left the game's window and whether it filled the screen, kept in the store so
// that the next start opens the window the same. The position and size are those of the window
// when it does not fill the screen, its inside without the desktop's frame.
class WindowPlacement {
 public:
  struct Area {
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool operator==(const Area&) const = default;
  };
  // A display: the whole of it, and what the desktop's panels leave to windows.
  struct Display {
    Area mBounds;
    Area mUsable;
  };
  // The store's keys.
  static constexpr const char* kWidthKey = "WindowWidth";
  static constexpr const char* kHeightKey = "WindowHeight";
  static constexpr const char* kXKey = "WindowX";
  static constexpr const char* kYKey = "WindowY";
  static constexpr const char* kFullscreenKey = "WindowFullscreen";
  // Smaller windows are not kept: the player could not find them again.
  static constexpr int kMinSide = 64;

  Area mWindow;
  bool mFullscreen = false;

  // The placement kept in the store; nullopt when none is.
  static std::optional<WindowPlacement> Load();
  void Save() const;

  // Whether the window can open where it was on these displays: its top edge lies on one of
  // them with enough of its width there to take hold of, and it fits in that display's usable
  // area. A display unplugged since, or a smaller screen, fails this.
  bool FitsOn(const std::vector<Display>& pDisplays) const;

  bool operator==(const WindowPlacement&) const = default;
};

}  // namespace platform
