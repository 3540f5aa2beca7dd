/*
 * Builds the main window and its four children around one shared prompts object and returns them
 * in one owning struct.
 */
#include "gui/ProgramWindows.h"

#include "gui/RadioGroup.h"

#include <utility>

ProgramWindows CreateProgramWindows(std::unique_ptr<UserPrompts> prompts)
{
    ProgramWindows windows;
    windows.prompts = std::move(prompts);
    // Moving a unique_ptr leaves its object in place, so this reference and ww stay valid after
    // windows is returned.
    UserPrompts& shared = *windows.prompts;
    windows.ww = std::make_unique<Tww>(shared);
    Tww* ww = windows.ww.get();
    shared.SetOwner(ww);
    windows.SSS = std::make_unique<TSSS>(shared, ww);
    windows.Daten = std::make_unique<TDaten>(ww);
    // The lambda reads the selected item at each call, not the one selected now.
    windows.Knoten = std::make_unique<TKnoten>(shared, ww, [ww] { return ww->VAB->ItemIndex(); });
    windows.EEE = std::make_unique<TEEE>(ww);
    ww->ConnectWindows(windows.SSS.get(), windows.Knoten.get(), windows.EEE.get());
    return windows;
}
