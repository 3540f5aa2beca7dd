#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

class QPainter;
class TextWidths;

// The pixels of texts written on their block of the brush colour, remembered: the picture writes
// the same captions and labels at every run, and copying a block costs a small part of shaping
// its text and blending its glyphs anew. A block is kept from a text's second writing on (the
// numbers of a run are written once) and only where copying it gives the very pixels writing
// gives: on a QImage, at a whole device pixel ratio, no other transformation, clipping or
// opacity, and for a text whose glyphs stay inside the block. For the window's thread only.
class TextImages {
public:
    // The block of text in font, of size width x height in the painter's pixels, written in
    // colour on brush; null where the text is to be written instead (its first time, glyphs
    // outside the block, a painter that would not give the same pixels).
    const QImage* Block(const QPainter& painter, TextWidths& font, const QString& text, int width,
                        int height, QRgb colour, QRgb brush);

private:
    struct Key {
        const TextWidths* font;
        QString text;
        QRgb colour, brush;
        friend bool operator==(const Key& a, const Key& b)
        {
            return a.font == b.font && a.text == b.text && a.colour == b.colour &&
                   a.brush == b.brush;
        }
        friend size_t qHash(const Key& key, size_t seed)
        {
            return qHashMulti(seed, key.font, key.text, key.colour, key.brush);
        }
    };
    // A text seen once has no block yet; one whose glyphs leave the block never gets one.
    struct Seen {
        QImage block;
        bool glyphsOutside = false;
    };

    // The numbers change with every run: past this many texts the blocks start afresh.
    static constexpr int MaxTexts = 512;

    QHash<Key, Seen> seen_;
    qreal ratio_ = 0; // of the blocks kept
    QImage::Format format_ = QImage::Format_Invalid;
};

// Where the glyphs of a text written on block may reach: a glyph's outline reaches out of its
// advance and its line by less than a line's height, and its pixels a pixel or two more.
inline QRect InkReach(const QRect& block)
{
    const int reach = 2 * block.height();
    return block.adjusted(-reach, -reach, reach, reach);
}

// True when every pixel that writing text in font at the top-left corner of a block of
// blockSize, at the device pixel ratio, touches lies inside the block.
bool GlyphsStayInBlock(const QFont& font, const QString& text, QSize blockSize, qreal ratio);
