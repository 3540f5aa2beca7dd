#pragma once

#include "gui/EditField.h"
#include "gui/ProgramWindows.h"
#include "gui/RadioGroup.h"
#include "display/ResponsePlot.h"
#include "gui/ImageView.h"
#include "RecordingPrompts.h"

#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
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
    Tww& ww = *windows.ww;
    TSSS& SSS = *windows.SSS;
    TKnoten& Knoten = *windows.Knoten;
    TEEE& EEE = *windows.EEE;
    QStringList& errors = prompts.errors;

    // shown false: the windows as created, before the start shows the main one.
    explicit RunningProgram(bool shown = true)
    {
        if (!shown)
            return;
        ww.show();
        ww.activateWindow();
    }

    // A mouse click on item index of a radio group, on its round indicator.
    static void Click(RadioGroup* group, int index)
    {
        QRadioButton* item = group->Item(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(7, item->height() / 2));
    }

    void ClickStart() { QTest::mouseClick(ww.bS, Qt::LeftButton); }

    // The focus in the frequency field holding text, then a key pressed there.
    void KeyInEw(const QString& text, int key, Qt::KeyboardModifiers modifiers = {})
    {
        ww.Ew->setFocus();
        ww.Ew->setText(text);
        QTest::keyClick(ww.Ew, static_cast<Qt::Key>(key), modifiers);
    }

    // Element records in the result table.
    int DataRows() const { return ww.Res.Rows(); }

    // Whether a curve colour shows on the rods' band of the picture, where the schematic uses
    // none (the maximum lines stand to the right of it).
    bool PictureShowsCurves()
    {
        const QImage& picture = ww.Im->Picture();
        const int yA = ww.Geometry.yA;
        for (int y = yA - 61; y <= yA + 61; ++y)
            for (int x = 140; x < 600; ++x)
                for (TColor c : CurveColor)
                    if (picture.pixel(x, y) == qRgb(RedOf(c), GreenOf(c), BlueOf(c)))
                        return true;
        return false;
    }
};

// Starts a fresh program for one test function (from a test's init); false when its main window
// never became active.
inline bool StartProgram(std::unique_ptr<RunningProgram>& program)
{
    program = std::make_unique<RunningProgram>();
    return QTest::qWaitForWindowActive(&program->ww);
}

inline QLocale CommaLocale() { return QLocale(QLocale::Russian, QLocale::Russia); }
