// Any bytes as a session script: split into lines and words, or the line that cannot be, and
// every line looked up in the command table. Nothing is run: a script may name files.
#include "host/session/command_table.h"
#include "host/session/script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gw::session;
    static const CommandTable table = [] {
        CommandTable t;
        registerRuntimeCommands(t);
        registerDocumentCommands(t);
        registerToolCommands(t);
        registerDialogCommands(t);
        registerPaintingCommands(t);
        return t;
    }();
    auto parsed = parseScript({reinterpret_cast<const char*>(data), size});
    if (auto* problem = std::get_if<ScriptProblem>(&parsed)) {
        if (problem->line < 1 || problem->text.empty()) std::abort();
        return 0;
    }
    for (const ScriptLine& line : std::get<std::vector<ScriptLine>>(parsed)) {
        if (line.words.empty()) std::abort();
        table.find(line.words);
    }
    return 0;
}
