#pragma once

#include "gui/HingeDialog.h"
#include "gui/LaterWindows.h"
#include "gui/LinkCompliancesDialog.h"
#include "gui/ListingWindow.h"
#include "gui/MainWindow.h"
#include "gui/UserPrompts.h"

#include <memory>

// The program's windows, each a window of its own, and the prompts they share (declared first:
// it outlives them). The others are the main window's children, so that they stay in front of
// it, and are destroyed before it; F6 and F7 first, with their owner.
struct ProgramWindows {
    std::unique_ptr<UserPrompts> prompts;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<ListingWindow> listing;
    std::unique_ptr<HingeDialog> hinge;
    std::unique_ptr<LinkCompliancesDialog> compliances;
    std::unique_ptr<LaterWindows> later;
};

// Creates the windows hidden, the main window first (it lays itself out before the others
// exist), then the listing and the two parameter dialogs, and connects them. The windows show
// errors and ask for save paths through prompts.
ProgramWindows CreateProgramWindows(
    std::unique_ptr<UserPrompts> prompts = std::make_unique<DialogPrompts>());
