#pragma once

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QRadioButton;

// A radio group: a framed column of items of which one is selected. Clicked is emitted when the
// user clicks an item (with the mouse, or by moving to it with the arrow keys), after it has
// been selected; selecting an item from the program emits nothing.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    int ItemIndex() const; // -1 when no item is selected
    void SetItemIndex(int index);
    void ClearSelection(); // no item selected
    QRadioButton* Item(int index) const { return items_.at(index); }
    int Count() const { return static_cast<int>(items_.size()); }

signals:
    void Clicked();

private:
    std::vector<QRadioButton*> items_;
};
