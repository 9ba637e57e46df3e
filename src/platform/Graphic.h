#pragma once
#include "platform/Component.h"

namespace platform {

class Drawer;

// A component that draws something at its object's place: images, texts, particles.
class Graphic : public Component {
 public:
  virtual void Draw(Drawer& pDrawer) const = 0;
  const Graphic* AsGraphic() const override { return this; }
};

}  // namespace platform
