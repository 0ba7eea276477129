#pragma once
// Host objects the module creates and releases (art sets, hit results, text references).
// Handles are serial numbers, never reused, so a released handle is refused instead of
// reaching whatever took its place.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace gw::docsuites {

template <class Object, class Handle> class HandleRegistry {
  public:
    Handle create(Object object = {}) {
        const std::uintptr_t serial = next_++;
        objects_.emplace(serial, std::make_unique<Object>(std::move(object)));
        return reinterpret_cast<Handle>(serial);
    }

    Object* find(Handle handle) const {
        auto it = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == objects_.end() ? nullptr : it->second.get();
    }

    bool dispose(Handle handle) {
        return objects_.erase(reinterpret_cast<std::uintptr_t>(handle)) > 0;
    }

    std::size_t size() const { return objects_.size(); }

  private:
    std::unordered_map<std::uintptr_t, std::unique_ptr<Object>> objects_;
    std::uintptr_t next_ = 1;
};

} // namespace gw::docsuites
