/*
 * Gives each test its own empty folder under the system temp directory, named by process id and a
 * per-process counter, and removes it with its contents on destruction. write creates any missing
 * parent folders before storing bytes, and read returns a whole file as text.
 */
#pragma once
#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder for one test, removed with everything in it afterwards.
struct TempFolder {
    std::filesystem::path path;

    TempFolder() {
        // The atomic counter keeps folders apart across threads in one process, and the pid keeps
        // them apart across test processes.
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("torchlet-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // Uses the error_code overload so a failed removal does not throw from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path write(const std::filesystem::path& relative, const std::string& bytes) const {
        auto file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
