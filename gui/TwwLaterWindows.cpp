/*
 * Remembers by object name where the windows made on demand stand, so a place can be set or read
 * whether or not the window exists yet.
 */
#include "gui/FrequencyResponseWindow.h"
#include "gui/ModelParamsWindow.h"
#include "gui/Tww.h"
#include "gui/WindowPlacement.h"

std::vector<QWidget*> Tww::LaterWindowsMade() const
{
    std::vector<QWidget*> made;
    if (response_)
        made.push_back(response_.get());
    if (modelParams_)
        made.push_back(modelParams_.get());
    return made;
}

std::map<QString, QPoint> Tww::LaterWindowPositions() const
{
    std::map<QString, QPoint> positions = laterPositions_;
    // A made window's current position replaces its remembered one; for the others the remembered
    // entry stays.
    for (const QWidget* window : LaterWindowsMade())
        positions[window->objectName()] = window->pos();
    return positions;
}

void Tww::SetLaterWindowPositions(const std::map<QString, QPoint>& positions)
{
    laterPositions_ = positions;
    for (QWidget* window : LaterWindowsMade())
        MoveToLaterPosition(window);
}

bool Tww::MoveToLaterPosition(QWidget* window) const
{
    const auto found = laterPositions_.find(window->objectName());
    // False leaves the window where it is and lets the caller choose a place.
    if (found == laterPositions_.end())
        return false;
    window->move(OnAvailableScreen(*window, found->second));
    return true;
}
