#pragma once
#include "platform/Component.h"

// Receives the player's touches on the board.
class PlayerTouch : public platform::Component {};
