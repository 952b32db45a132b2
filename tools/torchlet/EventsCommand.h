#pragma once
#include <filesystem>
#include <ostream>

// `torchlet events --device DIR`: prints the device's analytics event log, one event a line as the
// trace shows it ("0.300 event view_item item_name=led-simple"). Returns the exit status; a folder
// that does not exist is an error (reported on standard error), a device without events prints nothing.
int printEventLog(const std::filesystem::path& deviceDir, std::ostream& out);
