/*
 * Emits a "screen" trace naming whichever light screen just appeared.
 */
#include "FrontLightScreen.h"

#include "foundation/Process.h"

void traceFrontLightScreen(LightScreen screen) {
    foundation::Process::current().trace().emit("screen", screen == LightScreen::screenLight ? "Screen" : "LED");
}
