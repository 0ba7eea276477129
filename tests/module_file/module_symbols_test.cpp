// The module file's dynamic symbols: one export, and no allocation imported.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

// The names in the dynamic symbol table, versions stripped.
std::set<std::string> DynamicSymbols(const char* filter) {
    const std::string command = std::string("nm -D ") + filter + " '" + GW_MODULE_FILE + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    char chunk[4096];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, n);
    EXPECT_EQ(pclose(pipe), 0) << command;

    std::set<std::string> names;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::string name = line.substr(line.find_last_of(' ') + 1);
        names.insert(name.substr(0, name.find('@')));
    }
    return names;
}

TEST(ModuleFile, ExportsOnlyPluginMain) {
    EXPECT_EQ(DynamicSymbols("--defined-only"), std::set<std::string>{"PluginMain"});
}

TEST(ModuleFile, ImportsNoAllocationFunction) {
    const std::set<std::string> imports = DynamicSymbols("--undefined-only");
    ASSERT_FALSE(imports.empty()) << "no imports read from " << GW_MODULE_FILE;
    for (const std::string& name : imports) {
        EXPECT_NE(name, "malloc");
        EXPECT_NE(name, "calloc");
        EXPECT_NE(name, "realloc");
        // operator new and new[] in all their forms
        EXPECT_NE(name.rfind("_Znw", 0), 0u) << name;
        EXPECT_NE(name.rfind("_Zna", 0), 0u) << name;
    }
}

} // namespace
