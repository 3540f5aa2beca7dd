#pragma once

class EditField;
class ImageView;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class RadioGroup;
class DeflectionControls;
class StructureChooser;

// The main window's controls, made and laid out in it: the picture takes what the window gives,
// the strip below it keeps its places from the window's edges. The window keeps this form
// private; other classes see the controls only through the window.
struct MainWindowForm {
    explicit MainWindowForm(QWidget* window);

    // The two groups of the strip: the hints at its left, the inputs at its right.
    QWidget* hints;
    QWidget* entries;
    // Controls, in declaration order (also their tab order).
    QFrame* picturePanel;
    QPushButton* startButton;
    ImageView* picture;
    QLabel* listingHint;
    EditField* frequencyField;
    QLabel* frequencyLabel;
    RadioGroup* variantSelector;
    StructureChooser* structureChooser;     // under the selector: the structure files
    DeflectionControls* deflectionControls; // a file structure's deflected shape
    QLabel* frequencyStepHint;
    RadioGroup* loadSelector;
    QLabel* jointsHint;      // the F5 hint, for the structures with a hinge or links
    RadioGroup* rodSelector; // whose curves are drawn where the rods lie side by side
    QLabel* responseHint;
    QLabel* refinementLabel;
    QSpinBox* refinementField;
    QLabel* modelParamsHint;

private:
    void LayOut(QWidget* window);
};
