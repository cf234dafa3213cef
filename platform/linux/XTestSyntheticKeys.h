#pragma once

#include <memory>

#include "platform/SyntheticKeys.h"

// Keys through the XTest extension of the display named by $DISPLAY, pressed
// as the active XKB layout and group spell them; null without that display.
std::unique_ptr<TSyntheticKeys> CreateXTestSyntheticKeys();
