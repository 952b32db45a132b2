#pragma once

namespace appintents {
class Registry;
}

// Registers every class the interface files and the program entry name.
void registerAppClasses();

// Declares the app's intents and shortcuts provider to the app-intent framework (the system reads them
// without running the app; below system 16 it offers none of them).
void registerAppIntents(appintents::Registry& registry);
