#include "Simulator.h"

#include <exception>
#include <istream>
#include <ostream>

namespace torchlet {

Simulator::Simulator(device::Device& device, std::ostream& errors) : device_(device), errors_(errors) {}

void Simulator::add(const std::string& verb, Handler handler) { handlers_[verb] = std::move(handler); }

foundation::Process& Simulator::app() {
    auto* p = device_.running(kApp);
    if (!p) throw ScenarioError("the app is not running (use launch first)");
    return *p;
}

void Simulator::execute(const Command& c) {
    auto it = handlers_.find(c.verb);
    if (it == handlers_.end()) throw ScenarioError("unknown command '" + c.verb + "'");
    it->second(*this, c);
    device_.runUntilIdle();
}

void Simulator::play(const std::string& line) {
    if (auto c = parseLine(line, 0)) execute(*c);
}

int Simulator::run(std::istream& in, const std::string& fileName) {
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        auto c = parseLine(text, line);
        if (!c) continue;
        try {
            execute(*c);
        } catch (const ScenarioError& e) {
            errors_ << "torchlet: " << fileName << ":" << line << ": " << e.what() << "\n";
            return 2;
        } catch (const std::exception& e) {
            // A broken resource (an interface file, say) stops the run with one clear line too.
            errors_ << "torchlet: " << fileName << ":" << line << ": " << e.what() << "\n";
            return 2;
        }
    }
    return 0;
}

}  // namespace torchlet
