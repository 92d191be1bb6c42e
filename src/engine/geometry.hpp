#pragma once

namespace pq::engine {

/// A point or extent in canvas units (the 1080 x 1920 portrait canvas, y up).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
};

/// An axis-aligned rectangle given by its centre and half extents, in canvas units.
struct Box {
    Vec2 centre;
    Vec2 half;

    constexpr float left() const { return centre.x - half.x; }
    constexpr float right() const { return centre.x + half.x; }
    constexpr float bottom() const { return centre.y - half.y; }
    constexpr float top() const { return centre.y + half.y; }

    constexpr bool contains(Vec2 p) const {
        return p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top();
    }

    /// The overlap of two boxes; an empty box (zero half extents) when they do not meet.
    Box intersect(const Box& other) const;
    constexpr bool empty() const { return half.x <= 0.0f || half.y <= 0.0f; }
};

}  // namespace pq::engine
