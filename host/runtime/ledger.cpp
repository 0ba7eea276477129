#include "host/runtime/ledger.h"

namespace gw {

void HandleLedger::opened(std::string_view kind) {
    auto it = open_.find(kind);
    if (it == open_.end()) it = open_.emplace(std::string(kind), 0).first;
    ++it->second;
}

void HandleLedger::closed(std::string_view kind) {
    auto it = open_.find(kind);
    if (it == open_.end()) it = open_.emplace(std::string(kind), 0).first;
    // Closing more than was opened is a fault too; a negative count shows it in the log.
    --it->second;
}

int HandleLedger::open(std::string_view kind) const {
    auto it = open_.find(kind);
    return it == open_.end() ? 0 : it->second;
}

std::map<std::string, int> HandleLedger::takeOpen() {
    std::map<std::string, int> result;
    for (const auto& [kind, count] : open_)
        if (count != 0) result.emplace(kind, count);
    open_.clear();
    return result;
}

HandleLedger& ledger() {
    static HandleLedger instance;
    return instance;
}

} // namespace gw
