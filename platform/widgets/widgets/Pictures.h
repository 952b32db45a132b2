#pragma once
#include <filesystem>
#include <map>

typedef struct _cairo_surface cairo_surface_t;

namespace widgets {

// The catalogue's PNG pictures, read once per thread (cairo surfaces are not shared between threads).
class Pictures {
public:
    static Pictures& forThisThread();
    ~Pictures();
    // Null when the file cannot be read as a PNG (logged once); the surface stays owned here.
    cairo_surface_t* load(const std::filesystem::path& file);

private:
    Pictures() = default;
    std::map<std::filesystem::path, cairo_surface_t*> loaded_;
};

}  // namespace widgets
