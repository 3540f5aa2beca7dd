#pragma once

#include "gui/DialogJointInputs.h"
#include "gui/ResponseView.h"
#include "model/FrequencyResponse.h"
#include "model/ModeShape.h"
#include "model/ModelParams.h"
#include "model/VariantRuns.h"
#include "model/ResultTable.h"
#include "display/Schematic.h"

#include <QWidget>

#include <QPoint>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>
#include <optional>

class Canvas;
class EditField;
class FrequencyResponseWindow;
class ImageView;
class ModelParamsWindow;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class RadioGroup;
class TEEE;
class TKnoten;
class TSSS;
class UserPrompts;

// The main window "KSW_T без сопротивлений": the picture of the chosen structure with its
// response, the frequency, the three selectors and the "Start" button. Every run rebuilds the
// whole model from the controls and the parameter windows, solves it and redraws the picture.
class Tww : public QWidget {
public:
    // prompts: where errors and save paths go, here and in the windows this one creates.
    explicit Tww(UserPrompts& prompts, QWidget* parent = nullptr);
    ~Tww() override;

    // Controls, in declaration order (also their tab order).
    QFrame* Pa;       // the picture panel
    QPushButton* bS;  // "Start"
    ImageView* Im;    // the picture
    QLabel* L1;       // the F4 hint
    EditField* Ew;    // the frequency
    QLabel* L2;       // "Частота"
    RadioGroup* VAB;  // the structure: A, B, AB, A+B, a1b, a2b, a3b
    QLabel* L5;       // the frequency-step hint
    RadioGroup* QM;   // the kind of load: Qn(t), Mb(t), Mk(t), Qk(t)
    QLabel* L9;       // the F5 hint, for the variants with joint parameters
    RadioGroup* gb1_2; // the rods whose curves are drawn in a2b and a3b: a, b, a+b
    QLabel* L6;       // the F6 hint
    QLabel* L10;      // "Дробление сегментов"
    QSpinBox* Ek;     // the refinement k: every segment cut into k equal ones
    QLabel* L7;       // the F7 hint

    ModelParams Model;          // of the next run; F7 edits the section, material and load, Ek k
    double w = 0.0;             // circular frequency of the last run, rad/s
    SchematicGeometry Geometry; // xA0, xA1, xB0, yA as the last schematic placed the rods
    ResultTable Res;            // results of the last completed run

    // The windows created after this one; the handlers reach them through these.
    void ConnectWindows(TSSS* listing, TKnoten* hinge, TEEE* compliances);

    // Event handlers. Each may throw the error that abandons it; the controls' events run them
    // through RunHandler, which reports the error.
    void FormShow();
    void bSClick();
    void VABClick();
    void QMClick();
    void gb1_2Click();
    void EkChange();
    void eTKeyDown(const QKeyEvent& key);
    bool FormKeyDown(const QKeyEvent& key); // true when the key was used
    void StepFrequencyDown(QLineEdit* field);
    void StepFrequencyUp(QLineEdit* field);

    // F6: the response of the current structure over a range of frequencies; a click there
    // runs this window at the chosen frequency.
    void ShowFrequencyResponse();
    FrequencyResponseWindow* FrequencyResponse() const { return response_.get(); }
    // The object names of the windows made at their first key (F6, F7), and where they stand:
    // those made, and those still to be made at a remembered place. A window never placed has
    // none; one given a place is made there.
    static constexpr std::array<const char*, 2> LaterWindows = {"FrequencyResponse", "ModelParams"};
    std::map<QString, QPoint> LaterWindowPositions() const;
    void SetLaterWindowPositions(const std::map<QString, QPoint>& positions);
    // F6's range and view, also before the window is made (then those it will be made with).
    ResponseView FrequencyResponseView() const;
    void SetFrequencyResponseView(const ResponseView& view);
    // F7: the model's parameters; applying them runs this window with them.
    void ShowModelParams();
    ModelParamsWindow* ModelParamsDialog() const { return modelParams_.get(); }
    // A resonance chosen in F6: the shape of its mode, from a run just beside it, normalised;
    // F4 lists the same table. The next run shows a response to the load again.
    // Shows mode `index` (from 1) of the natural frequency f of the structure of settings.
    void ShowModeShape(const RunSettings& settings, const NaturalFrequency& f, int index);
    const std::optional<ModeShape>& ShownModeShape() const { return modeShape_; }
    // Ctrl+S: the picture as PNG, SVG or PDF, where the user chooses.
    void SavePicture();

    // Drawing on a canvas: the picture's in the program, a recording one in tests.
    SchematicInput PictureInput() const;
    void DrawSchematicA3B(Canvas& canvas);
    void DrawResponse(Canvas& canvas);

protected:
    void showEvent(QShowEvent* event) override;

private:
    UserPrompts& prompts_;
    void CreateControls();
    void ConnectEvents();
    void FormCreate();
    void FocusStartButton();
    // Reads the frequency, the selectors and the refinement, runs the selected structure and
    // redraws the picture; as a mode shape, normalised.
    void Compute();
    // Runs the structure at w; a floating-point failure becomes a message naming both.
    RunResult RunStructure(int variant);
    // The controls that follow the structure: the compliance groups and the rod selector.
    void FollowStructure(int variant);
    void StepFrequency(QLineEdit* field, double step, bool clampAtZero);
    // Hides the parameter windows of the previous structure and shows the F5 hint for this one.
    void ShowStructureControls();
    void PlaceFrequencyResponse();
    bool SelectSweptInputs(const RunSettings& inputs);
    void ShowSweptModeShape(const NaturalFrequency& f, int index);

    TSSS* SSS = nullptr;
    TKnoten* Knoten = nullptr;
    TEEE* EEE = nullptr;
    DialogJointInputs jointInputs_;
    // Kept from run to run: its solver's arrays are then allocated once, not at every run.
    VariantRuns runs_{Model, jointInputs_};
    std::optional<ModeShape> modeShape_; // set while Res holds a normalised mode shape
    bool movingFocus_ = false; // bSClick moves the focus itself and redraws once
    std::unique_ptr<FrequencyResponseWindow> response_; // made at the first F6
    ResponseView responseView_;                         // for F6 until it is made
    std::map<QString, QPoint> laterPositions_;          // by object name, for F6 and F7
    std::vector<QWidget*> LaterWindowsMade() const; // F6 and F7, those made so far
    // Moves a window just made to its remembered place, kept on the screens; false when it has
    // none.
    bool MoveToLaterPosition(QWidget* window) const;
    std::unique_ptr<ModelParamsWindow> modelParams_;    // made at the first F7
};
