// The seven structures' pictures, bare and with their response, are pinned by digests of their
// recorded canvases: drawing a structure file's structure must leave every one of them as it was.
#include "display/RecordingCanvas.h"
#include "display/ResponsePlot.h"
#include "display/Schematic.h"
#include "model/JointInputs.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// FNV-1a over every call with the state it drew with.
std::uint64_t Digest(const RecordingCanvas& canvas)
{
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&h](const std::string& bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    for (const CanvasCall& call : canvas.Calls()) {
        std::string line = std::to_string(static_cast<int>(call.kind));
        for (int v : call.ints)
            line += " " + std::to_string(v);
        line += "|" + call.text + "|" + std::to_string(call.penColor) + " " +
                std::to_string(call.penWidth) + " " + std::to_string(call.brushColor) + " " +
                call.fontName + " " + std::to_string(call.fontSize) + " " +
                std::to_string(call.fontColor) + "\n";
        add(line);
    }
    return h;
}

struct SevenCase {
    Variant variant;
    std::uint64_t bare, response; // the pictures at the window's size, the response at 300 rad/s
};

class SevenPictures : public testing::TestWithParam<SevenCase> {};

TEST_P(SevenPictures, StayAsTheyWere)
{
    const SevenCase& c = GetParam();
    ResponseInput in;
    in.schematic.imageWidth = 874;
    in.schematic.imageHeight = 371;
    in.schematic.axisBandTop = 113;
    in.schematic.axisBandHeight = 145;
    in.schematic.variant = c.variant;
    in.clientWidth = 876;
    SchematicGeometry geometry;
    RecordingCanvas bare;
    DrawVariantSchematic(bare, in.schematic, geometry);

    const FixedJointInputs joints;
    VariantRuns runs(in.schematic.model, joints);
    runs.w = 300;
    RecordingCanvas response;
    DrawResponse(response, runs.Run(c.variant).table, in, geometry);
    EXPECT_EQ(Digest(bare), c.bare);
    EXPECT_EQ(Digest(response), c.response);
}

INSTANTIATE_TEST_SUITE_P(
    Seven, SevenPictures,
    testing::Values(SevenCase{Variant::A, 0xb3b386735c56262bull, 0x6f9455d921b1932eull},
                    SevenCase{Variant::B, 0x78a8081f8e10e77aull, 0x6cf10c7740d6d9f8ull},
                    SevenCase{Variant::AB, 0xd0e851e50cc9c513ull, 0x8f4273a230b1072bull},
                    // A+B and a1b draw alike at these inputs.
                    SevenCase{Variant::AplusB, 0x60c574ff3753e897ull, 0x0d273dd849a54291ull},
                    SevenCase{Variant::A1B, 0x60c574ff3753e897ull, 0x0d273dd849a54291ull},
                    SevenCase{Variant::A2B, 0xa938f2835d5b5a64ull, 0x8f3b448f8a3d6b40ull},
                    SevenCase{Variant::A3B, 0x9f1cc17454624c45ull, 0x83ab9b9587e99547ull}),
    [](const testing::TestParamInfo<SevenCase>& info) {
        return std::string("variant_") + std::to_string(info.index);
    });

} // namespace
