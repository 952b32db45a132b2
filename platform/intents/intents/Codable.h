#pragma once
#include "ui/Object.h"

namespace intents {

class Encoder;
class Decoder;

// An object that can be kept as an archive and made again from one (the platform's secure coding): it
// writes its keys, and a plainly made instance reads them back. Decoding may fail; the object is then
// dropped and the archive yields nothing.
class Codable : public ui::Object {
public:
    virtual void encodeWithCoder(Encoder& coder) const = 0;
    // The decoding initialiser, run on a plainly made instance: false when the archive cannot be read.
    virtual bool initWithCoder(const Decoder& coder) = 0;

    // Only classes that say so may be decoded; each class states it for itself.
    static bool supportsSecureCoding() { return false; }
};

}  // namespace intents
