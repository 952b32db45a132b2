#pragma once

// The widget extension's program as the device starts it: the runtime learns the intent definition's classes,
// then the widget framework's bundle entry serves Torchlet_WidgetBundle.
namespace torchlet_widget_extension {
int main(int argc, char* argv[]);
}
