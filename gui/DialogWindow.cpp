#include "gui/DialogWindow.h"

#include "gui/FormFont.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

namespace {

// The title bar's icon and its three buttons, with their margins, pixels: a window manager's
// title font and buttons are not known, so room is left for larger ones than common.
constexpr int TitleBarRoom = 128;

} // namespace

DialogWindow::DialogWindow(QWidget* mainWindow, const QString& name, const QString& caption,
                           int width, int height)
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFont(FormFont());
    setFixedHeight(height);
    SetWidthFittingTitle(width);
    // The program ends with its main window, whether a parameter window is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
}

int DialogWindow::TitleWidth(const QString& caption)
{
    QFont title = QApplication::font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption) + TitleBarRoom;
}

void DialogWindow::SetWidthFittingTitle(int width)
{
    setFixedWidth(std::max(width, TitleWidth(windowTitle())));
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
