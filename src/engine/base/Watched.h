#pragma once
// Values that read like plain fields and count every write. A cache built from
// public fields (the physics world's shapes, built from transforms and collider
// settings) compares one process-wide count to learn whether anything may have
// changed since it last looked, instead of reading every field again.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

namespace watched_detail {
inline uint64_t writes = 0;
}

// Writes through any watched value so far; only ever grows.
inline uint64_t WatchedWrites() { return watched_detail::writes; }

// A scalar (float, bool) that converts to its value and counts each write.
template <class T>
class Watched {
public:
    constexpr Watched(T v = T()) : value(v) {}
    constexpr Watched(const Watched&) = default;
    Watched& operator=(const Watched& o) { return Set(o.value); }
    Watched& operator=(T v) { return Set(v); }
    Watched& operator+=(T v) { return Set(value + v); }
    Watched& operator-=(T v) { return Set(value - v); }
    Watched& operator*=(T v) { return Set(value * v); }
    Watched& operator/=(T v) { return Set(value / v); }
    constexpr operator T() const { return value; }

private:
    Watched& Set(T v) {
        value = v;
        ++watched_detail::writes;
        return *this;
    }
    T value;
};

// What the watched vectors share: reads and arithmetic give a plain V.
template <class Self, class V>
struct WatchedVectorOps {
    Self& operator+=(V o) { return Me() = V(Me()) + o; }
    Self& operator-=(V o) { return Me() = V(Me()) - o; }
    float Length() const { return V(Me()).Length(); }
    float SqrLength() const { return V(Me()).SqrLength(); }
    V Normalized() const { return V(Me()).Normalized(); }
    friend V operator+(const Self& a, V b) { return V(a) + b; }
    friend V operator-(const Self& a, V b) { return V(a) - b; }
    friend V operator*(const Self& a, float s) { return V(a) * s; }
    friend V operator/(const Self& a, float s) { return V(a) / s; }
    friend V operator-(const Self& a) { return -V(a); }
    friend bool operator==(const Self& a, const V& b) { return V(a) == b; }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    const Self& Me() const { return static_cast<const Self&>(*this); }
};

// A Vec2 whose components count their writes.
struct WatchedVec2 : WatchedVectorOps<WatchedVec2, Vec2> {
    Watched<float> x, y;
    constexpr WatchedVec2() = default;
    constexpr WatchedVec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr WatchedVec2(Vec2 v) : x(v.x), y(v.y) {}
    constexpr WatchedVec2(const WatchedVec2&) = default;
    // The one assignment (a Vec2 or a braced pair converts first): two would make `= {x, y}` ambiguous.
    WatchedVec2& operator=(const WatchedVec2& o) {
        x = o.x;
        y = o.y;
        return *this;
    }
    constexpr operator Vec2() const { return {x, y}; }
};

// A Vec3 whose components count their writes.
struct WatchedVec3 : WatchedVectorOps<WatchedVec3, Vec3> {
    Watched<float> x, y, z;
    constexpr WatchedVec3() = default;
    constexpr WatchedVec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr WatchedVec3(Vec3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr WatchedVec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr WatchedVec3(const WatchedVec3&) = default;
    // The one assignment (a Vec3 or a braced list converts first): two would make `= {x, y, z}` ambiguous.
    WatchedVec3& operator=(const WatchedVec3& o) {
        x = o.x;
        y = o.y;
        z = o.z;
        return *this;
    }
    constexpr operator Vec3() const { return {x, y, z}; }
    constexpr Vec2 xy() const { return {x, y}; }
};

// A list that is read like a const std::vector and counts each change; change
// it by assigning a whole list or appending.
template <class T>
class WatchedList {
public:
    WatchedList() = default;
    WatchedList(std::vector<T> v) : items(std::move(v)) {}
    WatchedList(std::initializer_list<T> v) : items(v) {}
    WatchedList(const WatchedList&) = default;
    WatchedList& operator=(const WatchedList& o) { return Set(o.items); }
    WatchedList& operator=(std::vector<T> v) { return Set(std::move(v)); }
    WatchedList& operator=(std::initializer_list<T> v) { return Set(std::vector<T>(v)); }
    void push_back(const T& v) {
        items.push_back(v);
        ++watched_detail::writes;
    }
    void clear() {
        items.clear();
        ++watched_detail::writes;
    }

    operator const std::vector<T>&() const { return items; }
    const std::vector<T>& get() const { return items; }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const T& operator[](size_t i) const { return items[i]; }
    const T& front() const { return items.front(); }
    const T& back() const { return items.back(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    friend bool operator==(const WatchedList& a, const std::vector<T>& b) { return a.items == b; }

private:
    WatchedList& Set(std::vector<T> v) {
        items = std::move(v);
        ++watched_detail::writes;
        return *this;
    }
    std::vector<T> items;
};

}  // namespace engine
