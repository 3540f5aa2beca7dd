#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;
class QWidget;
class UserPrompts;

// A figure as the three formats of its save need it: the bitmap as it shows, for PNG, and its
// drawing in logical pixels, for SVG and PDF, where lines stay lines and texts stay texts.
struct Figure {
    QImage image;
    QSize size;                           // logical pixels: the SVG's view box, the PDF's page
    std::function<void(QPainter&)> paint; // draws the figure in those pixels
};

enum class FigureFormat { Png, Svg, Pdf };

// The format of a figure saved at path: by the path's extension; without one of the three, by
// the file type chosen in the save dialog; PNG when neither says.
FigureFormat FigureFormatOf(const QString& path, const QString& selectedFilter);

// Asks for a path among the types "PNG (*.png)", "SVG (*.svg)" and "PDF (*.pdf)" and writes the
// figure there in its format through WriteFileReporting, by the rules of SaveFile. False when cancelled or failed; a failure is reported, naming the file.
bool SaveFigure(UserPrompts& prompts, QWidget* parent, const QString& caption,
                const QString& suggestedName, const Figure& figure);
