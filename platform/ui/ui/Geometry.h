/*
 * Plain value types for points, sizes, rectangles, insets and rotations, compared member by
 * member.
 */
#pragma once

namespace ui {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    Rect(Point o, Size s) : origin(o), size(s) {}

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    // The centre, e.g. Rect(10, 20, 30, 40) has midX 25 and midY 40.
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // Half-open: Rect(0, 0, 10, 10) holds (0, 0) and (9.5, 9.5) but not (10, 5), so adjacent
    // frames never both contain a point on their shared edge.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

// A view's transform; the screens only ever turn views, so a rotation angle in radians is all it holds.
struct Transform {
    double rotation = 0;

    static Transform identity() { return {}; }
    static Transform rotationBy(double radians) { return {radians}; }
    // Any nonzero angle, even a full turn of 2π, counts as non-identity.
    bool isIdentity() const { return rotation == 0; }
    bool operator==(const Transform&) const = default;
};

}  // namespace ui
