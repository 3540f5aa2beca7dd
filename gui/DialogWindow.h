#pragma once

#include <QWidget>

// A small modeless parameter window of the main window: a window of its own with a fixed size
// and only a close box, which hides it with its contents kept; centred on the main window
// whenever it is shown. The main window is its parent, so it stays in front of it.
class DialogWindow : public QWidget {
public:
    DialogWindow(QWidget* mainWindow, const QString& name, const QString& caption, int width,
                 int height);

    // Centres the window on the main window before it appears.
    void setVisible(bool visible) override;

    // The least width that shows the whole caption in the title bar, beside the window's icon
    // and buttons.
    static int TitleWidth(const QString& caption);
    // A fixed width of at least TitleWidth.
    void SetWidthFittingTitle(int width);
};
