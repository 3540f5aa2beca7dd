/*
 * Keeps a button and a list of opened files placed under another widget. Each new list replaces
 * the radio group whole and resizes this widget around what is left, while an event filter on the
 * widget above moves this one after it. Clicks leave as signals only; the owner answers them by
 * calling SetFiles.
 */
#include "gui/StructureChooser.h"

#include "gui/FormFont.h"
#include "gui/QtColor.h"
#include "gui/RadioGroup.h"

#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

StructureChooser::StructureChooser(QWidget* above, QWidget* parent) : QWidget(parent), above_(above)
{
    above_->installEventFilter(this);
    setObjectName("structureChooser");
    open_ = new QPushButton(tr("Конструкция…"), this);
    open_->setObjectName("openStructureButton");
    open_->setFont(FormFont());
    open_->setToolTip(tr("Открыть файл конструкции (Ctrl+O); Ctrl+R - прочитать его снова"));
    // Out of the tab order, which stays the seven structures' own: Ctrl+O is the keyboard's way.
    open_->setFocusPolicy(Qt::ClickFocus);
    open_->adjustSize();
    connect(open_, &QPushButton::clicked, this, &StructureChooser::OpenClicked);
}

void StructureChooser::SetFiles(const QStringList& paths, int current)
{
    delete files_;
    files_ = nullptr;
    // With no paths the group stays null, and Current then answers -1.
    if (!paths.isEmpty()) {
        QStringList names;
        for (const QString& path : paths)
            names << QFileInfo(path).fileName();
        files_ = new RadioGroup("", names, this);
        files_->setObjectName("structureFiles");
        files_->setFont(FormFont(true));
        files_->setAutoFillBackground(true);
        SetColour(files_, QPalette::Window, clBlack);
        SetColour(files_, QPalette::WindowText, clWhite);
        for (int i = 0; i < files_->Count(); ++i) {
            files_->Item(i)->setToolTip(paths[i]);
            files_->Item(i)->setFocusPolicy(Qt::ClickFocus);
        }
        // Selected before Clicked is connected below, so setting the current file cannot come out
        // as FileClicked.
        if (current >= 0)
            files_->SetItemIndex(current);
        files_->adjustSize();
        files_->move(0, open_->height() + 4);
        // A child made after its parent is on screen stays hidden until shown.
        files_->show();
        connect(files_, &RadioGroup::Clicked, this,
                [this] { emit FileClicked(files_->ItemIndex()); });
    }
    // QRect's bottom() is y + height - 1, hence the 1: a button 25 high puts the group at 29, and
    // a group 60 high has its bottom at 88, giving a height of 89.
    resize(files_ ? std::max(open_->width(), files_->width()) : open_->width(),
           files_ ? files_->geometry().bottom() + 1 : open_->height());
    FollowAbove();
}

bool StructureChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        FollowAbove();
    // The event is only watched, not consumed: the widget above still handles its own move or
    // resize.
    return QWidget::eventFilter(watched, event);
}

void StructureChooser::FollowAbove()
{
    // Both positions are in the common parent's coordinates. Six pixels stay free: a widget at y =
    // 10, 100 high, has its bottom at 109 and this one starts at 116.
    move(above_->x(), above_->geometry().bottom() + 7);
}

int StructureChooser::Current() const
{
    return files_ ? files_->ItemIndex() : -1;
}
