// Archived intents, as the system stores a widget's configuration: any bytes as an archive, read in the
// Intents extension's process and in the app's (which knows the configuration in its own lighter form).
// - What reads is archived again into bytes that read to the same (its parameters described alike), and
//   archiving that gives the same bytes again; what does not read says why.
// - Kept within a widget family's cap, a configuration holds no more objects than the family allows, and
//   keeping it so again changes nothing.
#include "FuzzSupport.h"
#include "Simulator.h"

#include "intents/Archive.h"
#include "intents/Editing.h"
#include "intents/Intent.h"

namespace {

// A phone with the Intents extension and the app running: their runtimes know the intent's classes.
struct Phone {
    std::unique_ptr<device::Device> device;
    std::vector<foundation::Process*> processes;

    Phone() {
        device = std::make_unique<device::Device>(fuzz::freshFolder());
        device->trace().setKeepLines(false);
        torchlet::installDeliverables(*device);
        processes = {&device->launch("Torchlet_Intents"), &device->launch(torchlet::Simulator::kApp)};
    }
};

void check(const foundation::Data& data) {
    auto object = intents::unarchiveData(data);
    if (!object) {
        fuzz::require(!object.error().what.empty(), "an archive refused without a reason");
        return;
    }
    const auto archived = intents::archivedData(**object);
    const auto again = intents::unarchiveData(archived);
    fuzz::require(again.has_value(),
                  "what read was archived into bytes that do not read: " + (again ? std::string() : again.error().what));
    fuzz::require(intents::archivedData(**again) == archived, "archiving again gives other bytes");
    auto intent = std::dynamic_pointer_cast<intents::Intent>(*object);
    if (!intent) return;
    const auto described = intents::describeParameters(*intent);
    fuzz::require(intents::describeParameters(dynamic_cast<intents::Intent&>(**again)) == described,
                  "the archive written again reads other parameters");
    for (const char* family : {"systemSmall", "systemMedium", "accessoryCircular"}) {
        auto capped = std::dynamic_pointer_cast<intents::Intent>(*intents::unarchiveData(archived));
        intents::keepWithinFamilyCaps(*capped, family);
        for (const auto& parameter : capped->intentDescription().parameters) {
            auto cap = parameter.maximumCount(family);
            auto objects = capped->objectsValue(parameter.name);
            fuzz::require(!cap || !objects || static_cast<int>(objects->size()) <= *cap, "a list over its family's cap");
        }
        const auto once = intents::describeParameters(*capped);
        intents::keepWithinFamilyCaps(*capped, family);
        fuzz::require(intents::describeParameters(*capped) == once, "keeping within the cap twice changed it");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Phone phone;
    const foundation::Data archive(data, data + size);
    for (auto* process : phone.processes) phone.device->in(*process, [&] { check(archive); });
    return 0;
}
