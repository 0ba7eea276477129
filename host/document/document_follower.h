#pragma once
// One object per open document that follows the document's changes (an index, a cache), made on
// first use. The document's own listener owns it, so it dies with its document, and a new
// document at a closed one's address gets a fresh one.

#include "host/document/document.h"

#include <map>
#include <memory>

namespace gw::doc {

// Follower is made from `const Document&` and has apply(const ArtChange&).
template <class Follower> Follower& followerOf(Document& document) {
    static std::map<const Document*, std::weak_ptr<Follower>> made;
    if (auto existing = made[&document].lock()) return *existing;
    std::erase_if(made, [](auto& entry) { return entry.second.expired(); });
    auto follower = std::make_shared<Follower>(document);
    document.addListener([follower](const ArtChange& change) { follower->apply(change); });
    made[&document] = follower;
    return *follower;
}

} // namespace gw::doc
