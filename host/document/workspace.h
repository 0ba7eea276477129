#pragma once
// The documents open in the host, in the order they were opened; one of them is current.

#include "host/document/document.h"

#include <memory>
#include <vector>

namespace gw::doc {

class Workspace {
  public:
    const std::vector<std::unique_ptr<Document>>& documents() const { return documents_; }
    Document* add(std::unique_ptr<Document> document); // becomes current
    bool close(Document* document); // the latest opened of the rest becomes current
    bool contains(const Document* document) const;
    Document* current() const { return current_; }
    void setCurrent(Document* document);

  private:
    std::vector<std::unique_ptr<Document>> documents_;
    Document* current_ = nullptr;
};

} // namespace gw::doc
