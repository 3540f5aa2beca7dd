/*
 * Keeps one width cache per font family and size and measures a text only when the cache lacks it.
 */
#include "gui/TextWidths.h"

#include "gui/FontPixels.h"

#include <map>
#include <memory>
#include <utility>

TextWidths& TextWidths::Of(const QString& family, int points)
{
    static std::map<std::pair<QString, int>, std::unique_ptr<TextWidths>> fonts;
    std::unique_ptr<TextWidths>& widths = fonts[{family, points}];
    // A new key starts with a null pointer, so the font is built at its first request; make_unique
    // could not reach the private constructor.
    if (!widths)
        widths.reset(new TextWidths(FontOfPoints(family, points)));
    return *widths;
}

int TextWidths::Width(const QString& text)
{
    if (const auto known = widths_.constFind(text); known != widths_.constEnd())
        return *known;
    if (widths_.size() >= MaxTexts)
        widths_.clear();
    const int width = metrics_.horizontalAdvance(text);
    widths_.insert(text, width);
    return width;
}
