// A structure file's picture at a user's size: 100 rods in space, each cut into 80 segments as a
// 1 m rod is by default, repainted as one step of the animation (the deflected shape at a new
// phase) and as one step of a turn of the view (the curves at a new angle). Each must stay under
// the 16 ms of a 60 Hz screen's frame. Runs offscreen.
#include "display/StructurePicture.h"
#include "gui/ImageView.h"
#include "model/StructureFileReader.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int Records = 81; // a 1 m rod in segments of 12.5 mm

// A space frame of 100 rods: a 5 x 5 grid of posts 1 m high, joined by beams along x and y at
// their tops (posts 25, beams 2 * 20, then 35 diagonals between neighbouring posts' feet).
UserStructure HundredRods()
{
    UserStructure s;
    s.name = "space frame";
    auto add = [&s](Point3 from, Point3 to) {
        UserRod rod;
        rod.name = "rod " + std::to_string(s.rods.size() + 1);
        rod.from = from;
        rod.to = to;
        rod.n = Point3{0, 1, 0};
        if (std::fabs(to[0] - from[0]) < 1e-9 && std::fabs(to[2] - from[2]) < 1e-9)
            rod.n = Point3{1, 0, 0};
        s.rods.push_back(rod);
    };
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            add({double(i), double(j), 0}, {double(i), double(j), 1});
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) {
            add({double(i), double(j), 1}, {double(i + 1), double(j), 1});
            add({double(j), double(i), 1}, {double(j), double(i + 1), 1});
        }
    for (int k = 0; s.rods.size() < 100; ++k)
        add({double(k % 4), double(k / 4 % 5), 0}, {double(k % 4 + 1), double(k / 4 % 5), 1});
    UserSupport clamp;
    clamp.clamp = true;
    for (int r = 0; r < 25; ++r) {
        clamp.at = {r, 0};
        s.supports.push_back(clamp);
    }
    return s;
}

// Every quantity a sine along each rod, the rods in turn.
ResultTable Response(const UserStructure& s)
{
    ResultTable Res;
    for (int r = 0; r < static_cast<int>(s.rods.size()); ++r) {
        Res.rodStart.push_back(Res.Rows());
        const double length = RodLength(s.rods[r]);
        for (int i = 0; i < Records; ++i) {
            const double x = length * i / (Records - 1);
            Res.col[ResX].push_back(x);
            for (int c = ResWn; c <= ResNk; ++c)
                Res.col[c].push_back(1e-3 * c * std::sin(3.1 * x + r + c));
        }
    }
    return Res;
}

struct Shown {
    ImageView picture;
    UserStructure structure = HundredRods();
    ResultTable results = Response(structure);
    StructurePictureInput in;

    explicit Shown(int width)
    {
        picture.resize(width, width * 371 / 874);
        picture.show();
        QApplication::processEvents();
        in.imageWidth = picture.width();
        in.imageHeight = picture.height();
        in.clientWidth = picture.width() + 2;
    }
    // What the window does for each frame: the picture drawn anew, then painted at once.
    void Frame()
    {
        picture.Draw(
            [this](Canvas& canvas) { DrawStructurePicture(canvas, structure, results, in); });
        picture.repaint();
    }
};

void BM_AnimationStep(benchmark::State& state)
{
    Shown shown(static_cast<int>(state.range(0)));
    shown.in.overlay = StructureOverlay::DeflectedShape;
    int step = 0;
    for (auto _ : state) {
        shown.in.phase = std::cos(2 * 3.14159265358979 * (step++ % 100) / 100.0);
        shown.Frame();
    }
}

void BM_TurnStep(benchmark::State& state)
{
    Shown shown(static_cast<int>(state.range(0)));
    shown.in.overlay = StructureOverlay::Curves;
    for (auto _ : state) {
        shown.in.angle = Turned(shown.in.angle, 0.5, 0);
        shown.Frame();
    }
}

} // namespace

// The window's picture at its first size, and maximised on a full-HD screen.
BENCHMARK(BM_AnimationStep)->Arg(874)->Arg(1900)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnStep)->Arg(874)->Arg(1900)->Unit(benchmark::kMillisecond);
