#pragma once
#include <filesystem>
#include <ostream>

// `torchlet events --device DIR`: prints the device's analytics event log, one event a line as the
// trace shows it ("0.300 event view_item item_name=led-simple"), reading it as a stream. Returns the
// exit status: 2 when there is no device folder, something else stands in the log's place or the log
// cannot be read (each reported in one line on standard error); a device without events prints nothing.
int printEventLog(const std::filesystem::path& deviceDir, std::ostream& out);
