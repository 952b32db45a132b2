#pragma once

// The Intents extension's program as the device starts it: the runtime learns the extension's classes,
// then the platform's extension entry makes the principal class the property list names.
namespace torchlet_intents {
int main(int argc, char* argv[]);
}
