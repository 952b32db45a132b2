#pragma once
#include "ModeRoutes.h"

// Both light screens call this when they come on screen (did-appear): traces "screen Screen" or
// "screen LED". Only the other light screen ever covers one of them, so each appearance is a change.
void traceFrontLightScreen(LightScreen screen);
