/*
 * Shows the model's editable parameters as rows of caption, name, field and unit, and passes an
 * edited set to the callback given at construction. Rows are matched by index: the captions and
 * units here, the table of editable parameters, and the arrays of fields and units all share one
 * order. ShowValues sets the values in force, which are both the base of the next edit and what a
 * refused field returns to. Applying reads every field first and calls back only if all of them
 * hold. The language choice at the bottom takes its own path and does not wait for the apply
 * button.
 */
#include "gui/ModelParamsWindow.h"

#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"
#include "gui/FieldNumber.h"
#include "gui/FormFont.h"
#include "gui/InQuotes.h"
#include "gui/UserPrompts.h"
#include "gui/WindowLanguage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Holds source texts, not translations: the table is static, so its strings are only marked for
// translation and are looked up when the window is built.
struct FieldDesign {
    const char* caption;
    const char* unit; // the amplitude's is set by the load kind
};

// In the order of EditableParams.
const FieldDesign Designs[] = {
    {QT_TRANSLATE_NOOP("ModelParamsWindow", "Площадь сечения"),
     QT_TRANSLATE_NOOP("ModelParamsWindow", "м²")},
    {QT_TRANSLATE_NOOP("ModelParamsWindow", "Момент инерции сечения (полярный: вдвое больше)"),
     QT_TRANSLATE_NOOP("ModelParamsWindow", "м⁴")},
    {QT_TRANSLATE_NOOP("ModelParamsWindow", "Модуль упругости"),
     QT_TRANSLATE_NOOP("ModelParamsWindow", "Н/м²")},
    {QT_TRANSLATE_NOOP("ModelParamsWindow", "Модуль сдвига"),
     QT_TRANSLATE_NOOP("ModelParamsWindow", "Н/м²")},
    {QT_TRANSLATE_NOOP("ModelParamsWindow", "Плотность"),
     QT_TRANSLATE_NOOP("ModelParamsWindow", "кг/м³")},
    {QT_TRANSLATE_NOOP("ModelParamsWindow", "Амплитуда нагрузки"), ""},
};
// Checks the number of rows only. A parameter moved within EditableParams needs its row moved here
// too, or it gets another's caption and unit.
static_assert(std::size(Designs) == EditableParams.size());

// The context must be the one used in the QT_TRANSLATE_NOOP marks above, or the lookup finds no
// translation and returns the source text.
QString Translated(const char* text)
{
    return QCoreApplication::translate("ModelParamsWindow", text);
}

constexpr int AmplitudeRow = 5;
// Stops the build if the row whose unit changes with the load is no longer the amplitude's.
static_assert(EditableParams[AmplitudeRow].member == &ModelParams::Q);

// The value exactly, with the locale's separator, so that an untouched field reads back as it was.
QString Text(double value)
{
    // With a comma as the separator, 0.5 becomes "0,5".
    std::string text = RoundTripText(value);
    std::replace(text.begin(), text.end(), '.', DecimalSeparator());
    return QString::fromStdString(text);
}

} // namespace

