#pragma once
// A fresh, empty directory for one test, removed with everything in it when the test ends.

#include <filesystem>
#include <string_view>

namespace test {

class ScratchDir {
public:
    /// Creates the directory under the system's temporary folder; fails the test if it cannot.
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace test
