/*
 * Turns two of a line edit's events into signals.
 */
#include "gui/EditField.h"

#include <QFocusEvent>
#include <QKeyEvent>

void EditField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        reason != Qt::MenuBarFocusReason)
        emit Exited();
}

void EditField::keyPressEvent(QKeyEvent* event)
{
    // Emitted before the base class handles the key, so a listener still sees the text unedited.
    emit KeyDown(*event);
    QLineEdit::keyPressEvent(event);
}
