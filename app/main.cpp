#include "main.h"

#include "AppClasses.h"

#include "ui/ApplicationMain.h"

namespace app {

int main(int argc, char* argv[]) {
    // Classes are registered by code at every start: the interface files name them.
    registerAppClasses();
    return ui::applicationMain(argc, argv, "AppDelegate");
}

}  // namespace app
