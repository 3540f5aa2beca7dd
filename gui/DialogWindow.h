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
};
