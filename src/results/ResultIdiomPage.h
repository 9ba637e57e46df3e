#pragma once
#include <string>
#include <vector>

#include "platform/BackKey.h"
#include "platform/Component.h"

class TargetManager;
namespace platform {
class Object;
}  // namespace platform

// The second page of the result screen: the level's idioms with their pinyin, those found and,
// after a loss, the hidden ones that were missed. The book button on the panel turns between
// the result and this page; the panel's buttons stay where they are on both.
class ResultIdiomPage : public platform::Component {
 public:
  // pTargets: the level's idioms; pIsWin: whether the level was won (a loss lists the missed).
  ResultIdiomPage(const TargetManager* pTargets, bool pIsWin) : mTargets(pTargets), mIsWin(pIsWin) {}

  void OnStart() override;
  void ShowIdioms(bool pShow);
  bool IsShowingIdioms() const { return mShowing; }
  // The page's text: one idiom a line, its pinyin beside it.
  std::string PageText() const;
  // The page's lines, each with the dictionary position of its idiom (-1 for a heading).
  struct PageLine {
    std::string mText;
    int mPosition = -1;
  };
  std::vector<PageLine> PageLines() const;

 private:
  void MakeLineButtons(platform::Object* pPage);
  bool mShowing = false;
  const TargetManager* mTargets = nullptr;
  bool mIsWin = false;
  platform::BackKey::Handler mBack;
};
