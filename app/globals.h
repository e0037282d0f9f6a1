// The process-wide variables through which screens, the bridge and the host callbacks talk.
#pragma once

#include <cstdint>

#include "bridge/pennant.h"  // LockManage and pennantRewardListener, which the bridge writes
#include "engine/geometry.h"

// Window size read at start-up before the design resolution is set: the screen in its pixels.
extern eng::Size ResolutionSize;
// Screen height in pixels; the divisor of the banner fit.
extern float Device_Resosultion_Height;
// The level that follows the one being played: 0 living room, 1 fridge, 2 bathroom.
extern int32_t LEVEL_NO;
// 1 while a leave-level popup is open on the current level.
extern int32_t open_check;
// Whether the between-levels screen asks for the store-rating prompt.
extern bool RateUsManage;
// 0 room tasks not done, 1 room tasks done, 2 cleaned in its close-up.
extern int32_t Bathroom_Clean_var;
extern int32_t Wash_Basin_Clean_Var;
