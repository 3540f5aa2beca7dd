#include "gui/RadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent)
{
    auto* column = new QVBoxLayout(this);
    // Room for the caption on the frame's top edge, when there is one.
    column->setContentsMargins(5, caption.isEmpty() ? 3 : 14, 0, 3);
    column->setSpacing(0);
    for (const QString& text : items) {
        auto* item = new QRadioButton(text, this);
        // Unlike toggled, clicked is not emitted by setChecked, which keeps SetItemIndex silent.
        connect(item, &QRadioButton::clicked, this, &RadioGroup::Clicked);
        column->addWidget(item);
        items_.push_back(item);
    }
}

int RadioGroup::ItemIndex() const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[i]->isChecked())
            return i;
    return -1;
}

// An index outside the items throws std::out_of_range, including the -1 that ItemIndex returns for
// no selection.
void RadioGroup::SetItemIndex(int index) { items_.at(index)->setChecked(true); }

void RadioGroup::ClearSelection()
{
    // Exclusive buttons keep one checked: unchecking the checked one needs the rule lifted.
    for (QRadioButton* item : items_) {
        item->setAutoExclusive(false);
        item->setChecked(false);
        item->setAutoExclusive(true);
    }
}
