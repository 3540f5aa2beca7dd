#include "display/RecordingCanvas.h"
#include "display/Schematic.h"
#include "display/TeeCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a call did: its kind, arguments and the state it drew with.
void ExpectSameCall(const CanvasCall &a, const CanvasCall &b, std::size_t k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.ints, b.ints);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.fromX, b.fromX);
    EXPECT_EQ(a.fromY, b.fromY);
    EXPECT_EQ(a.penColor, b.penColor);
    EXPECT_EQ(a.penWidth, b.penWidth);
    EXPECT_EQ(a.brushColor, b.brushColor);
    EXPECT_EQ(a.fontName, b.fontName);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.fontColor, b.fontColor);
}

} // namespace

// A drawing passed through a tee reaches both canvases whole, and the record replayed draws it
// again call for call: every variant's schematic, texts, boxes and ellipses included.
TEST(CanvasReplay, ATeedRecordReplaysTheDrawingCallForCall) {
    for (Variant variant : AllVariants) {
        SCOPED_TRACE(DescriptionOf(variant).name);
        SchematicInput in;
        in.imageWidth = 874;
        in.imageHeight = 371;
        in.axisBandTop = 84;
        in.axisBandHeight = 145;
        in.variant = variant;
        SchematicGeometry geometry;
        RecordingCanvas first, record, replayed;
        TeeCanvas tee(first, record);
        DrawVariantSchematic(tee, in, geometry);
        record.Replay(replayed);

        const std::vector<CanvasCall> &drawn = first.Calls();
        ASSERT_EQ(record.Calls().size(), drawn.size());
        ASSERT_EQ(replayed.Calls().size(), drawn.size());
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            ExpectSameCall(record.Calls()[k], drawn[k], k);
            ExpectSameCall(replayed.Calls()[k], drawn[k], k);
        }
    }
}
