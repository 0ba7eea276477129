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

    // A module asks about the same object many times in a row (every entry of one art set).
    Object* find(Handle handle) const {
        const auto serial = reinterpret_cast<std::uintptr_t>(handle);
        if (serial == lastSerial_) return lastFound_;
        auto it = objects_.find(serial);
        if (it == objects_.end()) return nullptr;
        lastSerial_ = serial;
        lastFound_ = it->second.get();
        return lastFound_;
    }

    bool dispose(Handle handle) {
        const auto serial = reinterpret_cast<std::uintptr_t>(handle);
        if (serial == lastSerial_) lastSerial_ = 0;
        return objects_.erase(serial) > 0;
    }

    std::size_t size() const { return objects_.size(); }

  private:
    std::unordered_map<std::uintptr_t, std::unique_ptr<Object>> objects_;
    std::uintptr_t next_ = 1;
    mutable std::uintptr_t lastSerial_ = 0; // 0 is never a handle
    mutable Object* lastFound_ = nullptr;
};

} // namespace gw::docsuites
