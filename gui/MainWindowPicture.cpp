// The main window's picture: the schematic, the response or a mode shape over it, drawn again at
// the picture's new size when the window is resized.
#include "gui/MainWindow.h"

#include "display/NumberText.h"
#include "display/ResponsePlot.h"
#include "gui/DecimalSeparator.h"
#include "gui/EditField.h"
#include "gui/FigureExport.h"
#include "gui/ImageView.h"
#include "gui/RadioGroup.h"
#include "gui/UserPrompts.h"
#include "gui/WindowLanguage.h"
#include "model/NaturalModes.h"

#include <QCoreApplication>
#include <QFrame>
#include <QShowEvent>

#include <stdexcept>
#include <string>

SchematicInput MainWindow::PictureInput() const
{
    SchematicInput in;
    in.imageWidth = ui_.picture->width();
    in.imageHeight = ui_.picture->height();
    in.axisBandTop = ui_.variantSelector->y();
    in.axisBandHeight = ui_.variantSelector->height();
    in.variant = inputs_.variant;
    in.load = inputs_.load;
    in.model = inputs_.params;
    in.sep = DecimalSeparator();
    in.language = UsedLanguage();
    return in;
}

void MainWindow::DrawBareSchematic()
{
    StopAnimation();
    showsResults_ = false;
    ui_.picture->DropPicture();
    ui_.picture->Draw([this](Canvas& canvas) {
        if (inputs_.structure) {
            DrawStructurePicture(canvas, *inputs_.structure, {}, FilePictureInput());
            return;
        }
        canvas.SetBrushColor(clBlack);
        canvas.FillRect(0, 0, width(), height());
        DrawVariantSchematic(canvas, PictureInput(), geometry_);
    });
}

void MainWindow::DrawResponse(Canvas& canvas)
{
    if (inputs_.structure) {
        DrawStructurePicture(canvas, *inputs_.structure, results_, FilePictureInput());
        return;
    }
    ResponseInput in;
    in.schematic = PictureInput();
    in.rodsShown = static_cast<RodsShown>(ui_.rodSelector->ItemIndex());
    in.clientWidth = width();
    in.modeShape = modeShape_;
    ::DrawResponse(canvas, results_, in, geometry_);
}

void MainWindow::DrawResults()
{
    showsResults_ = true;
    ui_.picture->Draw([this](Canvas& canvas) { DrawResponse(canvas); });
    // The picture at once, the other controls (the frequency field) with it where they changed:
    // the whole window painted again would cost more than the run.
    ui_.picture->RepaintChanged();
}

void MainWindow::ShowModeShape(const RunSettings& settings, const NaturalFrequency& f, int index)
{
    const std::vector<NaturalMode> modes = NaturalModesAt(settings, f);
    if (index < 1 || index > static_cast<int>(modes.size()))
        throw std::invalid_argument(
            QCoreApplication::translate("MainWindowPicture", "Нет тона %1 при этой частоте")
                .arg(index)
                .toStdString());
    const NaturalMode& mode = modes[index - 1];
    StopAnimation();
    // Ten digits of the natural frequency; the field shows their start.
    ui_.frequencyField->setText(
        QString::fromStdString(FormatSignificant(f.w, 10, DecimalSeparator())));
    ui_.frequencyField->setCursorPosition(0);
    FocusStartButton();
    runFrequency_ = f.w;
    FollowStructure(settings.variant);
    results_ = mode.Res;
    modeShape_ = ModeShape{f.w, mode.normal, mode.index, mode.of, mode.shown};
    DrawResults();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        RunHandler(prompts_, [this] { DrawBareSchematic(); });
}

// The drawings place everything by the picture's size: a new size draws the picture anew.
void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!isVisible() || ui_.picture->PictureSize() == ui_.picture->size())
        return;
    RunHandler(prompts_, [this] {
        const bool results = showsResults_;
        DrawBareSchematic();
        if (results)
            DrawResults();
    });
}

void MainWindow::SavePicture()
{
    Figure figure;
    figure.image = ui_.picture->Picture();
    figure.size = ui_.picture->PictureSize();
    figure.paint = [this](QPainter& painter) { ui_.picture->Render(painter); };
    SaveFigure(prompts_, this,
               QCoreApplication::translate("MainWindowPicture", "Сохранить рисунок"),
               QStringLiteral("ksw-picture.png"), figure);
}
