#pragma once

namespace intents {
class Runtime;
}

namespace shared {

// Makes the runtime know the intent definition's classes by their plain names; each deliverable that
// compiles them does so when it starts.
void registerIntentTypes(intents::Runtime& runtime);

}  // namespace shared
