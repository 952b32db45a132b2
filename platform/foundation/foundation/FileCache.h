#pragma once
#include <sys/types.h>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace foundation {

// What programs made of a file, kept by the device for its later launches while the file stays as it was:
// the same path, size, modification time and inode. A relaunch then does not read and parse its bundle's
// interface files and property lists again. What is kept is immutable and shared, so processes share no
// state through it. Any thread may ask.
class FileCache {
public:
    FileCache() = default;
    FileCache(const FileCache&) = delete;
    FileCache& operator=(const FileCache&) = delete;

    // What `make(file)` made of the file as it is now: kept from before, else made and kept (unless null).
    // When `make` throws, nothing is kept and the next call makes it again.
    template <class T, class Make>
    std::shared_ptr<const T> get(const std::filesystem::path& file, Make&& make) {
        const Key key{file.native(), std::type_index(typeid(T))};
        const auto stamp = stampOf(file);
        if (stamp)
            if (auto kept = find(key, *stamp)) return std::static_pointer_cast<const T>(kept);
        std::shared_ptr<const T> made = make(file);
        if (stamp && made) keep(key, *stamp, made);
        return made;
    }

private:
    using Key = std::pair<std::string, std::type_index>;
    struct Stamp {
        off_t size;
        ino_t inode;
        timespec modified;
        bool operator==(const Stamp& o) const {
            return size == o.size && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
                   modified.tv_nsec == o.modified.tv_nsec;
        }
    };
    struct Entry {
        Stamp stamp;
        std::shared_ptr<const void> value;
    };

    // Nothing when the file cannot be looked at: what is made of it then is not kept.
    static std::optional<Stamp> stampOf(const std::filesystem::path& file);
    std::shared_ptr<const void> find(const Key& key, const Stamp& stamp);
    void keep(const Key& key, const Stamp& stamp, std::shared_ptr<const void> value);

    std::mutex mutex_;
    std::map<Key, Entry> entries_;
};

}  // namespace foundation
