#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;
class RadioGroup;

// Below the structure selector: the "Конструкция…" button, which opens a structure file, and the
// files opened, the latest first, one of which may be the current structure.
class StructureChooser : public QWidget {
    Q_OBJECT

public:
    // Placed under `above`, a sibling, wherever the layout moves it.
    StructureChooser(QWidget* above, QWidget* parent);

    // The files' names as listed (the paths as tooltips); current: the index of the one shown,
    // -1 for none (one of the seven is).
    void SetFiles(const QStringList& paths, int current);
    int Current() const;
    QPushButton* OpenButton() const { return open_; }
    RadioGroup* Files() const { return files_; } // nullptr while no file has been opened

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void OpenClicked();
    void FileClicked(int index);

private:
    void FollowAbove();

    QWidget* above_;
    QPushButton* open_;
    RadioGroup* files_ = nullptr;
};
