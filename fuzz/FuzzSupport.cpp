/*
 * Gives fuzz targets their shared helpers: stopping a run with a message, a per-process scratch
 * folder emptied on each call, whole-file reading and writing, and a value equality that compares
 * reals and dates by their bits, recursing into arrays and dictionaries.
 */
#include "FuzzSupport.h"

#include <unistd.h>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fuzz {

void require(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

const std::filesystem::path& freshFolder() {
    // The folder is made once per process; later calls reuse the same path.
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "torchlet-fuzz-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(tmpl.data()));
    }();
    // Emptying and recreating it on every call means no file from an earlier input is left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& file, const std::uint8_t* bytes, std::size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

bool sameValue(const foundation::Value& a, const foundation::Value& b) {
    const auto& x = a.storage();
    const auto& y = b.storage();
    if (x.index() != y.index()) return false;
    // Comparing bits makes a NaN equal itself but keeps 0.0 and -0.0 apart.
    if (auto f = std::get_if<float>(&x))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(y));
    if (auto d = std::get_if<double>(&x))
        return std::bit_cast<std::uint64_t>(*d) == std::bit_cast<std::uint64_t>(std::get<double>(y));
    if (auto d = std::get_if<foundation::Date>(&x))
        return std::bit_cast<std::uint64_t>(d->sinceReferenceDate) ==
               std::bit_cast<std::uint64_t>(std::get<foundation::Date>(y).sinceReferenceDate);
    if (auto l = a.asArray()) {
        // The index check above means `b` holds the same kind, so its array is there.
        const auto& r = *b.asArray();
        if (l->size() != r.size()) return false;
        for (std::size_t i = 0; i < l->size(); ++i)
            if (!sameValue((*l)[i], r[i])) return false;
        return true;
    }
    if (auto l = a.asDictionary()) {
        const auto& r = *b.asDictionary();
        if (l->size() != r.size()) return false;
        // Both dictionaries are walked in step, pair by pair in iteration order.
        for (auto i = l->begin(), j = r.begin(); i != l->end(); ++i, ++j)
            if (i->first != j->first || !sameValue(i->second, j->second)) return false;
        return true;
    }
    // Every other kind falls back to `==`.
    return a == b;
}

}  // namespace fuzz
