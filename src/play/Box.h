#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/TweenHandle.h"

namespace platform {
class Image;
class Object;
class Text;
}  // namespace platform

// One target slot: a square picture with a character that shows when the slot pops.
class Box : public platform::Component {
 public:
  // Sizes the slot for a slot pitch of pSize canvas units.
  void InitSize(float pSize);
  // The character the slot will show; it stays hidden until ShowAndScale.
  void InitWord(const std::u16string& pWord);
  // Shows the character with a pop, a burst of particles and a note; pNum (1 to 4) is the
  // slot's place in its idiom and raises the note.
  void ShowAndScale(std::int32_t pNum);
  void WordScale();
  void ScaleOver();

  void OnCreate() override;
  void OnDestroy() override;

  platform::Object* mWordObj = nullptr;
  platform::Text* mWordText = nullptr;
  platform::Image* mBoxImage = nullptr;
  platform::TweenHandle mScaleTween;
};
