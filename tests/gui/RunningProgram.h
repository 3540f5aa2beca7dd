#pragma once

#include "gui/EditField.h"
#include "gui/ProgramWindows.h"
#include "gui/RadioGroup.h"
#include "display/ResponsePlot.h"
#include "gui/ImageView.h"
#include "RecordingPrompts.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <memory>

// The default locale for the lifetime of the object, then the one before.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

// The program's windows as a user starts them, the main window shown and active, with every
// error recorded in errors instead of opening a message box. Numbers are read and written with
// a full stop, whatever the machine's locale, unless a test sets another locale.
struct RunningProgram {
    LocaleScope locale{QLocale::c()};
    ProgramWindows windows = CreateProgramWindows(std::make_unique<RecordingPrompts>());
    RecordingPrompts& prompts = static_cast<RecordingPrompts&>(*windows.prompts);
    MainWindow& main = *windows.main;
    ListingWindow& listing = *windows.listing;
    HingeDialog& hinge = *windows.hinge;
    LinkCompliancesDialog& compliances = *windows.compliances;
    LaterWindows& later = *windows.later;
    QStringList& errors = prompts.errors;

    // The main window's controls, found by their names as a user finds them by their captions.
    template <typename Control> Control* Find(const char* name)
    {
        Control* control = main.findChild<Control*>(QString::fromLatin1(name));
        if (!control)
            qFatal("The main window has no control \"%s\"", name);
        return control;
    }
    QFrame* picturePanel = Find<QFrame>("picturePanel");
    QPushButton* startButton = Find<QPushButton>("startButton");
    ImageView* picture = Find<ImageView>("picture");
    QLabel* listingHint = Find<QLabel>("listingHint");
    EditField* frequencyField = Find<EditField>("frequencyField");
    QLabel* frequencyLabel = Find<QLabel>("frequencyLabel");
    RadioGroup* variantSelector = Find<RadioGroup>("variantSelector");
    QLabel* frequencyStepHint = Find<QLabel>("frequencyStepHint");
    RadioGroup* loadSelector = Find<RadioGroup>("loadSelector");
    QLabel* jointsHint = Find<QLabel>("jointsHint");
    RadioGroup* rodSelector = Find<RadioGroup>("rodSelector");
    QLabel* responseHint = Find<QLabel>("responseHint");
    QLabel* refinementLabel = Find<QLabel>("refinementLabel");
    QSpinBox* refinementField = Find<QSpinBox>("refinementField");
    QLabel* modelParamsHint = Find<QLabel>("modelParamsHint");

    // shown false: the windows as created, before the start shows the main one.
    explicit RunningProgram(bool shown = true)
    {
        if (!shown)
            return;
        main.show();
        main.activateWindow();
    }

    // A mouse click on item index of a radio group, on its round indicator.
    static void Click(RadioGroup* group, int index)
    {
        QRadioButton* item = group->Item(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(7, item->height() / 2));
    }
    static void Click(RadioGroup* group, Variant variant) { Click(group, IndexOf(variant)); }

    void ClickStart() { QTest::mouseClick(startButton, Qt::LeftButton); }

    // The focus in the frequency field holding text, then a key pressed there.
    void KeyInEw(const QString& text, int key, Qt::KeyboardModifiers modifiers = {})
    {
        frequencyField->setFocus();
        frequencyField->setText(text);
        QTest::keyClick(frequencyField, static_cast<Qt::Key>(key), modifiers);
    }

    // The model parameters as F7 applies them, without the run that follows there.
    void SetModel(const ModelParams& params)
    {
        RunSettings inputs = main.Inputs();
        inputs.params = params;
        main.SetInputs(inputs);
    }

    // A control's place in the main window's client area.
    QRect InWindow(const QWidget* control) const
    {
        return QRect(control->mapTo(&main, QPoint(0, 0)), control->size());
    }

    // Element records in the result table.
    int DataRows() const { return main.Results().Rows(); }

    // Whether a curve colour shows on the rods' band of the picture, where the schematic uses
    // none (the maximum lines stand to the right of it).
    bool PictureShowsCurves()
    {
        const QImage& image = picture->Picture();
        const int yA = main.Geometry().yA;
        for (int y = yA - 61; y <= yA + 61; ++y)
            for (int x = 140; x < 600; ++x)
                for (TColor c : CurveColor)
                    if (image.pixel(x, y) == qRgb(RedOf(c), GreenOf(c), BlueOf(c)))
                        return true;
        return false;
    }

    // Runs of "a3b" a user steps through with Ctrl+Plus and Ctrl+Minus, each drawn on the picture
    // that the last one left.
    void StepThroughA3B()
    {
        Click(variantSelector, Variant::A3B);
        KeyInEw("120", Qt::Key_Return);
        for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Plus})
            QTest::keyClick(&main, key, Qt::ControlModifier);
    }

    // The picture as the window shows it on the screen, without painting it anew.
    QImage ShownPicture()
    {
        const QPoint at = picture->mapTo(&main, QPoint());
        return QGuiApplication::primaryScreen()
            ->grabWindow(main.winId(), at.x(), at.y(), picture->width(), picture->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The response shown drawn once more, on a picture of its own of the same size.
    QImage FreshResponsePicture()
    {
        ImageView fresh;
        fresh.resize(picture->size());
        fresh.Draw([this](Canvas& canvas) { main.DrawResponse(canvas); });
        return fresh.Picture();
    }
};

// Starts a fresh program for one test function (from a test's init); false when its main window
// never became active.
inline bool StartProgram(std::unique_ptr<RunningProgram>& program)
{
    program = std::make_unique<RunningProgram>();
    return QTest::qWaitForWindowActive(&program->main);
}

inline QLocale CommaLocale() { return QLocale(QLocale::Russian, QLocale::Russia); }
