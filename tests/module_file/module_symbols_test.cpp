// The module file's dynamic symbols: one export, no allocation imported, no C++ runtime needed.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

// The names in the dynamic symbol table, versions stripped.
std::set<std::string> DynamicSymbols(const char* filter) {
    // The filter is an nm option that picks defined or undefined symbols. The path is quoted so
    // that the shell keeps a name with spaces in one piece.
    const std::string command = std::string("nm -D ") + filter + " '" + GW_MODULE_FILE + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        // ASSERT macros can't be used in a function that returns a value, so the failure is
        // recorded and an empty set returned.
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    char chunk[4096];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, n);
    // popen succeeds as soon as the shell starts, so a missing nm shows up only here, as a nonzero
    // status.
    EXPECT_EQ(pclose(pipe), 0) << command;

    std::set<std::string> names;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The name is the last column: "U memcpy@VERSION" gives "memcpy@VERSION" and then
        // "memcpy". A line without a space or an '@' is kept whole, since npos + 1 is 0 and substr
        // accepts npos as a length.
        std::string name = line.substr(line.find_last_of(' ') + 1);
        names.insert(name.substr(0, name.find('@')));
    }
    return names;
}

TEST(ModuleFile, ExportsOnlyPluginMain) {
    // Comparing whole sets catches an extra export as well as a missing PluginMain.
    EXPECT_EQ(DynamicSymbols("--defined-only"), std::set<std::string>{"PluginMain"});
}

TEST(ModuleFile, ImportsNoAllocationFunction) {
    const std::set<std::string> imports = DynamicSymbols("--undefined-only");
    // With an empty set the loop below would pass without checking anything.
    ASSERT_FALSE(imports.empty()) << "no imports read from " << GW_MODULE_FILE;
    for (const std::string& name : imports) {
        EXPECT_NE(name, "malloc");
        EXPECT_NE(name, "calloc");
        EXPECT_NE(name, "realloc");
        // operator new and new[] in all their forms
        EXPECT_NE(name.rfind("_Znw", 0), 0u) << name;
        // rfind with position 0 can match only at the start of the name, so it returns 0 for a
        // name with this prefix and npos otherwise.
        EXPECT_NE(name.rfind("_Zna", 0), 0u) << name;
    }
}

// The libraries the module file asks the loader for.
std::set<std::string> NeededLibraries() {
    const std::string command = std::string("readelf -d '") + GW_MODULE_FILE + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::set<std::string> needed;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) {
        const std::string text = line;
        const size_t open = text.find("Shared library: [");
        if (open == std::string::npos) continue;
        // 17 is the length of "Shared library: [", so "Shared library: [libc.so.6]" yields
        // "libc.so.6".
        const size_t start = open + 17;
        needed.insert(text.substr(start, text.find(']', start) - start));
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return needed;
}

// The host may be built with another compiler: the module brings no C++ runtime of its own.
TEST(ModuleFile, NeedsNoCppRuntimeLibrary) {
#ifdef GW_SANITIZED
    // The skip returns from the test, so none of the checks below run in such a build.
    GTEST_SKIP() << "the sanitizer runtimes the module links bring a C++ runtime with them";
#endif
    const std::set<std::string> needed = NeededLibraries();
    ASSERT_FALSE(needed.empty()) << "no libraries read from " << GW_MODULE_FILE;
    for (const std::string& library : needed) {
        EXPECT_EQ(library.find("libstdc++"), std::string::npos) << library;
        EXPECT_EQ(library.find("libc++"), std::string::npos) << library;
        EXPECT_EQ(library.find("libgcc_s"), std::string::npos) << library;
    }
    for (const std::string& name : DynamicSymbols("--undefined-only")) {
        EXPECT_EQ(name.rfind("__gxx_personality", 0), std::string::npos) << name;
        EXPECT_EQ(name.rfind("_Unwind_", 0), std::string::npos) << name;
        // __cxa_finalize is let through because the C library provides it for unloading shared
        // objects. Any other __cxa_ name fails, including __cxa_atexit, which a static object with
        // a destructor can bring in.
        EXPECT_EQ(name.rfind("__cxa_", 0) == 0 && name != "__cxa_finalize", false) << name;
    }
}

} // namespace
