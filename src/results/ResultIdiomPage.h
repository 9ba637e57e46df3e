#pragma once
#include <string>

#include "platform/Component.h"

// The second page of the result screen: the level's idioms with their pinyin, those found and,
// after a loss, the hidden ones that were missed. The book button on the panel turns between
// the result and this page; the panel's buttons stay where they are on both.
class ResultIdiomPage : public platform::Component {
 public:
  void OnStart() override;
  void ShowIdioms(bool pShow);
  bool IsShowingIdioms() const { return mShowing; }
  // The page's text: one idiom a line, its pinyin beside it.
  static std::string PageText();

 private:
  bool mShowing = false;
};
