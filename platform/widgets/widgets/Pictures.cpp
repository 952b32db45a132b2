/*
 * Keeps a per-thread cache of PNG files decoded into cairo image surfaces, keyed by path. load
 * decodes a file on its first request, and the destructor releases every surface it holds when the
 * thread's instance ends.
 */
#include "widgets/Pictures.h"

#include "foundation/Log.h"

#include <cairo.h>

namespace widgets {

Pictures& Pictures::forThisThread() {
    thread_local Pictures pictures;
    return pictures;
}

Pictures::~Pictures() {
    for (auto& [file, surface] : loaded_)
        if (surface) cairo_surface_destroy(surface);
}

cairo_surface_t* Pictures::load(const std::filesystem::path& file) {
    auto it = loaded_.find(file);
    if (it != loaded_.end()) return it->second;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    // A file that fails is cached as null too, so it is read and logged once per path and thread.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(surface) <= 0) {
        foundation::log("The picture %@ cannot be read (%@); a placeholder shows instead",
                        {file.string(), cairo_status_to_string(cairo_surface_status(surface))});
        // cairo reports failure through an error surface, not null, so that surface is destroyed
        // before null is stored.
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
    loaded_.emplace(file, surface);
    return surface;
}

}  // namespace widgets
