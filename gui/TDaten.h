#pragma once

#include "gui/DialogWindow.h"

class QLineEdit;

// Three distances u1, u3, u2 in metres, kept with their defaults; no command shows this window
// and no run reads it.
class TDaten : public DialogWindow {
public:
    explicit TDaten(QWidget* mainWindow);

    QLineEdit* eU1;
    QLineEdit* eU3;
    QLineEdit* eU2;
};
