/*
 * Lays a check box, a pixel field and a button over the parent widget and turns the user's input
 * into two signals. A new shape state or scale emits Changed, a press emits AnimationClicked.
 * Values set through the setters emit neither.
 */
#include "gui/DeflectionControls.h"

#include "display/StructurePicture.h"
#include "gui/FormFont.h"
#include "gui/QtColor.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

DeflectionControls::DeflectionControls(QWidget* parent) : QWidget(parent)
{
    setObjectName("deflectionControls");
    setFont(FormFont());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    shape_ = new QCheckBox(tr("Прогиб"), this);
    shape_->setObjectName("deflectionBox");
    shape_->setToolTip(tr("Деформированная форма конструкции вместо эпюр"));
    SetColour(shape_, QPalette::WindowText, clWhite);
    pixels_ = new QSpinBox(this);
    pixels_->setObjectName("deflectionField");
    pixels_->setRange(1, MaxPixels);
    pixels_->setValue(DefaultDeflectionPixels);
    pixels_->setSuffix(tr(" пикс."));
    // Typing 120 reports one change, on Enter or loss of focus, instead of one each for 1, 12 and
    // 120.
    pixels_->setKeyboardTracking(false);
    pixels_->setToolTip(tr("Наибольшее перемещение на рисунке, пикселей"));
    animation_ = new QPushButton(tr("Анимация"), this);
    animation_->setObjectName("animationButton");
    animation_->setCheckable(true);
    animation_->setToolTip(tr("Гармоническое движение формы (F8)"));
    // Out of the tab order, which stays the seven structures' own: F8 is the keyboard's way.
    for (QWidget* control : std::initializer_list<QWidget*>{shape_, pixels_, animation_})
        control->setFocusPolicy(Qt::ClickFocus);
    row->addWidget(shape_);
    row->addWidget(pixels_);
    row->addWidget(animation_);
    connect(shape_, &QCheckBox::toggled, this, &DeflectionControls::Changed);
    connect(pixels_, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &DeflectionControls::Changed);
    // A checkable button has already flipped when clicked arrives, so it is flipped back until
    // SetAnimating is called.
    connect(animation_, &QPushButton::clicked, this, [this] {
        animation_->setChecked(!animation_->isChecked()); // the animation's state sets it
        emit AnimationClicked();
    });
    adjustSize();
    // The parent must not be null; its resize events place the controls.
    parent->installEventFilter(this);
}

bool DeflectionControls::eventFilter(QObject* watched, QEvent* event)
{
    // In a parent 1000 wide, controls 300 wide go to x = 688. The event is still passed on.
    if (event->type() == QEvent::Resize)
        move(parentWidget()->width() - width() - 12, 8);
    return QWidget::eventFilter(watched, event);
}

bool DeflectionControls::ShowsShape() const
{
    return shape_->isChecked();
}

void DeflectionControls::SetShowsShape(bool shows)
{
    const QSignalBlocker quiet(shape_);
    shape_->setChecked(shows);
}

int DeflectionControls::Pixels() const
{
    return pixels_->value();
}

void DeflectionControls::SetPixels(int pixels)
{
    // The field clamps to its range, so 500 becomes MaxPixels.
    const QSignalBlocker quiet(pixels_);
    pixels_->setValue(pixels);
}

void DeflectionControls::SetAnimating(bool animating)
{
    // Needs no blocker: setChecked emits toggled, not the clicked signal connected above.
    animation_->setChecked(animating);
}
