// The main window with a structure file's structure: opening and reloading the file, the files
// listed under the selector, its runs, its picture turned, and the deflected shape animated.
#include "gui/MainWindow.h"

#include "display/FileSave.h"
#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"
#include "gui/DeflectionControls.h"
#include "gui/ErrorInWindowLanguage.h"
#include "gui/HingeDialog.h"
#include "gui/ImageView.h"
#include "gui/InQuotes.h"
#include "gui/LinkCompliancesDialog.h"
#include "gui/RadioGroup.h"
#include "gui/SolverFailureText.h"
#include "gui/StructureChooser.h"
#include "gui/StructureJointsDialog.h"
#include "gui/UserPrompts.h"
#include "gui/WindowLanguage.h"
#include "model/StructureFileReader.h"
#include "model/StructureFileEdit.h"
#include "model/StructureOverrides.h"
#include "model/StructureRuns.h"
#include "solver/FloatingPointError.h"

#include <QFile>
#include <QKeyEvent>

#include <stdexcept>

namespace {

constexpr double TurnStep = 5; // degrees per key press

} // namespace

void MainWindow::OpenStructure()
{
    const QString path = prompts_.ChooseOpenPath(this, tr("Открыть конструкцию"),
                                                 tr("Файлы конструкций (*.json);;Все файлы (*)"));
    if (!path.isEmpty())
        OpenStructureFile(path);
}

void MainWindow::OpenStructureFile(const QString& path)
{
    std::shared_ptr<const UserStructure> file;
    try {
        file = std::make_shared<const UserStructure>(ReadStructureFile(path.toStdString()));
    } catch (const StructureFileError& error) {
        throw std::runtime_error(
            tr("Конструкция не открыта, показана прежняя:\n%1")
                .arg(ErrorInWindowLanguage(error))
                .toStdString());
    }
    ShowStructureFile(std::move(file), path);
}

void MainWindow::ReloadStructure()
{
    if (files_.path.isEmpty())
        throw std::runtime_error(
            tr("Ctrl+R читает заново открытый файл конструкции, а показана конструкция %1")
                .arg(InQuotes(QString::fromLatin1(DescriptionOf(inputs_.variant).name)))
                .toStdString());
    OpenStructureFile(files_.path);
}

void MainWindow::ShowStructureFile(std::shared_ptr<const UserStructure> file, const QString& path)
{
    StopAnimation();
    hinge_->hide();
    compliances_->hide();
    if (fileJoints_)
        fileJoints_->hide();
    file_ = std::move(file);
    files_.path = path;
    files_.files.removeAll(path);
    files_.files.prepend(path);
    while (files_.files.size() > StructureFileSession::MaxFiles)
        files_.files.removeLast();
    ApplyFileOverrides();
    results_ = ResultTable{};
    modeShape_.reset();
    ui_.variantSelector->ClearSelection();
    FollowStructure(inputs_.variant);
    DrawBareSchematic();
    Compute();
}

// A failed run of one of the seven leaves the table of the run before; a file's table goes with
// its structure.
void MainWindow::ShowOneOfTheSeven()
{
    StopAnimation();
    if (fileJoints_)
        fileJoints_->hide();
    if (file_)
        results_ = ResultTable{};
    file_.reset();
    inputs_.structure.reset();
    files_.path.clear();
    FollowStructureFile();
}

// F7's values that differ from the program's defaults replace the file's, as the command line's
// options do.
void MainWindow::ApplyFileOverrides()
{
    if (file_)
        inputs_.structure = std::make_shared<const UserStructure>(
            WithOverrides(*file_, OverridesOf(inputs_.params, ModelParams{})));
}

void MainWindow::FollowStructureFile()
{
    ui_.structureChooser->SetFiles(files_.files, files_.files.indexOf(files_.path));
    ui_.deflectionControls->setVisible(inputs_.structure != nullptr);
    ui_.loadSelector->setEnabled(!inputs_.structure); // a file names its loads' kinds
}

ResultTable MainWindow::RunFileStructure()
{
    CheckRefinedSize(*running_.structure, running_.params.refine);
    StructureRuns runs(running_.structure, running_.params.refine);
    try {
        return runs.Run(running_.w).table;
    } catch (const FloatingPointError& error) {
        throw std::runtime_error(
            tr("Расчёт %1 при w = %2 рад/с не удался: %3.")
                .arg(InQuotes(QString::fromStdString(running_.structure->name)))
                .arg(QString::fromStdString(FormatGeneral(running_.w, DecimalSeparator())))
                .arg(SolverFailureText(error))
                .toStdString());
    }
}

