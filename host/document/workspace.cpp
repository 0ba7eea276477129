/*
 * Owns the open documents and keeps current_ on one of them, or null when none is open.
 */
#include "host/document/workspace.h"

#include <algorithm>

namespace gw::doc {

Document* Workspace::add(std::unique_ptr<Document> document) {
    if (!document) return nullptr;
    documents_.push_back(std::move(document));
    current_ = documents_.back().get();
    return current_;
}

bool Workspace::close(Document* document) {
    auto it = std::find_if(documents_.begin(), documents_.end(),
                           [&](auto& d) { return d.get() == document; });
    if (it == documents_.end()) return false;
    documents_.erase(it);
    // The erase has already destroyed the document, so only the pointer's value is compared here.
    if (current_ == document) current_ = documents_.empty() ? nullptr : documents_.back().get();
    return true;
}

bool Workspace::contains(const Document* document) const {
    return std::any_of(documents_.begin(), documents_.end(),
                       [&](auto& d) { return d.get() == document; });
}

void Workspace::setCurrent(Document* document) {
    // Null or a document that is not open leaves the current one unchanged.
    if (contains(document)) current_ = document;
}

} // namespace gw::doc
