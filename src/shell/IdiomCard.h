#pragma once
#include <string>

#include "platform/BackKey.h"
#include "platform/Component.h"

namespace platform {
class Object;
}  // namespace platform

// The card of one idiom, over the book or the level's result: the idiom large, its pinyin, its
// English meaning where one is known, and, for an idiom of the book, the difficulty and the day
// it was first found. A tap beside the card, its close button or the back key closes it.
class IdiomCard : public platform::Component {
 public:
  explicit IdiomCard(int pPosition) : mPosition(pPosition) {}

  // Spawns the card of the idiom at a dictionary position over pParent (the screen it belongs
  // to, so that it goes with it); one card at a time.
  static IdiomCard* Open(platform::Object* pParent, int pPosition);
  static IdiomCard* GetInstance() { return sInstance; }

  void OnStart() override;
  void OnDestroy() override;
  void Close();
  int GetPosition() const { return mPosition; }

  // "First found on 2 January 2027 · Medium", in the book's language, for a find at pWhen
  // (milliseconds since 1970, read as the player's local day) on pDifficulty (1 to 3).
  static std::string FoundLine(int pDifficulty, long long pWhen);

 private:
  void Fill();
  void Layout(int pMeaningLines, int pFoundLines);

  static inline IdiomCard* sInstance = nullptr;
  int mPosition = 0;
  platform::BackKey::Handler mBack;
};
