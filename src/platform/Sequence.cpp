#include "platform/Sequence.h"

#include <memory>

#include "platform/Tween.h"

namespace platform {

TweenHandle Sequence::Create(Object* pOwner) {
  auto sequence = std::unique_ptr<Tween>(new Tween(Tween::Kind::kSequence, pOwner, 0.0f));
  // The timeline itself runs straight; the steps carry their own curves.
  sequence->mEase = Ease::kLinear;
  return Tween::Start(std::move(sequence));
}

}  // namespace platform
