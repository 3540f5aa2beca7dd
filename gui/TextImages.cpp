/*
 * Decides whether a text can be painted by copying a ready block, and builds that block when it
 * can. Block first puts the painter through WholeRatio, then looks the text up in the hash: the
 * first request only records it, the second probes its glyphs and writes the block, later ones
 * reuse the result. A null answer leaves the writing to the caller.
 */
#include "gui/TextImages.h"

#include "gui/TextWidths.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// The device pixel ratio of a painter whose blocks copied give the pixels its writing gives, or
// 0: its image is scaled by a whole ratio and nothing else, and every pixel it paints replaces
// the one below.
qreal WholeRatio(const QPainter& painter)
{
    if (painter.device()->devType() != QInternal::Image || painter.hasClipping() ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return 0;
    const qreal ratio = painter.device()->devicePixelRatio();
    // A ratio of 1.5 fails here, and so does any shift of the painter's origin, since the
    // transform must be the bare scale.
    if (ratio < 1 || ratio != std::round(ratio) ||
        painter.deviceTransform() != QTransform::fromScale(ratio, ratio))
        return 0;
    return ratio;
}

QImage WrittenBlock(const QPainter& painter, const TextWidths& font, const QString& text,
                    QSize size, qreal ratio, QImage::Format format, QRgb colour, QRgb brush)
{
    QImage block(size * ratio, format);
    block.setDevicePixelRatio(ratio);
    block.fill(QColor::fromRgb(brush));
    QPainter writer(&block);
    writer.setRenderHints(painter.renderHints());
    writer.setFont(font.Font());
    writer.setPen(QColor::fromRgb(colour));
    // drawText takes the baseline, so the ascent puts the top of the line at the block's top edge.
    writer.drawText(0, font.Metrics().ascent(), text);
    return block;
}

} // namespace

bool GlyphsStayInBlock(const QFont& font, const QString& text, QSize blockSize, qreal ratio)
{
    // White on black, over all the glyphs may reach: any coverage at all leaves a pixel that is
    // not black.
    const QRect reach = InkReach(QRect(QPoint(), blockSize));
    QImage probe(reach.size() * ratio, QImage::Format_RGB32);
    probe.setDevicePixelRatio(ratio);
    probe.fill(Qt::black);
    {
        QPainter writer(&probe);
        writer.setFont(font);
        writer.setPen(Qt::white);
        writer.drawText(-reach.left(), -reach.top() + QFontMetrics(font).ascent(), text);
    }
    const auto inked = [](const QRgb* from, const QRgb* to) {
        // The mask drops the alpha byte, which is set even in a black RGB32 pixel.
        return std::any_of(from, to, [](QRgb p) { return (p & RGB_MASK) != 0; });
    };
    // In the probe's pixels: a 100 x 10 block at ratio 2 has a reach of 20, so it starts at (40,
    // 40) and measures 200 x 20.
    const QRect block(-reach.topLeft() * ratio, blockSize * ratio);
    for (int y = 0; y < probe.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        const QRgb* end = row + probe.width();
        if (y < block.top() || y > block.bottom()
                ? inked(row, end)
                : inked(row, row + block.left()) || inked(row + block.right() + 1, end))
            return false;
    }
    return true;
}

const QImage* TextImages::Block(const QPainter& painter, TextWidths& font, const QString& text,
                                int width, int height, QRgb colour, QRgb brush)
{
    const qreal ratio = WholeRatio(painter);
    if (ratio == 0 || width <= 0 || height <= 0)
        return nullptr;
    // The cast holds because a ratio other than 0 means the device is a QImage.
    const QImage::Format format = static_cast<const QImage*>(painter.device())->format();
    // Checked before the lookup, so with 512 texts held even a known one starts again as unseen.
    if (ratio != ratio_ || format != format_ || seen_.size() >= MaxTexts) {
        seen_.clear(); // another screen, or too many texts
        ratio_ = ratio;
        format_ = format;
    }
    // The size is not in the key: a text must come with the same width and height each time.
    const Key key{&font, text, colour, brush};
    const auto known = seen_.find(key);
    if (known == seen_.end()) {
        seen_.insert(key, Seen{});
        return nullptr;
    }
    Seen& seen = *known;
    if (seen.block.isNull() && !seen.glyphsOutside) {
        const QSize size(width, height);
        if (GlyphsStayInBlock(font.Font(), text, size, ratio))
            seen.block = WrittenBlock(painter, font, text, size, ratio, format, colour, brush);
        else
            seen.glyphsOutside = true;
    }
    // The pointer leads into the hash, so use it before the next call, which may clear or grow it.
    return seen.block.isNull() ? nullptr : &seen.block;
}
