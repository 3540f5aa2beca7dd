#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// Lets a window see every key pressed in it before the focused control does. The handler returns
// true when it has used the key, which then goes no further. A key that no control uses travels
// up to the control's parents and may reach the handler again; a handler that only acts on the
// keys it uses is unaffected.
class KeyPreview : public QObject {
public:
    using Handler = std::function<bool(QKeyEvent&)>;

    // Watches the window and every control it holds at this moment (not other windows it owns).
    KeyPreview(QWidget* window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};
