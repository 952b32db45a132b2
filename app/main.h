#pragma once

// The app's program entry; the device runs it for each launch of the Torchlet deliverable.
namespace app {
int main(int argc, char* argv[]);
}
