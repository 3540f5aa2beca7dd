#pragma once

#include "gui/TDaten.h"
#include "gui/TEEE.h"
#include "gui/TKnoten.h"
#include "gui/Tww.h"
#include "gui/TSSS.h"
#include "gui/UserPrompts.h"

#include <memory>

// The program's five windows, each a window of its own, and the prompts they share (declared
// first: it outlives them). The others are the main window's children, so that they stay in
// front of it, and are destroyed before it.
struct ProgramWindows {
    std::unique_ptr<UserPrompts> prompts;
    std::unique_ptr<Tww> ww;
    std::unique_ptr<TSSS> SSS;
    std::unique_ptr<TDaten> Daten;
    std::unique_ptr<TKnoten> Knoten;
    std::unique_ptr<TEEE> EEE;
};

// Creates the windows hidden, the main window first (it lays itself out before the others
// exist), then the listing and the three parameter windows, and connects them. The windows show
// errors and ask for save paths through prompts.
ProgramWindows CreateProgramWindows(
    std::unique_ptr<UserPrompts> prompts = std::make_unique<DialogPrompts>());
