/*
 * Filters the events of a window and its controls, offering key presses to a handler before the
 * control gets them.
 */
#include "gui/KeyPreview.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), handler_(std::move(handler))
{
    window->installEventFilter(this);
    // findChildren also returns the controls of child windows; the window() test leaves those out.
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->window() == window)
            control->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handler_(static_cast<QKeyEvent&>(*event)))
        return true;
    return QObject::eventFilter(watched, event);
}
