// A feature that looks up the level controller above it: the layer check must refuse it.
#include "level/GameLayer.h"
