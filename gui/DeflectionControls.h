#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;
class QSpinBox;

// Over the picture of a structure file's structure: whether the deflected shape is drawn instead
// of the curves, its scale (the pixels of its largest displacement) and "Анимация".
class DeflectionControls : public QWidget {
    Q_OBJECT

public:
    static constexpr int MaxPixels = 400;

    explicit DeflectionControls(QWidget* parent);

    bool ShowsShape() const;
    void SetShowsShape(bool shows);
    int Pixels() const;
    void SetPixels(int pixels);
    // The button's state follows the animation; it does not start or stop it.
    void SetAnimating(bool animating);

protected:
    // Keeps the controls in the parent's upper right corner.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void Changed();          // the shape or its scale
    void AnimationClicked(); // "Анимация" pressed

private:
    QCheckBox* shape_;
    QSpinBox* pixels_;
    QPushButton* animation_;
};
