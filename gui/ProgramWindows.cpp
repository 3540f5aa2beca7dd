/*
 * Builds the windows one after another, handing each the references it needs to those made before
 * it.
 */
#include "gui/ProgramWindows.h"

#include <utility>

ProgramWindows CreateProgramWindows(std::unique_ptr<UserPrompts> prompts)
{
    ProgramWindows windows;
    windows.prompts = std::move(prompts);
    // Stays valid after the return, as moving a unique_ptr leaves the object it points to in
    // place.
    UserPrompts& shared = *windows.prompts;
    windows.main = std::make_unique<MainWindow>(shared);
    MainWindow* main = windows.main.get();
    shared.SetOwner(main);
    windows.listing = std::make_unique<ListingWindow>(shared, main);
    windows.hinge = std::make_unique<HingeDialog>(main);
    windows.compliances = std::make_unique<LinkCompliancesDialog>(main);
    main->ConnectDialogs(*windows.listing, *windows.hinge, *windows.compliances);
    windows.later = std::make_unique<LaterWindows>(shared, *main);
    return windows;
}
