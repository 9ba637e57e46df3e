#pragma once
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Breaks a text into the lines that fit a width in a font. Chinese and Japanese break between
// any two characters, other scripts at spaces; closing punctuation never starts a line and an
// opening bracket never ends one; a word wider than the box is cut between its characters.
class LineBreaker {
 public:
  // One line per "\n" at least; pMaxWidth 0 or less: paragraphs are not broken.
  static std::vector<std::string> Wrap(TTF_Font* pFont, const std::string& pText, int pMaxWidth);
  // The width of pText drawn in pFont, in pixels.
  static int Measure(TTF_Font* pFont, const std::string& pText);

 private:
  // Runs of characters that stay on one line, each remembering whether a space stood before it.
  struct Unit {
    std::string mText;
    bool mSpaceBefore = false;
  };
  static std::vector<Unit> SplitUnits(const std::string& pText);
  // Moves the longest head of pLine that fits pMaxWidth (at least one character) into pLines;
  // false when all of pLine fits that way and nothing was cut.
  static bool CutWord(TTF_Font* pFont, std::string& pLine, int pMaxWidth, std::vector<std::string>& pLines);
  static void WrapParagraph(TTF_Font* pFont, const std::string& pText, int pMaxWidth,
                            std::vector<std::string>& pLines);
};

}  // namespace platform
