#include "gui/ProgramWindows.h"

#include "gui/RadioGroup.h"

ProgramWindows CreateProgramWindows()
{
    ProgramWindows windows;
    windows.ww = std::make_unique<Tww>();
    Tww* ww = windows.ww.get();
    windows.SSS = std::make_unique<TSSS>(ww);
    windows.Daten = std::make_unique<TDaten>(ww);
    windows.Knoten = std::make_unique<TKnoten>(ww, [ww] { return ww->VAB->ItemIndex(); });
    windows.EEE = std::make_unique<TEEE>(ww);
    ww->ConnectWindows(windows.SSS.get(), windows.Knoten.get(), windows.EEE.get());
    return windows;
}
