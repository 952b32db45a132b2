#pragma once
// What the fuzz targets share.
#include "foundation/Value.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// Stops the run with `what` when `holds` is false: libFuzzer keeps the input that did it.
void require(bool holds, const std::string& what);

// A folder of the run's own, emptied for each input: where a target puts the file it reads.
const std::filesystem::path& freshFolder();
// A file's bytes; empty when there is none.
std::string fileText(const std::filesystem::path& file);
// Writes `bytes` into a new file at `file`, making its folder.
void writeFile(const std::filesystem::path& file, const std::uint8_t* bytes, std::size_t size);

// Equal as stored values: reals by their bits (a NaN equals itself), everything else by ==.
bool sameValue(const foundation::Value& a, const foundation::Value& b);

}  // namespace fuzz
