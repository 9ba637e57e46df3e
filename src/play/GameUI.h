#pragma once
#include "platform/Component.h"

// The level's heads-up display.
class GameUI : public platform::Component {};
