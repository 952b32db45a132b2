#include "foundation/FileAside.h"

namespace foundation {

std::expected<std::filesystem::path, std::error_code> keepAside(const std::filesystem::path& file) {
    std::error_code ec;
    for (unsigned n = 1;; ++n) {
        auto candidate = file;
        candidate += ".damaged-" + std::to_string(n);
        if (std::filesystem::exists(candidate, ec) || ec) continue;
        std::filesystem::rename(file, candidate, ec);
        if (ec) return std::unexpected(ec);
        return candidate;
    }
}

}  // namespace foundation
