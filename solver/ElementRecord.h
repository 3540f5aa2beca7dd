#pragma once

#include <cstdint>

// Index order of six node quantities everywhere: k (rod axis), n, b for translations or forces,
// then k, n, b for rotations or moments.

// Three point elements along k, n, b with the coordinates of their points of attachment, then
// three rotational elements. Stiffness in N/m and N*m/rad for springs, mass in kg and kg*m^2
// for added masses.
struct TAttach {
    double C0 = 0, Ek0 = 0, En0 = 0, Eb0 = 0;
    double C1 = 0, Ek1 = 0, En1 = 0, Eb1 = 0;
    double C2 = 0, Ek2 = 0, En2 = 0, Eb2 = 0;
    double C3 = 0, C4 = 0, C5 = 0;
};

// A mass AM hung on three springs AK0..AK2 (along k, n, b); lever arms as in TAttach.
struct TAbsorber {
    double AM = 0, AK0 = 0, En0 = 0, Eb0 = 0;
    double Unused1 = 0, AK1 = 0, Unused2 = 0, Eb1 = 0;
    double Unused3 = 0, AK2 = 0, En2 = 0, Unused4 = 0;
};

// One node of a chain; record i >= 1 also carries the segment from node i-1 to node i.
struct TElem {
    std::int32_t Num = 0;
    bool IsJoint = false;
    std::int32_t JointNo = 0;   // joint number along the chain from 0; negative switches the record off
    std::int16_t LinkChain = 0; // chain at the other side of the joint
    std::int16_t LinkJoint = 0; // joint number on that chain, from 1
    double Len = 0;             // segment length, m; negative marks an elastic link
    double Pos[3] = {0, 0, 0};  // [0]: coordinate along the rod, m
    bool HasKink = false;
    double Kink[3] = {0, 0, 0}; // frame turn at mid-segment, rad, about b, n, k
    double Mass = 0;            // lumped mass, kg
    double RotInert[3] = {0, 0, 0}; // lumped rotary inertias for Vk, Vn, Vb, kg*m^2
    bool HasMasses = false;
    TAttach Masses;
    bool HasAbsorber = false;
    TAbsorber Absorber;
    double Jk = 0, Jb = 0, Jn = 0; // second moments of area, m^4
    double Area = 0;               // m^2
    double E = 0, G = 0;           // N/m^2
    bool HasLoad = false;
    double Load[6] = {0, 0, 0, 0, 0, 0};   // load amplitudes; for a link record its compliances
    bool HasMotion = false;
    double Motion[6] = {0, 0, 0, 0, 0, 0}; // prescribed Wk, Wn, Wb, Vk, Vn, Vb
    bool HasSprings = false;
    TAttach Springs;
    double N0 = 0;                         // axial pre-force of the segment, N
    double Force[6] = {0, 0, 0, 0, 0, 0};  // result Nk, Nn, Nb, Mk, Mn, Mb
    double Disp[6] = {0, 0, 0, 0, 0, 0};   // result Wk, Wn, Wb, Vk, Vn, Vb
};
