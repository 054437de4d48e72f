#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/MathTypes.h"
#include "platform/Sprite.h"

// Counts changes to anything that shows on screen: placements, activity, components coming and
// going, and every field a renderer reads. A frame in which the count did not move draws what the
// last one drew, so the renderer can leave it be without building or comparing anything.
struct DrawChanges {
    static inline uint64_t count = 1;
    static void Note() { ++count; }
    // For whoever draws or presents frames: whether anything drawn changed since the count it
    // last saw (seen, which this then brings up to date). The first call always answers true.
    //   static uint64_t seen = 0;
    //   if (!DrawChanges::ChangedSince(seen)) return;  // the last picture still stands
    static bool ChangedSince(uint64_t& seen) {
        bool changed = seen != count;
        seen = count;
        return changed;
    }
    // Counts, besides, what can change which components are drawn at all: objects and components
    // made, freed, switched on or off, or moved to another parent. Transforms and fields do not.
    static inline uint64_t structure = 1;
    static void NoteStructure() {
        ++structure;
        ++count;
    }
};

// The read-only face of a drawn field: its parts can be read as the plain value's are
// (position.x, color.a, text.empty()), never written one by one.
template <class T>
struct WatchedParts {
    WatchedParts() = default;
    explicit WatchedParts(T v) : value_(std::move(v)) {}
    WatchedParts(const WatchedParts& o) : value_(o.value_) {}
    T value_{};
};

template <>
struct WatchedParts<Vector2> {
    WatchedParts() = default;
    explicit WatchedParts(Vector2 v) : value_(v) {}
    WatchedParts(const WatchedParts& o) : value_(o.value_) {}
    Vector2 value_{};
    const float& x = value_.x;
    const float& y = value_.y;
    float magnitude() const { return value_.magnitude(); }
};

template <>
struct WatchedParts<Color> {
    WatchedParts() = default;
    explicit WatchedParts(Color v) : value_(v) {}
    WatchedParts(const WatchedParts& o) : value_(o.value_) {}
    Color value_{};
    const float& r = value_.r;
    const float& g = value_.g;
    const float& b = value_.b;
    const float& a = value_.a;
};

template <>
struct WatchedParts<Sprite> {
    WatchedParts() = default;
    explicit WatchedParts(Sprite v) : value_(std::move(v)) {}
    WatchedParts(const WatchedParts& o) : value_(o.value_) {}
    Sprite value_{};
    const std::string& name = value_.name;
    const Vector2& size = value_.size;
    bool empty() const { return value_.empty(); }
};

template <>
struct WatchedParts<std::string> {
    WatchedParts() = default;
    explicit WatchedParts(std::string v) : value_(std::move(v)) {}
    WatchedParts(const WatchedParts& o) : value_(o.value_) {}
    std::string value_{};
    bool empty() const { return value_.empty(); }
    size_t size() const { return value_.size(); }
    size_t length() const { return value_.length(); }
    const char* c_str() const { return value_.c_str(); }
    const char* data() const { return value_.data(); }
    char operator[](size_t i) const { return value_[i]; }
    char back() const { return value_.back(); }
    char front() const { return value_.front(); }
    auto begin() const { return value_.begin(); }
    auto end() const { return value_.end(); }
    template <class... A>
    size_t find(A&&... a) const {
        return value_.find(std::forward<A>(a)...);
    }
    template <class... A>
    size_t rfind(A&&... a) const {
        return value_.rfind(std::forward<A>(a)...);
    }
    template <class... A>
    std::string substr(A&&... a) const {
        return value_.substr(std::forward<A>(a)...);
    }
    operator std::string_view() const { return value_; }
};

template <class U>
concept IsWatched = requires {
    typename U::WatchedValue;
};

// A field that is drawn: writing a different value notes a change. It reads as the value itself;
// to change one part, assign a whole new value.
template <class T>
class Watched : public WatchedParts<T> {
    using Parts = WatchedParts<T>;

  public:
    Watched() = default;
    Watched(const T& value) : Parts(value) {}
    Watched(T&& value) : Parts(std::move(value)) {}
    Watched(const Watched&) = default;
    Watched& operator=(const Watched& other) { return *this = other.get(); }

    Watched& operator=(const T& value) {
        if (!(this->value_ == value)) {
            this->value_ = value;
            DrawChanges::Note();
        }
        return *this;
    }
    Watched& operator=(T&& value) {
        if (!(this->value_ == value)) {
            this->value_ = std::move(value);
            DrawChanges::Note();
        }
        return *this;
    }
    template <class U>
    Watched& operator+=(const U& delta) {
        return *this = T(get() + delta);
    }
    template <class U>
    Watched& operator-=(const U& delta) {
        return *this = T(get() - delta);
    }

    operator const T&() const { return this->value_; }
    const T& get() const { return this->value_; }
    const T* operator->() const { return &this->value_; }

    using WatchedValue = T;

    // Printed as the value (logs, test messages).
    template <class Stream>
    friend auto operator<<(Stream& s, const Watched& w) -> decltype(s << std::declval<const T&>()) {
        return s << w.get();
    }

    friend bool operator==(const Watched& a, const Watched& b) { return a.get() == b.get(); }
    friend bool operator==(const Watched& a, const T& b) { return a.get() == b; }
    template <class L, class U>
    requires(std::is_class_v<T>&& std::is_same_v<L, Watched> && !IsWatched<U>) friend auto operator+(
        const L& a, const U& b) -> decltype(a.get() + b) {
        return a.get() + b;
    }
    template <class L, class R>
    requires(std::is_class_v<T>&& std::is_same_v<L, Watched>&& std::is_same_v<R, Watched>) friend T operator-(
        const L& a, const R& b) {
        return a.get() - b.get();
    }
    template <class L, class R>
    requires(std::is_class_v<T>&& std::is_same_v<L, Watched>&& std::is_same_v<R, Watched>) friend T operator+(
        const L& a, const R& b) {
        return a.get() + b.get();
    }
    template <class L, class U>
    requires(std::is_class_v<T>&& std::is_same_v<L, Watched> && !IsWatched<U>) friend auto operator-(
        const L& a, const U& b) -> decltype(a.get() - b) {
        return a.get() - b;
    }
    template <class L, class U>
    requires(std::is_class_v<T>&& std::is_same_v<L, Watched> && !IsWatched<U>) friend auto operator*(
        const L& a, const U& b) -> decltype(a.get() * b) {
        return a.get() * b;
    }
    template <class L, class U>
    requires(std::is_class_v<T>&& std::is_same_v<L, Watched> && !IsWatched<U>) friend auto operator/(
        const L& a, const U& b) -> decltype(a.get() / b) {
        return a.get() / b;
    }
};
