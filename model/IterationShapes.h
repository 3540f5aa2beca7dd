#pragma once

#include "model/ResultTable.h"

#include <array>
#include <cstddef>
#include <vector>

// The linear algebra of the shapes an inverse iteration for natural modes carries: mass
// products, orthonormalising, the choice of a basis among modes that share a frequency, and the
// load's share of a mode.

// Six entries of every record of the rods, in the order of the table's rows: its motion (Wk,
// Wn, Wb, Vk, Vn, Vb), its forces (Nk, Nn, Nb, Mk, Mn, Mb) or its inertias (kg for the
// translations, kg*m^2 for the rotations).
using RecordRow = std::array<double, 6>;
using RecordRows = std::vector<RecordRow>;

// One of the loads, which all act together: its row (data row - 1), its entry (Nk..Mb) and its
// amplitude over the largest one's.
struct ModeLoad {
    size_t row;
    int entry;
    double weight;
};
using ModeLoads = std::vector<ModeLoad>;

// One iterate: the motion and the forces of every record and the table of the same solution;
// and the motion whose inertia forces loaded its run, where it is kept (the step that takes a
// shape u to u' at the shift s solves (K - s^2*M)*u' = M*u, so A*u' = u for A = M^-1*K - s^2).
struct IterationShape {
    RecordRows motion;
    RecordRows forces; // Nk, Nn, Nb, Mk, Mn, Mb
    ResultTable Res;
    RecordRows load;
};

// sum(inertia * a * b) over every entry: the mass product of two motions.
double MotionMassProduct(const RecordRows& a, const RecordRows& b, const RecordRows& inertias);

// a := a / divisor; a division, so that the value divided by itself becomes exactly 1.
void DivideShape(IterationShape& a, double divisor);

// Gram-Schmidt with respect to the mass: the shapes become orthonormal, sum(m*a*b) = delta.
// Throws std::invalid_argument where a shape's norm is 0 or not finite (a still structure, an
// overflow).
void OrthonormaliseShapes(std::vector<IterationShape>& shapes, const RecordRows& inertias);

// Chooses the basis of several modes that share a frequency: the first along the load's work
// (the mode the load drives), the others orthogonal to it, which the load then does not drive;
// within what is left, the more a mode shows in the picture the earlier it comes.
std::vector<IterationShape> ChooseModeBasis(const std::vector<IterationShape>& shapes,
                                            const RecordRows& inertias, const ModeLoads& loads);

// The load's share of a mode: its motion at the loaded record in the load's direction against
// the mode's largest motion, rotations counted as the motion they give at the distance
// `length` (the structure's extent), so that a mode without any motion of the load's kind
// (an axial mode under a twisting moment) shows as the rounding it is. Several loads share
// their work, each weighted by its amplitude: loads that cancel on a mode do not drive it.
double ModeLoadShare(const RecordRows& motion, const ModeLoads& loads, double length);

// The largest magnitude of the rows, the last three (rotations, moments) times turned.
double LargestRecordEntry(const RecordRows& rows, double turned);
