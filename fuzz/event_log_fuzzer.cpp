// The event-log reader: any bytes in the event log's place.
#include "FuzzSupport.h"

#include "services/EventLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto log = services::decodeEventLog({data, size});
    fuzz::require(log.incompleteTailBytes <= size, "more incomplete bytes than the log holds");
    return 0;
}
