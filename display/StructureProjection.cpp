#include "display/StructureProjection.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180;

Point3 Minus(const Point3& a, const Point3& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
double Dot(const Point3& a, const Point3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Point3 Cross(const Point3& a, const Point3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const Point3& a)
{
    return std::sqrt(Dot(a, a));
}
Point3 Unit(const Point3& a)
{
    const double n = Norm(a);
    return {a[0] / n, a[1] / n, a[2] / n};
}

std::vector<Point3> EndPoints(const UserStructure& structure)
{
    std::vector<Point3> points;
    for (const UserRod& rod : structure.rods) {
        points.push_back(rod.from);
        points.push_back(rod.to);
    }
    return points;
}

// The normal of the plane all points lie in, relative tolerance 1e-9 of their extent; a zero
// vector when they lie on one line, nothing when they span space.
bool PlaneNormal(const std::vector<Point3>& points, Point3& normal)
{
    double extent = 0;
    for (const Point3& p : points)
        extent = std::max(extent, Norm(Minus(p, points[0])));
    const double tolerance = 1e-9 * extent;
    normal = {0, 0, 0};
    Point3 first{};
    for (const Point3& p : points) {
        const Point3 d = Minus(p, points[0]);
        if (Norm(first) <= tolerance) {
            first = d;
            continue;
        }
        const Point3 c = Cross(Unit(first), d);
        if (Norm(normal) == 0 && Norm(c) > tolerance)
            normal = Unit(c);
        else if (Norm(normal) > 0 && std::fabs(Dot(normal, d)) > tolerance)
            return false;
    }
    return true;
}

// The picture's axes for a plane of that normal: where the plane holds two of the frame's axes,
// those (x to the right before y, y or z upwards), else the plane's part of x (or y) to the right.
void PlaneAxes(const Point3& normal, Point3& right, Point3& up)
{
    const double nx = std::fabs(normal[0]), ny = std::fabs(normal[1]), nz = std::fabs(normal[2]);
    if (nz > 1 - 1e-12) {
        right = {1, 0, 0};
        up = {0, 1, 0};
        return;
    }
    if (ny > 1 - 1e-12) {
        right = {1, 0, 0};
        up = {0, 0, 1};
        return;
    }
    if (nx > 1 - 1e-12) {
        right = {0, 1, 0};
        up = {0, 0, 1};
        return;
    }
    const Point3 axis = nx < 0.9 ? Point3{1, 0, 0} : Point3{0, 1, 0};
    right = Unit(Minus(axis, {normal[0] * Dot(axis, normal), normal[1] * Dot(axis, normal),
                              normal[2] * Dot(axis, normal)}));
    up = Cross(normal, right);
    if (up[2] < 0 || (up[2] == 0 && up[1] < 0))
        up = {-up[0], -up[1], -up[2]};
}

// A line of rods: along it to the right, whatever the line's direction, and the first rod's n
// upwards, so that its deflections Wn lie in the picture as the seven structures' do.
void LineAxes(const std::vector<Point3>& points, const Point3& n, Point3& right, Point3& up)
{
    Point3 far = points[0];
    for (const Point3& p : points)
        if (Norm(Minus(p, points[0])) > Norm(Minus(far, points[0])))
            far = p;
    right = Unit(Minus(far, points[0]));
    if (right[0] < 0 || (right[0] == 0 && (right[1] < 0 || (right[1] == 0 && right[2] < 0))))
        right = {-right[0], -right[1], -right[2]};
    up = Unit(Cross(Cross(right, n), right));
}

} // namespace

ViewAngle Turned(const ViewAngle& angle, double dAzimuth, double dElevation)
{
    ViewAngle turned;
    turned.azimuth = std::fmod(angle.azimuth + dAzimuth + 180, 360);
    if (turned.azimuth < 0)
        turned.azimuth += 360;
    turned.azimuth -= 180;
    turned.elevation = std::clamp(angle.elevation + dElevation, -90.0, 90.0);
    return turned;
}

StructureProjection::StructureProjection(const UserStructure& structure, const ViewAngle& angle,
                                         const PictureBox& box)
{
    if (structure.rods.empty())
        throw std::invalid_argument("The structure has no rods to draw");
    const double width = box.right - box.left, height = box.bottom - box.top;
    if (!(width > 0) || !(height > 0))
        throw std::invalid_argument("The picture has no room for the structure");
    const std::vector<Point3> points = EndPoints(structure);
    Point3 normal{};
    plane_ = PlaneNormal(points, normal);
    if (plane_ && Norm(normal) > 0) {
        PlaneAxes(normal, right_, up_);
    } else if (plane_) {
        LineAxes(points, structure.rods[0].n.value_or(Point3{0, 1, 0}), right_, up_);
    } else {
        const double a = angle.azimuth * DegreesToRadians, e = angle.elevation * DegreesToRadians;
        right_ = {-std::sin(a), std::cos(a), 0};
        up_ = {-std::sin(e) * std::cos(a), -std::sin(e) * std::sin(a), std::cos(e)};
    }
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const Point3& p : points) {
        minX = std::min(minX, Dot(p, right_));
        maxX = std::max(maxX, Dot(p, right_));
        minY = std::min(minY, Dot(p, up_));
        maxY = std::max(maxY, Dot(p, up_));
    }
    const double spanX = maxX - minX, spanY = maxY - minY;
    scale_ = std::min(spanX > 0 ? width / spanX : INFINITY, spanY > 0 ? height / spanY : INFINITY);
    const double middleX = (box.left + box.right) / 2, middleY = (box.top + box.bottom) / 2;
    originX_ = middleX - scale_ * (minX + maxX) / 2;
    originY_ = middleY + scale_ * (minY + maxY) / 2;
}

PicturePoint StructureProjection::At(const Point3& p) const
{
    return {originX_ + scale_ * Dot(p, right_), originY_ - scale_ * Dot(p, up_)};
}

PicturePoint StructureProjection::Along(const Point3& d) const
{
    return {scale_ * Dot(d, right_), -scale_ * Dot(d, up_)};
}
