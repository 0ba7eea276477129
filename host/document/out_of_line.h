#pragma once
// A value kept on the heap only once it is set, so that a node pays one pointer for what only
// some art uses. It behaves as a plain T: copies are deep, == compares values, unset reads as T{}.

#include <memory>

namespace gw::doc {

template <class T> class OutOfLine {
  public:
    OutOfLine() = default;
    OutOfLine(const OutOfLine& other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    OutOfLine(OutOfLine&&) noexcept = default;
    OutOfLine& operator=(const OutOfLine& other) {
        if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    OutOfLine& operator=(OutOfLine&&) noexcept = default;

    const T& get() const { return value_ ? *value_ : unset(); }
    const T& operator*() const { return get(); }
    const T* operator->() const { return &get(); }

    // The one way to change it: sets it to T{} first when unset.
    T& edit() {
        if (!value_) value_ = std::make_unique<T>();
        return *value_;
    }

    bool operator==(const OutOfLine& other) const { return get() == other.get(); }
    bool operator==(const T& value) const { return get() == value; }

  private:
    static const T& unset() {
        static const T value{};
        return value;
    }
    std::unique_ptr<T> value_;
};

} // namespace gw::doc
