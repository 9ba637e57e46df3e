#pragma once
#include <string>
#include <string_view>

namespace platform {

// Finds the installed font that the texts of a script are drawn with, through fontconfig: Noto
// Sans CJK of the script where it is installed, else the font fontconfig ranks best for the
// script's language that has a glyph for every character the game must draw, so that a machine
// with another CJK font (WenQuanYi, say) draws the board all the same.
class FontLocator {
 public:
  // The font file, or empty when no installed font draws every character of pMustDraw. The
  // answer is kept for the process: fonts are not installed while the game runs.
  static std::string Find(bool pSimplified, std::u32string_view pMustDraw);
};

}  // namespace platform
