/*
 * Draws the window's picture and saves it to a file. Each drawing reads the controls afresh into a
 * SchematicInput and hands it, with Geometry, to the free drawing functions. The first show goes
 * through FormShow, while saving takes whatever picture Im holds at that moment.
 */
#include "gui/DecimalSeparator.h"
#include "gui/UserPrompts.h"
#include "gui/FigureExport.h"
#include "gui/RadioGroup.h"
#include "gui/Tww.h"
#include "display/ResponsePlot.h"
#include "gui/ImageView.h"

#include <QShowEvent>

SchematicInput Tww::PictureInput() const
{
    SchematicInput in;
    in.imageWidth = Im->width();
    in.imageHeight = Im->height();
    in.vabTop = VAB->y();
    in.vabHeight = VAB->height();
    in.variant = VAB->ItemIndex();
    in.qmIndex = QM->ItemIndex();
    in.model = Model;
    in.sep = DecimalSeparator();
    return in;
}

// A fresh black picture with the schematic of the selected structure, no curves.
void Tww::FormShow()
{
    Im->DropPicture();
    Im->Draw([this](Canvas& canvas) {
        canvas.SetBrushColor(clBlack);
        canvas.FillRect(0, 0, width(), height());
        DrawVariantSchematic(canvas, PictureInput(), Geometry);
    });
}

// Without the leading :: the name would find this method, which takes a canvas alone, instead of
// the free function.
void Tww::DrawSchematicA3B(Canvas& canvas) { ::DrawSchematicA3B(canvas, PictureInput(), Geometry); }

void Tww::DrawResponse(Canvas& canvas)
{
    ResponseInput in;
    in.schematic = PictureInput();
    in.gb1_2Index = gb1_2->ItemIndex();
    in.clientWidth = width();
    in.modeShape = modeShape_;
    ::DrawResponse(canvas, Res, in, Geometry);
}

void Tww::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. FormShow would then drop the response already drawn.
    if (!event->spontaneous())
        RunHandler(prompts_, [this] { FormShow(); });
}

void Tww::SavePicture()
{
    Figure figure;
    figure.image = Im->Picture();
    figure.size = Im->PictureSize();
    figure.paint = [this](QPainter& painter) { Im->Render(painter); };
    SaveFigure(prompts_, this, QStringLiteral("Сохранить рисунок"),
               QStringLiteral("ksw-picture.png"), figure);
}
