#pragma once

#include <QLineEdit>

// An edit field that reports when the focus leaves it for another control of its window (not
// when the window itself loses the focus) and every key pressed in it.
class EditField : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void Exited();
    void KeyDown(const QKeyEvent& key);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
