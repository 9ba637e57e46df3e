// Reaches up from the toolkit into the game-wide state: the layer check must refuse it.
#include "frame/GameDefine.h"
