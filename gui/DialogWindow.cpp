/*
 * Fixed-size dialog: the constructor sets its look and size once, and each change from hidden to
 * shown moves it over the parent's middle.
 */
#include "gui/DialogWindow.h"

#include "gui/FormFont.h"


DialogWindow::DialogWindow(QWidget* mainWindow, const QString& name, const QString& caption,
                           int width, int height)
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFont(FormFont());
    setFixedSize(width, height);
    // The program ends with its main window, whether a parameter window is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void DialogWindow::setVisible(bool visible)
{
    // A window already on screen is not moved, so it stays where the user dragged it.
    if (visible && !isVisible()) {
        const QRect over = parentWidget()->frameGeometry();
        move(over.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    QWidget::setVisible(visible);
}
