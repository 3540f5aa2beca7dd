#pragma once

#include "model/EditableParams.h"
#include "model/ModelParams.h"
#include "model/Structures.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// F7: the section, the material and the load amplitude of the next run, each field with its unit.
// Modeless, in front of the main window. "Применить" (or Enter) reads every field: when all hold
// finite numbers above 0 the values go to the main window, which runs with them; otherwise each
// invalid field is named in one message and gets back the value in force, and nothing changes.
// "По умолчанию" applies the program's defaults.
class UserPrompts;

class ModelParamsWindow : public QDialog {
public:
    using Apply = std::function<void(const ModelParams&)>;

    // apply takes the checked parameters; it may throw the error of the run it starts.
    ModelParamsWindow(UserPrompts& prompts, QWidget* mainWindow, Apply apply);

    QPushButton* applyButton;
    QPushButton* defaultsButton;
    // The windows' language from the next start on: Russian, English.
    QComboBox* languageSelector;

    // The field and the unit of EditableParams[i].
    QLineEdit* Field(int i) const { return fields_.at(i); }
    QLabel* Unit(int i) const { return units_.at(i); }

    // Fills the fields with the values in force and the load amplitude's unit for the load.
    void ShowValues(const ModelParams& inForce, LoadKind load);
    void ShowLoadKind(LoadKind load);

    // EditableParams[i] in messages: "Модуль сдвига Go".
    static QString Name(size_t i);

    // The handlers of the two buttons; each throws the message of what went wrong.
    void ApplyClicked();
    void DefaultsClicked();

private:
    void Fill(const ModelParams& params);

    UserPrompts& prompts_;
    Apply apply_;
    ModelParams inForce_;
    std::array<QLineEdit*, EditableParams.size()> fields_{};
    std::array<QLabel*, EditableParams.size()> units_{};
};
