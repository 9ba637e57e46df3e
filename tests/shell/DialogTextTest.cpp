#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "support/ScreenStates.h"

using platform::Object;

// The dialog's message breaks into lines between words, never inside one.
namespace {

// Where the words of the two built-in messages end, in characters: the same in both Chinese
// scripts, which differ character for character only.
//   如果|您|喜欢|我们的|游戏|，|请|给个|好评|吧|。       当前|无|网络|，|请|打开|您的|手机|网络|。
const std::vector<int> kChineseWordLengths[] = {{2, 1, 2, 3, 2, 1, 1, 2, 2, 1, 1}, {2, 1, 2, 1, 1, 2, 2, 2, 2, 1}};

// The character offsets where a line may end without cutting a word of pText.
std::vector<size_t> WordEnds(const std::u16string& pText, const std::string& pLanguage, int pRow) {
  std::vector<size_t> ends;
  if (pLanguage.rfind("Chinese", 0) == 0) {
    size_t at = 0;
    for (int length : kChineseWordLengths[pRow]) ends.push_back(at += static_cast<size_t>(length));
    return ends;
  }
  for (size_t i = 0; i < pText.size(); ++i) {
    if (pText[i] == u' ') ends.push_back(i);
  }
  ends.push_back(pText.size());
  return ends;
}

}  // namespace

TEST(DialogTextTest, MessagesBreakBetweenWordsInEveryScript) {
  // Japanese is left out: it has neither spaces nor a word list here.
  for (const char* language : {"ChineseSimplified", "ChineseTraditional", "English", "Korean", "Russian", "Vietnamese"}) {
    for (int row : {0, 1}) {
      SCOPED_TRACE(std::string(language) + " row " + std::to_string(row));
      StateGame state(*FindScreenState(row == 0 ? "rating_dialog" : "no_network"), language, 1080, 1920);
      ASSERT_TRUE(state.mReached);
      Object* message = state.mGame.Find("Canvas/ZebDlg(Clone)")->Find("Board/Text");
      std::vector<std::string> lines = state.mGame.WrappedLines(message);
      ASSERT_FALSE(lines.empty());
      std::u16string original = platform::Utf::ToUtf16(message->GetComponent<platform::Text>()->GetText());
      std::vector<size_t> ends = WordEnds(original, language, row);
      // Walk the message line by line: each line must end where a word does.
      size_t at = 0;
      for (size_t k = 0; k + 1 < lines.size(); ++k) {
        std::u16string line = platform::Utf::ToUtf16(lines[k]);
        at = original.find(line, at);
        ASSERT_NE(at, std::u16string::npos) << lines[k];
        at += line.size();
        EXPECT_NE(std::find(ends.begin(), ends.end(), at), ends.end()) << "a line ends inside a word: " << lines[k];
      }
    }
  }
}

// The title, the message and the buttons stand inside the panel's inner line, and the message
// stands midway between the title and the buttons, leaving no empty band on either side.
TEST(DialogTextTest, EverythingStandsInsideTheInnerLineWithoutAnEmptyBand) {
  for (const char* language : {"ChineseSimplified", "English", "Vietnamese"}) {
    for (const char* kind : {"rating_dialog", "no_network"}) {
      SCOPED_TRACE(std::string(language) + " " + kind);
      StateGame state(*FindScreenState(kind), language, 1080, 1920);
      ASSERT_TRUE(state.mReached);
      Object* board = state.mGame.Find("Canvas/ZebDlg(Clone)")->Find("Board");
      // The inner line runs 11 units inside the card, whose picture keeps a 10-unit shadow
      // band (14 at the bottom); the board shows the picture at twice its native size.
      const float side = board->GetSize().x / 2 - 2 * (10 + 11), top = board->GetSize().y / 2 - 2 * (10 + 11);
      const float bottom = -board->GetSize().y / 2 + 2 * (14 + 11);
      platform::Vector3 low = board->TransformPoint({-side, bottom, 0}), high = board->TransformPoint({side, top, 0});
      float title[4], message[4], button[4];
      ASSERT_TRUE(state.mGame.DrawnBounds(board->Find("Title"), title));
      ASSERT_TRUE(state.mGame.DrawnBounds(board->Find("Text"), message));
      ASSERT_TRUE(state.mGame.DrawnBounds(board->Find("YesButton"), button));
      for (const float* drawn : {title, message, button}) {
        EXPECT_GE(drawn[0], low.x);
        EXPECT_LE(drawn[2], high.x);
        EXPECT_GE(drawn[1], low.y);
        EXPECT_LE(drawn[3], high.y);
      }
      float pitch = 1.448f * board->Find("Text")->GetComponent<platform::Text>()->GetFontSize() * board->GetWorldScale().y;
      float above = title[1] - message[3], below = message[1] - button[3];
      EXPECT_GT(above, 0.0f);
      EXPECT_GT(below, 0.0f);
      EXPECT_LT(std::fabs(above - below), 0.6f * pitch) << "above " << above << ", below " << below;
    }
  }
}