StructurePictureInput MainWindow::FilePictureInput() const
{
    StructurePictureInput in;
    in.imageWidth = ui_.picture->width();
    in.imageHeight = ui_.picture->height();
    in.clientWidth = width();
    in.angle = files_.view;
    const bool shape = ui_.deflectionControls->ShowsShape() || animation_.Running();
    in.overlay = shape ? StructureOverlay::DeflectedShape : StructureOverlay::Curves;
    in.deflectionPixels = ui_.deflectionControls->Pixels();
    in.phase = animation_.Phase();
    in.modeShape = modeShape_;
    in.sep = DecimalSeparator();
    in.language = UsedLanguage();
    return in;
}

void MainWindow::Redraw()
{
    if (showsResults_)
        DrawResults();
    else
        DrawBareSchematic();
}

void MainWindow::TurnView(double dAzimuth, double dElevation)
{
    if (!inputs_.structure)
        return;
    files_.view = Turned(files_.view, dAzimuth, dElevation);
    if (animation_.Running())
        return; // its next step draws the turned view
    Redraw();
}

// Shift and an arrow turn a file structure's view; other keys are the window's.
bool MainWindow::TurnKey(const QKeyEvent& key)
{
    if (!inputs_.structure || key.modifiers() != Qt::ShiftModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Left:
        TurnView(-TurnStep, 0);
        return true;
    case Qt::Key_Right:
        TurnView(TurnStep, 0);
        return true;
    case Qt::Key_Up:
        TurnView(0, TurnStep);
        return true;
    case Qt::Key_Down:
        TurnView(0, -TurnStep);
        return true;
    default:
        return false;
    }
}

void MainWindow::ToggleAnimation()
{
    if (animation_.Running()) {
        StopAnimation();
        Redraw();
        return;
    }
    if (!inputs_.structure)
        throw std::runtime_error(tr("Анимация показывает прогиб конструкции из файла: откройте "
                                    "её (Ctrl+O)")
                                     .toStdString());
    if (!showsResults_ || results_.Empty())
        throw std::runtime_error(
            tr("Анимации нужен результат: нажмите Start или выберите тон в F6").toStdString());
    animation_.Start();
    ui_.deflectionControls->SetAnimating(true);
    DrawResults();
}

void MainWindow::StopAnimation()
{
    if (!animation_.Running())
        return;
    animation_.Stop();
    ui_.deflectionControls->SetAnimating(false);
}

// Hidden and shown again, as the listing: a second F5 shows the values of the structure now.
bool MainWindow::ShowFileJointsDialog()
{
    if (!StructureJointsDialog::Edits(*file_))
        return false;
    if (!fileJoints_) {
        fileJoints_ = new StructureJointsDialog(this);
        connect(fileJoints_, &StructureJointsDialog::Changed, this, [this] {
            StopAnimation();
            try { // a field that does not hold a number leaves the last number it held
                file_ = std::make_shared<const UserStructure>(fileJoints_->Edited());
                ApplyFileOverrides();
            } catch (const std::invalid_argument&) {
            }
        });
        connect(fileJoints_, &StructureJointsDialog::SaveAsked, this,
                [this] { RunHandler(prompts_, [this] { SaveStructureFile(); }); });
    }
    fileJoints_->hide();
    fileJoints_->SetStructure(*file_);
    fileJoints_->show();
    fileJoints_->raise();
    fileJoints_->activateWindow();
    return true;
}

// Only the edited values change in the file's text; the file is replaced whole or not at all,
// and the structure shown is then the file's.
void MainWindow::SaveStructureFile()
{
    file_ = std::make_shared<const UserStructure>(fileJoints_->Edited());
    ApplyFileOverrides();
    const std::string path = QFile::encodeName(files_.path).toStdString();
    std::string text;
    try {
        text = EditedStructureFileText(ReadStructureFileText(path), *file_, path);
    } catch (const StructureFileChanged&) {
        throw std::runtime_error(tr("Файл конструкции не сохранён: он изменён на диске после "
                                    "открытия; откройте его заново")
                                     .toStdString());
    } catch (const StructureFileError& error) {
        throw std::runtime_error(
            tr("Файл конструкции не сохранён: %1").arg(error.what()).toStdString());
    }
    try {
        SaveFile(path, text);
    } catch (const FileSaveError& error) {
        throw std::runtime_error(
            tr("Файл конструкции не сохранён: %1").arg(error.what()).toStdString());
    }
}

StructureFileSession MainWindow::FileSession() const
{
    StructureFileSession session = files_;
    session.deflectionPixels = ui_.deflectionControls->Pixels();
    return session;
}

// A session without a file shown shows one of the seven; a file shown is opened by the caller.
void MainWindow::SetFileSession(const StructureFileSession& session)
{
    if (session.path.isEmpty()) {
        StopAnimation();
        file_.reset();
        inputs_.structure.reset();
        files_.path.clear();
    }
    files_.files = session.files.mid(0, StructureFileSession::MaxFiles);
    files_.view = session.view;
    ui_.deflectionControls->SetPixels(session.deflectionPixels);
    FollowStructureFile();
}
