/*
 * Keeps a session's input and output lists free of nulls and repeats, and counts configuration
 * nesting.
 */
#include "av/CaptureSession.h"

#include <algorithm>

namespace av {

namespace {

template <class T>
void addOnce(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> item) {
    // Repeats are found by pointer equality, so two distinct objects of the same kind are both
    // kept.
    if (!item || std::ranges::find(list, item) != list.end()) return;
    list.push_back(std::move(item));
}

}  // namespace

void CaptureSession::commitConfiguration() {
    // A commit without a matching begin is ignored rather than driving the depth negative.
    if (configurationDepth_ > 0) --configurationDepth_;
}

void CaptureSession::addInput(std::shared_ptr<CaptureInput> input) { addOnce(inputs_, std::move(input)); }

void CaptureSession::addOutput(std::shared_ptr<CaptureOutput> output) { addOnce(outputs_, std::move(output)); }

}  // namespace av
