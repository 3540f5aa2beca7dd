/*
 * Setting the name or the size looks up the width table for the pair, which later measurements
 * read.
 */
#include "gui/CanvasFont.h"

void CanvasFont::SetName(const std::string& name)
{
    name_ = QString::fromStdString(name);
    widths_ = &TextWidths::Of(name_, points_);
}

void CanvasFont::SetPoints(int points)
{
    points_ = points;
    widths_ = &TextWidths::Of(name_, points_);
}

int CanvasFont::Width(const std::string& text) const
{
    return widths_->Width(QString::fromStdString(text));
}