ModelParamsWindow::ModelParamsWindow(UserPrompts& prompts, QWidget* mainWindow, Apply apply)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint),
      prompts_(prompts), apply_(std::move(apply))
{
    setObjectName("ModelParams");
    setWindowTitle(QCoreApplication::translate("ModelParamsWindow", "Параметры модели"));
    setFont(FormFont());
    setModal(false);
    // The program ends with its main window, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* grid = new QGridLayout;
    for (int i = 0; i < static_cast<int>(EditableParams.size()); ++i) {
        auto* caption = new QLabel(Translated(Designs[i].caption), this);
        auto* name = new QLabel(QString(EditableParams[i].name) + " =", this);
        name->setFont(FormFont(true));
        fields_[i] = new QLineEdit(this);
        fields_[i]->setObjectName(QString("e") + EditableParams[i].name);
        fields_[i]->setMinimumWidth(110);
        units_[i] = new QLabel(Translated(Designs[i].unit), this);
        units_[i]->setMinimumWidth(40);
        grid->addWidget(caption, i, 0);
        grid->addWidget(name, i, 1, Qt::AlignRight);
        grid->addWidget(fields_[i], i, 2);
        grid->addWidget(units_[i], i, 3);
    }

    applyButton =
        new QPushButton(QCoreApplication::translate("ModelParamsWindow", "Применить"), this);
    applyButton->setObjectName("applyButton");
    applyButton->setDefault(true); // Enter in a field applies
    defaultsButton =
        new QPushButton(QCoreApplication::translate("ModelParamsWindow", "По умолчанию"), this);
    defaultsButton->setObjectName("defaultsButton");
    // A dialog's buttons are auto-default unless told otherwise, and a focused one would then take
    // Enter from the apply button.
    defaultsButton->setAutoDefault(false);
    languageSelector = new QComboBox(this);
    languageSelector->setObjectName("languageSelector");
    languageSelector->addItems({QCoreApplication::translate("ModelParamsWindow", "Русский"),
                                QCoreApplication::translate("ModelParamsWindow", "Английский")});
    // Index 0 is Russian and 1 English, in the order the items were added; the handler below
    // decodes the index the same way.
    languageSelector->setCurrentIndex(UsedLanguage() == Language::English ? 1 : 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(
        QCoreApplication::translate("ModelParamsWindow", "Язык (после перезапуска):"), this));
    buttons->addWidget(languageSelector);
    buttons->addStretch();
    buttons->addWidget(defaultsButton);
    buttons->addWidget(applyButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The dialog keeps to its layout's size hint, so it grows with longer translated captions and
    // cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(applyButton, &QPushButton::clicked, this, [this] { RunHandler(prompts_, [this] { ApplyClicked(); }); });
    // activated comes only from the user's choice, so setting the index in code does not choose a
    // language.
    connect(languageSelector, &QComboBox::activated, this,
            [](int index) { ChooseLanguage(index == 1 ? Language::English : Language::Russian); });
    connect(defaultsButton, &QPushButton::clicked, this,
            [this] { RunHandler(prompts_, [this] { DefaultsClicked(); }); });
}

QString ModelParamsWindow::Name(size_t i)
{
    return Translated(Designs[i].caption) + " " + EditableParams[i].name;
}

// Replaces whatever is typed in the fields, including edits not yet applied.
void ModelParamsWindow::ShowValues(const ModelParams& inForce, LoadKind load)
{
    inForce_ = inForce;
    Fill(inForce);
    ShowLoadKind(load);
}

// Changes the unit's label alone: the number in the field is not converted. Mb and Mk are moments,
// the other kinds forces.
void ModelParamsWindow::ShowLoadKind(LoadKind load)
{
    const bool moment = load == LoadKind::Mb || load == LoadKind::Mk;
    units_[AmplitudeRow]->setText(moment ? QCoreApplication::translate("ModelParamsWindow", "Н·м")
                                         : QCoreApplication::translate("ModelParamsWindow", "Н"));
}

// Leaves inForce_ as it is, so the filled values count only once they are applied.
void ModelParamsWindow::Fill(const ModelParams& params)
{
    for (size_t i = 0; i < EditableParams.size(); ++i)
        fields_[i]->setText(Text(params.*EditableParams[i].member));
}

void ModelParamsWindow::ApplyClicked()
{
    // Starting from the values in force keeps the members of ModelParams that have no field here.
    ModelParams next = inForce_;
    QString errors;
    for (size_t i = 0; i < EditableParams.size(); ++i) {
        const EditableParam& param = EditableParams[i];
        const QString text = fields_[i]->text();
        QString why;
        try {
            const double value = TypedNumber(text);
            CheckParamValue(param, value);
            next.*param.member = value;
            // An accepted value skips the error handling below, which is reached only from the
            // catch blocks.
            continue;
        } catch (const ModelParamError&) { // a finite number, not above 0
            why = QCoreApplication::translate("ModelParamsWindow", "%1: %2 — нужно число больше 0.")
                      .arg(Name(i), InQuotes(text));
        } catch (const ConversionError& error) {
            why = NotANumberText(Name(i), text, error);
        }
        errors += (errors.isEmpty() ? "" : "\n") + why;
        // Only the refused field goes back to its value in force; accepted ones keep their typed
        // text, so pressing the button again applies them.
        fields_[i]->setText(Text(inForce_.*param.member));
    }
    // All or nothing: with one bad field of six, the five good values are not applied either, and
    // the message has one line for each refused field.
    if (!errors.isEmpty())
        throw std::invalid_argument(errors.toStdString());
    inForce_ = next;
    apply_(next);
}

// Takes effect at once, by the same path as typed values, and so discards unapplied edits in the
// fields.
void ModelParamsWindow::DefaultsClicked()
{
    Fill(ModelParams{});
    ApplyClicked();
}
