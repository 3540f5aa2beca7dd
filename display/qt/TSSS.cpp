/*
 * Shows the result table as a listing in a window of its own, white on black. The constructor
 * builds the list, hooks up the keys and places the window; each FillListing then replaces the
 * lines. Escape closes it.
 */
#include "display/qt/TSSS.h"

#include "display/ListingText.h"
#include "display/qt/FontPixels.h"
#include "display/qt/KeyPreview.h"
#include "display/qt/QtColor.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int DesignWidth = 1194;
constexpr int DesignHeight = 371;
constexpr int ItemHeight = 15;
constexpr int ScreenMargin = 10; // from the screen's top and right edge

} // namespace

TSSS::TSSS(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("SSS");
    setWindowTitle("Result");
    // The program ends with its main window, whether the listing is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(DesignWidth, DesignHeight);

    LB = new QListWidget(this);
    LB->setObjectName("LB");
    LB->setFont(FontOfPoints("Courier New", 9));
    LB->setUniformItemSizes(true);
    SetColour(LB, QPalette::Base, clBlack);
    SetColour(LB, QPalette::Text, clWhite);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LB);

    new KeyPreview(this, [this](QKeyEvent& key) { return FormKeyDown(key); });
    FormCreate();
}

void TSSS::FormCreate()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the assumed width is 1194 + 2 * 10 = 1214, which puts the left edge at 10;
    // a 1920 pixel screen puts it at 1920 - 1194 - 10 = 716.
    const int screenWidth = screen ? screen->geometry().width() : DesignWidth + 2 * ScreenMargin;
    move(screenWidth - DesignWidth - ScreenMargin, ScreenMargin);
}

void TSSS::FillListing(const ResultTable& Res, char sep)
{
    // Deletes the old items too, since the list owns them.
    LB->clear();
    const QFontMetrics metrics(LB->font());
    for (const std::string& text : ListingLines(Res, sep)) {
        // Passing LB as parent appends the item to the list.
        auto* line = new QListWidgetItem(QString::fromStdString(text), LB);
        line->setSizeHint(QSize(metrics.horizontalAdvance(line->text()), ItemHeight));
    }
    // Only the width changes: the left edge stays where it was.
    resize(ListingFormWidth, height());
}

bool TSSS::FormKeyDown(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Escape)
        return false;
    // The constructor sets no WA_DeleteOnClose, so closing hides the window and keeps its lines.
    close();
    return true;
}
