/*
 * Saves a figure as PNG, SVG or PDF. SaveFigure asks for a path, FigureFormatOf settles the
 * format, FigureBytes renders the whole file in memory and WriteFileReporting puts it on disk, so
 * a figure that cannot be drawn leaves the chosen file untouched. The Formats table feeds both the
 * dialog's filters and the choice of the format, which keeps the two in step.
 */
#include "gui/FigureExport.h"

#include "gui/FileExport.h"
#include "gui/UserPrompts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QSvgGenerator>

#include <array>

namespace {

struct FormatEntry {
    FigureFormat format;
    const char* suffix;
    const char* filter;
};
// The filter texts go to the dialog and are compared whole with the one it returns; the suffixes
// stand without a dot, as QFileInfo::suffix gives them.
constexpr std::array<FormatEntry, 3> Formats = {{{FigureFormat::Png, "png", "PNG (*.png)"},
                                                 {FigureFormat::Svg, "svg", "SVG (*.svg)"},
                                                 {FigureFormat::Pdf, "pdf", "PDF (*.pdf)"}}};

// The figure's logical pixels are a 96 dpi screen's, as the program's fonts are.
constexpr int ScreenDpi = 96;

QString Filters()
{
    QStringList filters;
    for (const FormatEntry& entry : Formats)
        filters << QString::fromLatin1(entry.filter);
    return filters.join(QStringLiteral(";;"));
}

// Paints the figure on device; false when the device cannot be painted on.
bool PaintOn(QPaintDevice& device, const Figure& figure)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    figure.paint(painter);
    return painter.end();
}

// The file's bytes, the SVG titled by the file's name; false when the figure cannot be drawn.
bool FigureBytes(const Figure& figure, const QString& path, FigureFormat format, QByteArray& bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case FigureFormat::Png:
        return figure.image.save(&buffer, "PNG");
    case FigureFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setTitle(QFileInfo(path).completeBaseName());
        svg.setDescription(QStringLiteral("KSW_G"));
        svg.setResolution(ScreenDpi);
        svg.setSize(figure.size);
        svg.setViewBox(QRect(QPoint(), figure.size));
        return PaintOn(svg, figure);
    }
    case FigureFormat::Pdf: {
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("KSW_G"));
        pdf.setResolution(ScreenDpi);
        // The size over the dpi gives inches: a figure of 960 by 480 logical pixels gets a page of
        // 10 by 5 inches, which at 96 dpi is 960 by 480 units again, so paint needs no scaling.
        // ExactMatch keeps the page from becoming a standard size of nearly the same measures.
        pdf.setPageSize(QPageSize(QSizeF(figure.size) / ScreenDpi, QPageSize::Inch, QString(),
                                  QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF());
        return PaintOn(pdf, figure);
    }
    }
    return false;
}

} // namespace

FigureFormat FigureFormatOf(const QString& path, const QString& selectedFilter)
{
    // The suffix is what follows the last dot: "plot.v2.SVG" is an SVG whatever filter is
    // selected, while "plot" and "plot.txt" leave the choice to the filter.
    const QString suffix = QFileInfo(path).suffix();
    for (const FormatEntry& entry : Formats)
        if (suffix.compare(QLatin1String(entry.suffix), Qt::CaseInsensitive) == 0)
            return entry.format;
    for (const FormatEntry& entry : Formats)
        if (selectedFilter == QLatin1String(entry.filter))
            return entry.format;
    return FigureFormat::Png;
}

bool SaveFigure(UserPrompts& prompts, QWidget* parent, const QString& caption,
                const QString& suggestedName, const Figure& figure)
{
    QString selectedFilter;
    const QString path =
        prompts.ChooseSavePath(parent, caption, suggestedName, Filters(), &selectedFilter);
    if (path.isEmpty())
        return false;
    QByteArray bytes;
    if (!FigureBytes(figure, path, FigureFormatOf(path, selectedFilter), bytes)) {
        prompts.ReportError(QCoreApplication::translate(
                                "FigureExport", "Рисунок для файла «%1» построить не удалось.")
                                .arg(path));
        return false;
    }
    return WriteFileReporting(prompts, path, bytes);
}
