#pragma once

#include "gui/ResponseView.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

class FrequencyResponseWindow;
class MainWindow;
class ModelParamsWindow;
class QWidget;
class UserPrompts;
struct NaturalFrequency;

// The windows made at their first key in the main window, F6 (the frequency response) and F7
// (the model's parameters), and where they stand: those made, and those still to be made at a
// remembered place. They talk to the main window through its inputs and its handlers.
class LaterWindows : public QObject {
public:
    LaterWindows(UserPrompts& prompts, MainWindow& main);
    ~LaterWindows() override;

    // The windows' object names, the session's keys of their places.
    static constexpr std::array<const char*, 2> Names = {"FrequencyResponse", "ModelParams"};

    // F6: the response of the main window's structure over a range of frequencies; a click there
    // runs the main window at the chosen frequency.
    void ShowFrequencyResponse();
    FrequencyResponseWindow* FrequencyResponse() const { return response_.get(); }
    // F7: the model's parameters; applying them runs the main window with them.
    void ShowModelParams();
    ModelParamsWindow* ModelParams() const { return modelParams_.get(); }

    // Places by object name: of the windows made, and the remembered ones of those not made yet.
    // A window never placed has none; one given a place is made there.
    std::map<QString, QPoint> Positions() const;
    void SetPositions(const std::map<QString, QPoint>& positions);
    // F6's range and view, also before the window is made (then those it will be made with).
    ResponseView FrequencyResponseView() const;
    void SetFrequencyResponseView(const ResponseView& view);

private:
    std::vector<QWidget*> Made() const;
    // Moves a window just made to its remembered place, kept on the screens; false when it has
    // none.
    bool MoveToPosition(QWidget* window) const;
    void PlaceFrequencyResponse();
    void ShowSweptModeShape(const NaturalFrequency& f, int index);

    UserPrompts& prompts_;
    MainWindow& main_;
    std::unique_ptr<FrequencyResponseWindow> response_;
    std::unique_ptr<ModelParamsWindow> modelParams_;
    ResponseView responseView_;           // for F6 until it is made
    std::map<QString, QPoint> positions_; // by object name
};
