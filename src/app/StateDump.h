#pragma once
#include <string>

// The state of the running level as one JSON object, written after the last frame for tests,
// bug reports and bots: "state" (the GameState value), "difficulty", "level", "lives",
// "grid" (grid[x][y] the character of cell (x, y)), "targets" (the hidden idioms in the order
// they were registered, each {"word", "cells": [[x, y], ...]} with the cells in reading
// order), "found" (the accepted idioms in order), "slots" (the characters the filled slots
// show, in order), "time" (seconds played), "win", "screen" ({"width", "height"} in pixels)
// and "cellPixels" (cellPixels[x][y] the screen pixel [x, y] of cell (x, y)'s centre, from the
// bottom left, as touches report it) and "systemLanguage" (the phone's language as the game
// was told it, e.g. "ChineseTraditional"). Outside a level the board's keys are empty and lives,
// time and win are null.
class StateDump {
 public:
  static std::string ToJson();
  // False, with a one-line message, when the file cannot be written.
  static bool Write(const std::string& pFile, std::string& pError);
};
