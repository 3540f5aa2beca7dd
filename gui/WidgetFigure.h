#pragma once

#include <QString>

class QWidget;
class UserPrompts;

// Ctrl+S of a window showing a chart or the like: source as it shows, saved where the user
// chooses as PNG, SVG or PDF (see SaveFigure), drawn by its own painting in its own pixels.
bool SaveWidgetFigure(UserPrompts& prompts, QWidget* parent, QWidget* source,
                      const QString& caption, const QString& suggestedName);
