#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace Engine::Testing {

/// A test fixture with a fresh temporary folder and small helpers to write, read and name the
/// files in it, for tests of readers and writers of files.
class FileFixture : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream file(PathOf(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    }
    static std::vector<std::uint8_t> Bytes(const std::string& text) {
        return {text.begin(), text.end()};
    }
    /// Runs a shell command and returns its exit status.
    static int Run(const std::string& command) { return std::system(command.c_str()); }

    TempFolder folder{"tolv-files"};
    const std::filesystem::path& dir = folder.Path();
};

} // namespace Engine::Testing
