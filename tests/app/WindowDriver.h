#pragma once
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TestGame.h"
#include "support/WindowSearch.h"

// The real game as a child process: a headless run to learn the board, a run in a window of
// the display driven from outside with xdotool, as a player's mouse would.
namespace windowdriver {

namespace fs = std::filesystem;
using Point = std::pair<double, double>;

// The phone the tests play on: 16:9, so the board keeps 30 canvas units at the sides and 80
// below it, on a canvas 600 units high.
constexpr int kPhoneWidth = 1080;
constexpr int kPhoneHeight = 1920;

// Empty when the window can be driven here; else why not.
inline std::string SkipReason() {
  if (!std::getenv("DISPLAY")) return "no display; run under Xvfb to open the window";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) return "xdotool is not installed";
  return "";
}

// What a shell command prints, without its last newline.
inline std::string Output(const std::string& pCommand) {
  std::string text;
  if (FILE* pipe = popen(pCommand.c_str(), "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

inline nlohmann::json ReadJson(const fs::path& pFile) {
  return nlohmann::json::parse(ReadAll(pFile), nullptr, false);
}

// A phone pixel, from the top left, of a canvas point (origin at the canvas's centre, y up).
inline Point CanvasToPhone(Point pCanvas) {
  const double canvasWidth = 600.0 * kPhoneWidth / kPhoneHeight;
  const double f = kPhoneHeight / 600.0;
  return {(pCanvas.first + canvasWidth / 2) * f, kPhoneHeight - (pCanvas.second + 300) * f};
}

// The phone pixel of the centre of cell (x, y) of a pSize x pSize board: the board spans the
// canvas between the side margins, from the bottom margin up.
inline Point CellToPhone(double pX, double pY, int pSize) {
  const double canvasWidth = 600.0 * kPhoneWidth / kPhoneHeight;
  const double side = 30, bottom = 80;
  const double block = (canvasWidth - 2 * side) / pSize;
  return CanvasToPhone({side - canvasWidth / 2 + block * (pX + 0.5), bottom - 300 + block * (pY + 0.5)});
}

// The options every run of a test shares; the board depends only on the seed.
inline std::vector<std::string> LevelOptions(const fs::path& pDataDir, int pSeed, const std::string& pPlay = "1:1") {
  return {"--play", pPlay, "--seed", std::to_string(pSeed), "--window-scale", "0.5", "--data-dir", pDataDir.string(),
          "--network", "online", "--lang", "ChineseSimplified"};
}

inline std::string CommandLine(const std::vector<std::string>& pArgs) {
  std::string line = Quote(IDIOM_HUNT_BINARY);
  for (const std::string& arg : pArgs) line += " " + Quote(arg);
  return line;
}

// A headless run of a few frames that dumps the level: its grid and where its idioms are.
inline nlohmann::json HeadlessLevel(const fs::path& pWorkDir, std::vector<std::string> pArgs) {
  const fs::path dump = pWorkDir / "headless.json";
  pArgs.insert(pArgs.end(), {"--headless", "--frames", "30", "--dump-state", dump.string()});
  const fs::path data = pWorkDir / "headless-data";
  // The headless run must not touch the window run's store.
  for (size_t i = 0; i + 1 < pArgs.size(); ++i) {
    if (pArgs[i] == "--data-dir") pArgs[i + 1] = data.string();
  }
  fs::create_directories(data);
  if (std::system((CommandLine(pArgs) + " >/dev/null 2>&1").c_str()) != 0) return nullptr;
  return ReadJson(dump);
}

// One run of the game in a window, started in the background by a small shell script that
// records the game's pid, its stderr and its exit code.
class WindowGame {
 public:
  explicit WindowGame(fs::path pWorkDir, std::string pName = "game")
      : mDir(std::move(pWorkDir)), mName(std::move(pName)) {}
  ~WindowGame() {
    if (mPid > 0 && !fs::exists(File("rc"))) kill(mPid, SIGKILL);
  }

  // pPrelude runs in the script's shell first (limits, environment).
  bool Start(const std::vector<std::string>& pArgs, const std::string& pPrelude = "") {
    const fs::path script = File("sh");
    std::ofstream(script) << pPrelude << "\n"
                          << CommandLine(pArgs) << " >/dev/null 2>" << Quote(File("log")) << " &\n"
                          << "echo $! > " << Quote(File("pid")) << "\n"
                          << "wait $!\n"
                          << "echo $? > " << Quote(File("rc")) << "\n";
    if (std::system(("sh " + Quote(script.string()) + " >/dev/null 2>&1 &").c_str()) != 0) return false;
    for (int i = 0; i < 100 && mPid <= 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::string pid = ReadAll(File("pid"));
      if (!pid.empty() && pid.back() == '\n') mPid = std::atoi(pid.c_str());
    }
    if (mPid <= 0) return false;
    mWindow = Output(FindWindowOfPid(mPid) + " && echo \"$w\"");
    if (mWindow.empty()) return false;
    return Xdo("windowraise " + mWindow);
  }

  // Runs xdotool with pSteps; "$w" in them is the game's window.
  bool Xdo(std::string pSteps) {
    for (size_t at = pSteps.find("$w"); at != std::string::npos; at = pSteps.find("$w", at)) {
      pSteps.replace(at, 2, mWindow);
    }
    return std::system(("timeout 30 xdotool " + pSteps + " >/dev/null 2>&1").c_str()) == 0;
  }

  // The window's size, as xdotool reads it.
  std::pair<int, int> Geometry() { return GeometryPair("WIDTH", "HEIGHT"); }
  // Where its top left corner is on the screen.
  std::pair<int, int> Position() { return GeometryPair("X", "Y"); }

  // The window point of a phone pixel: the phone's pixels are scaled to fit the window and
  // centred, with bars where the shapes differ.
  static std::string At(Point pPhone, std::pair<int, int> pWindowSize) {
    auto [width, height] = pWindowSize;
    const double scale = std::min(static_cast<double>(width) / kPhoneWidth, static_cast<double>(height) / kPhoneHeight);
    const double x = (width - kPhoneWidth * scale) / 2 + pPhone.first * scale;
    const double y = (height - kPhoneHeight * scale) / 2 + pPhone.second * scale;
    return std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y));
  }

  // Press on pFrom, move in steps to pTo, release: a drag of the mouse in the window.
  bool Drag(Point pFrom, Point pTo, int pSteps = 6) {
    const auto size = Geometry();
    std::string steps = "mousemove --window $w " + At(pFrom, size) + " sleep 0.2 mousedown 1 sleep 0.2";
    for (int i = 1; i <= pSteps; ++i) {
      const double t = static_cast<double>(i) / pSteps;
      Point p{pFrom.first + (pTo.first - pFrom.first) * t, pFrom.second + (pTo.second - pFrom.second) * t};
      steps += " mousemove --window $w " + At(p, size) + " sleep 0.08";
    }
    return Xdo(steps + " sleep 0.1 mouseup 1");
  }

  // Drags over a target of a dump ({word, cells}) on a pSize x pSize board.
  bool DragOver(const nlohmann::json& pTarget, int pSize) {
    const auto& cells = pTarget["cells"];
    if (cells.size() < 2) return false;
    return Drag(CellToPhone(cells.front()[0], cells.front()[1], pSize),
                CellToPhone(cells.back()[0], cells.back()[1], pSize));
  }

  // Held for a moment, as a hand clicks: a slow frame still sees the press and the release apart.
  bool Click(Point pPhone) {
    return Xdo("mousemove --window $w " + At(pPhone, Geometry()) + " sleep 0.15 mousedown 1 sleep 0.2 mouseup 1");
  }

  // Asks the game to quit as the desktop does at log-out: it ends its frame loop and writes
  // its screenshot and state dump; then waits for its exit code.
  int Stop(double pSeconds = 60) {
    if (mPid > 0 && !fs::exists(File("rc"))) kill(mPid, SIGTERM);
    return Wait(pSeconds);
  }

  // The exit code once the game has ended, or -1 after pSeconds.
  int Wait(double pSeconds = 60) {
    for (int i = 0; i < pSeconds * 20; ++i) {
      std::string rc = ReadAll(File("rc"));
      if (!rc.empty() && rc.back() == '\n') return std::atoi(rc.c_str());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  // Waits until the log holds pText; false after pSeconds.
  bool WaitForLog(const std::string& pText, double pSeconds) {
    for (int i = 0; i < pSeconds * 20; ++i) {
      if (Log().find(pText) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Waits until the level's board is made (the word draw logs it with --verbose), then for the
  // curtain to lift and the board to take the mouse; the frames may be slow on a busy machine.
  bool WaitForBoard() {
    if (!WaitForLog("合规: ", 30)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return true;
  }

  std::string Log() const { return ReadAll(File("log")); }
  std::string File(const std::string& pExtension) const { return (mDir / (mName + "." + pExtension)).string(); }

 private:
  // Two of the values xdotool's getwindowgeometry reads, as NAME=value lines.
  std::pair<int, int> GeometryPair(const std::string& pFirst, const std::string& pSecond) {
    std::istringstream shell(Output("xdotool getwindowgeometry --shell " + mWindow));
    std::pair<int, int> values{0, 0};
    for (std::string line; std::getline(shell, line);) {
      if (line.rfind(pFirst + "=", 0) == 0) values.first = std::atoi(line.c_str() + pFirst.size() + 1);
      if (line.rfind(pSecond + "=", 0) == 0) values.second = std::atoi(line.c_str() + pSecond.size() + 1);
    }
    return values;
  }

  fs::path mDir;
  std::string mName;
  pid_t mPid = 0;
  std::string mWindow;
};

// A test of the game's real window: skipped where no window can be driven, with a fresh
// directory pDirPrefix-… holding a data folder, removed afterwards unless IDIOM_HUNT_KEEP_SHOTS
// asks to keep the screenshots, dumps and logs to look at.
class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(std::string pDirPrefix) : mDirPrefix(std::move(pDirPrefix)) {}
  void SetUp() override {
    const std::string reason = SkipReason();
    if (!reason.empty()) GTEST_SKIP() << reason;
    mDir = MakeTempDir(mDirPrefix);
    mData = mDir / "data";
    fs::create_directories(mData);
  }
  void TearDown() override {
    std::error_code ec;
    if (std::getenv("IDIOM_HUNT_KEEP_SHOTS")) std::printf("kept %s\n", mDir.c_str());
    else if (!mDir.empty()) fs::remove_all(mDir, ec);
  }

  std::string mDirPrefix;
  fs::path mDir;
  fs::path mData;
};

// How far a pixel's channels lie apart: small for the greys and the cream of the board, large
// for the capsules' colours.
inline int Saturation(unsigned pArgb) {
  const int r = (pArgb >> 16) & 0xff, g = (pArgb >> 8) & 0xff, b = pArgb & 0xff;
  return std::max({r, g, b}) - std::min({r, g, b});
}

}  // namespace windowdriver
