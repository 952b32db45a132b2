/*
 * stat gives each regular file a stamp of size, inode and modification time; find and keep share
 * one mutex, and a changed stamp makes the old entry miss.
 */
#include "foundation/FileCache.h"

#include <sys/stat.h>

namespace foundation {

std::optional<FileCache::Stamp> FileCache::stampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Stamp{st.st_size, st.st_ino, st.st_mtim};
}

std::shared_ptr<const void> FileCache::find(const Key& key, const Stamp& stamp) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    // A stale entry stays until keep replaces it.
    if (it == entries_.end() || !(it->second.stamp == stamp)) return nullptr;
    return it->second.value;
}

void FileCache::keep(const Key& key, const Stamp& stamp, std::shared_ptr<const void> value) {
    std::lock_guard lock(mutex_);
    entries_.insert_or_assign(key, Entry{stamp, std::move(value)});
}

}  // namespace foundation
