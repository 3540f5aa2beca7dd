#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

// The widths of one canvas font's texts in pixels, as its font metrics give them, remembered:
// the picture writes the same captions and labels at every run, and measuring a text shapes it
// anew. For the window's thread only.
class TextWidths {
public:
    // The widths of the canvas font of family and size in points (see FontOfPoints), kept for
    // the program's lifetime.
    static TextWidths& Of(const QString& family, int points);

    const QFont& Font() const { return font_; }
    const QFontMetrics& Metrics() const { return metrics_; }
    int Width(const QString& text);

private:
    explicit TextWidths(const QFont& font) : font_(font), metrics_(font) {}

    // The numbers change with every run: past this many texts the widths start afresh.
    static constexpr int MaxTexts = 4096;

    QFont font_;
    QFontMetrics metrics_;
    QHash<QString, int> widths_;
};
