/*
 * Saves a widget as a figure, giving SaveFigure both a pixel copy grabbed at once and a function
 * that paints the widget again through a given painter.
 */
#include "gui/WidgetFigure.h"

#include "gui/FigureExport.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

bool SaveWidgetFigure(UserPrompts& prompts, QWidget* parent, QWidget* source,
                      const QString& caption, const QString& suggestedName)
{
    Figure figure;
    figure.image = source->grab().toImage();
    figure.size = source->size();
    figure.paint = [source](QPainter& painter) { source->render(&painter); };
    return SaveFigure(prompts, parent, caption, suggestedName, figure);
}
