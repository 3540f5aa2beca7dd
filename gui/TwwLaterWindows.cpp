#include "gui/FrequencyResponseWindow.h"
#include "gui/ModelParamsWindow.h"
#include "gui/Tww.h"

std::map<QString, QPoint> Tww::LaterWindowPositions() const
{
    std::map<QString, QPoint> positions = laterPositions_;
    for (const QWidget* window : {static_cast<const QWidget*>(response_.get()),
                                  static_cast<const QWidget*>(modelParams_.get())})
        if (window)
            positions[window->objectName()] = window->pos();
    return positions;
}

void Tww::SetLaterWindowPositions(const std::map<QString, QPoint>& positions)
{
    laterPositions_ = positions;
    for (QWidget* window : {static_cast<QWidget*>(response_.get()),
                            static_cast<QWidget*>(modelParams_.get())})
        if (window)
            MoveToLaterPosition(window);
}

bool Tww::MoveToLaterPosition(QWidget* window) const
{
    const auto found = laterPositions_.find(window->objectName());
    if (found == laterPositions_.end())
        return false;
    window->move(found->second);
    return true;
}
