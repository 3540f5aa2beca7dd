#pragma once

#include "model/UserStructure.h"

#include <array>

// How a structure of rods in space is laid onto the picture: a plane structure in its own plane,
// one in three dimensions in an axonometric view turned by the user, scaled uniformly to fit a
// box of the picture. Picture pixels grow to the right and downwards.

// The turn of an axonometric view, degrees: azimuth about the vertical z axis (0 looks along -x,
// from +x), elevation of the eye above the x-y plane.
struct ViewAngle {
    double azimuth = -60;
    double elevation = 25;
    friend bool operator==(const ViewAngle& a, const ViewAngle& b)
    {
        return a.azimuth == b.azimuth && a.elevation == b.elevation;
    }
};

// The angle turned by (dAzimuth, dElevation) degrees: azimuth wrapped into [-180, 180),
// elevation held within [-90, 90] so the view never turns over its top.
ViewAngle Turned(const ViewAngle& angle, double dAzimuth, double dElevation);

struct PicturePoint {
    double x = 0, y = 0;
};

// The rectangle of the picture the structure is fitted into, pixels.
struct PictureBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

class StructureProjection {
public:
    // Throws std::invalid_argument for a structure without rods or a box without room.
    StructureProjection(const UserStructure& structure, const ViewAngle& angle,
                        const PictureBox& box);

    // Whether every rod lies in one plane (a single line included): then the picture is that
    // plane and the view angle is not used.
    bool Plane() const { return plane_; }

    PicturePoint At(const Point3& p) const;
    // A direction in space as it appears in the picture: pixels per metre along it, y downwards.
    PicturePoint Along(const Point3& d) const;
    double PixelsPerMetre() const { return scale_; }

private:
    Point3 right_{}, up_{}; // the picture's axes in space, unit vectors
    bool plane_ = false;
    double scale_ = 1;
    double originX_ = 0, originY_ = 0; // the pixel of the space origin
};
