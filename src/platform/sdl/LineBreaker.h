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
  static void WrapParagraph(TTF_Font* pFont, const std::string& pText, int pMaxWidth,
                            std::vector<std::string>& pLines);
};

}  // namespace platform
