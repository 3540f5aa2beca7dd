#pragma once

#include "display/Schematic.h"
#include "display/StructurePicture.h"
#include "gui/HarmonicAnimation.h"
#include "gui/MainWindowForm.h"
#include "model/ModeShape.h"
#include "model/NaturalFrequency.h"
#include "model/ResultTable.h"
#include "model/RunSettings.h"
#include "model/VariantRuns.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class Canvas;
struct UserStructure;
class HingeDialog;
class LinkCompliancesDialog;
class ListingWindow;
class StructureJointsDialog;
class QKeyEvent;
class UserPrompts;

// What the session keeps of the structure files: the one shown (empty: one of the seven), the
// files opened, the latest first, and how the picture shows a file's structure.
struct StructureFileSession {
    static constexpr int MaxFiles = 4;
    QString path;
    QStringList files;
    ViewAngle view;
    int deflectionPixels = DefaultDeflectionPixels;
};

// The main window "KSW_T без сопротивлений": the picture of the chosen structure with its
// response, the frequency, the three selectors and the "Start" button. It owns the user's inputs:
// its controls and the hinge and compliance dialogs edit them, and every run copies them when it
// starts, rebuilds the whole model, solves it and redraws the picture. The picture grows with
// the window.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // prompts: where errors and save paths go.
    explicit MainWindow(UserPrompts& prompts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The windows created after this one, its children: F4 fills the listing, F5 shows a dialog.
    void ConnectDialogs(ListingWindow& listing, HingeDialog& hinge,
                        LinkCompliancesDialog& compliances);

    // The inputs as the controls and dialogs hold them; a text field that does not hold a
    // number leaves the last number it held.
    const RunSettings& Inputs() const { return inputs_; }
    // Sets every control and dialog to inputs, without a run.
    void SetInputs(const RunSettings& inputs);
    // The inputs as a run or a sweep takes them: the compliances of the structure's links read
    // from their fields, a malformed one named in the error thrown (so a malformed field of a
    // link the structure does not have cannot stop it). A run reads its frequency alike.
    RunSettings CheckedInputs() const;

    // The handlers; each may throw the error that abandons it (the controls' events report it).
    // "Start": runs the inputs and draws the response.
    void Compute();
    // A new structure: the dialogs of the previous one close, then a run.
    void ComputeNewStructure();
    // A run at w, the field showing it to the digits of step that fit.
    void ComputeAt(double w, double step);
    // F7's parameters applied: a run with them.
    void ApplyModelParams(const ModelParams& params);
    // The structure, the load and the refinement of swept set in the controls; true when the
    // other inputs are still those of swept, so that a run gives swept's results.
    bool SelectSwept(const RunSettings& swept);
    // Mode `index` (from 1) of the natural frequency f of the structure of settings, normalised,
    // from a run just beside it; F4 lists the same table. The next run shows a response again.
    void ShowModeShape(const RunSettings& settings, const NaturalFrequency& f, int index);
    // Ctrl+S: the picture as PNG, SVG or PDF, where the user chooses.
    void SavePicture();

    // Ctrl+O and "Конструкция…": the file the user chooses is opened.
    void OpenStructure();
    // The structure of the file at path becomes the current one, first among the files listed,
    // and is run. A file that cannot be read throws the error naming its line, column or key;
    // the current structure stays.
    void OpenStructureFile(const QString& path);
    // Ctrl+R: the current file read again from the disk and run.
    void ReloadStructure();
    // The file structure's picture turned; a plane one stays in its plane.
    void TurnView(double dAzimuth, double dElevation);
    // F8 and "Анимация": the deflected shape of the results shown moves harmonically, or stops.
    void ToggleAnimation();
    bool Animating() const { return animation_.Running(); }
    // The structure file's part of the session; setting it opens no file.
    StructureFileSession FileSession() const;
    void SetFileSession(const StructureFileSession& session);
    // F5 of a file's structure, once it has been shown; nullptr before.
    StructureJointsDialog* FileJointsDialog() const { return fileJoints_; }
    // The structure the picture shows when a file's is current (with F7's values), else null.
    const std::shared_ptr<const UserStructure>& FileStructure() const { return inputs_.structure; }

    // What the last run left.
    const ResultTable& Results() const { return results_; }
    double RunFrequency() const { return runFrequency_; } // rad/s, read at the last run's start
    const std::optional<ModeShape>& ShownModeShape() const { return modeShape_; }
    // Where the last schematic placed the rods.
    const SchematicGeometry& Geometry() const { return geometry_; }

    // Drawing on a canvas: the picture's in the program, a recording one in tests.
    SchematicInput PictureInput() const;
    void DrawResponse(Canvas& canvas);

signals:
    // F6 and F7 pressed: the owner of those windows shows them.
    void FrequencyResponseAsked();
    void ModelParamsAsked();
    // The load selector changed the kind of load.
    void LoadKindChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectEvents();
    bool KeyDown(const QKeyEvent& key); // true when the key was used
    void FocusStartButton();
    // Reads the inputs, runs them and draws the response, wherever the focus is.
    void Run();
    void StepFrequency(double step, bool clampAtZero);
    // The structure's controls: the F5 hint, the compliance groups and the rod selector.
    void FollowStructure(Variant variant);
    void ReadCompliances();
    RunResult RunRunning();
    // A fresh black picture with the schematic of the selected structure, no curves.
    void DrawBareSchematic();
    void DrawResults();
    void ShowListing();
    bool ShowJointDialog();
    // The structure files' controls and the file's structure with F7's values.
    void FollowStructureFile();
    void ApplyFileOverrides();
    void ShowStructureFile(std::shared_ptr<const UserStructure> file, const QString& path);
    void ShowOneOfTheSeven();
    ResultTable RunFileStructure();
    StructurePictureInput FilePictureInput() const;
    void Redraw();
    void StopAnimation();
    bool TurnKey(const QKeyEvent& key);
    bool ShowFileJointsDialog();
    void SaveStructureFile();

    UserPrompts& prompts_;
    RunSettings inputs_;

    MainWindowForm ui_; // the controls, laid out

    ListingWindow* listing_ = nullptr;
    HingeDialog* hinge_ = nullptr;
    LinkCompliancesDialog* compliances_ = nullptr;

    RunSettings running_; // the copy the current run reads
    // Kept from run to run: its solver's arrays are then allocated once, not at every run.
    VariantRuns runs_{running_.params, running_.joints};
    ResultTable results_;
    double runFrequency_ = 0.0;
    SchematicGeometry geometry_;
    std::optional<ModeShape> modeShape_; // set while results_ holds a normalised mode shape
    bool showsResults_ = false; // the picture shows results_ rather than the bare schematic
    bool movingFocus_ = false;  // Compute moves the focus itself and redraws once

    std::shared_ptr<const UserStructure> file_; // as read, before F7's values
    StructureFileSession files_;
    HarmonicAnimation animation_;
    StructureJointsDialog* fileJoints_ = nullptr; // F5 of a file's structure, made at its first

};
