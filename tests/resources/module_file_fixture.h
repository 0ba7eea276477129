/*
 * Gives the resource tests whole-file reads and writes, 32-bit access at a byte offset, and a
 * fixture that owns one folder on disk per running test. A test reads the module into memory,
 * alters the bytes there and writes the result under path(), so the built module is not touched.
 * The folder is made before the test body and removed after it, so nothing in it outlives the
 * test.
 */
#pragma once
// A scratch folder per test and copies of the built module to damage in it.

#include "host/runtime/resources/elf_section.h"
#include "host/runtime/resources/module_resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace gw::resources::testing {

inline const std::filesystem::path kModuleFile = GW_MODULE_FILE;

using Bytes = std::vector<unsigned char>;

inline Bytes readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

inline uint32_t loadU32(const Bytes& bytes, size_t offset) {
    uint32_t value;
    // memcpy allows unaligned offsets and uses the machine's byte order. Nothing checks the range:
    // offset + 4 must not exceed the size.
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

inline void storeU32(Bytes& bytes, size_t offset, uint32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);
}

class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        std::string name = "gw-resources-" + std::string(test->test_suite_name()) + "-" +
                           test->name() + "-" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_'; // parameterised tests carry slashes in their names
        folder_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path path(const std::string& name) const { return folder_ / name; }

  private:
    std::filesystem::path folder_;
};

} // namespace gw::resources::testing
