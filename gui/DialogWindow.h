#pragma once

#include <QWidget>

// A small modeless parameter window of the main window: a window of its own with a fixed size
// and only a close box, which hides it with its contents kept; centred on the main window
// whenever it is shown.
class DialogWindow : public QWidget {
public:
    DialogWindow(const QWidget* mainWindow, const QString& name, const QString& caption, int width,
                 int height);

    // Centres the window on the main window before it appears.
    void setVisible(bool visible) override;

private:
    const QWidget* mainWindow_;
};
