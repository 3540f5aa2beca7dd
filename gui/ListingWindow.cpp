/*
 * Shows a result table as lines of text in a list and keeps its own copy of the table with the
 * decimal separator. Copying and saving format that copy anew instead of reading the list, so they
 * need a FillListing with a non-empty table first and throw otherwise. The keyboard commands go
 * through RunHandler, which takes care of such errors.
 */
#include "gui/ListingWindow.h"

#include "gui/UserPrompts.h"
#include "gui/FileExport.h"
#include "display/ListingText.h"
#include "display/ResultTableText.h"
#include "gui/FontPixels.h"
#include "gui/KeyPreview.h"
#include "gui/QtColor.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The size and place before the first fill; FillListing then sets the width to ListingFormWidth.
constexpr int DesignWidth = 1194;
constexpr int DesignHeight = 371;
constexpr int ItemHeight = 15;
constexpr int ScreenMargin = 10; // from the screen's top and right edge

} // namespace

ListingWindow::ListingWindow(UserPrompts& prompts, QWidget* parent) : QWidget(parent, Qt::Window), prompts_(prompts)
{
    setObjectName("SSS"); // the session's key of the window's place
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

    // The window sees keys ahead of the list, whose own Ctrl+C would copy just the current line.
    new KeyPreview(this, [this](QKeyEvent& key) { return FormKeyDown(key); });
    FormCreate();
}

void ListingWindow::FormCreate()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the fallback width makes the left edge come out at ScreenMargin; on a screen
    // 1920 wide it is 1920 - 1194 - 10 = 716.
    const int screenWidth = screen ? screen->geometry().width() : DesignWidth + 2 * ScreenMargin;
    move(screenWidth - DesignWidth - ScreenMargin, ScreenMargin);
}

void ListingWindow::FillListing(const ResultTable& Res, char sep,
                                const std::vector<std::string>& rodNames)
{
    // A copy, because the main window replaces its results at the next run while this window may
    // still show the older ones.
    listed_ = Res;
    sep_ = sep;
    LB->clear();
    const QFontMetrics metrics(LB->font());
    // Without rod names the lines come ungrouped; the main window passes names only for a file's
    // structure whose rod count matches the table.
    const std::vector<std::string> lines =
        rodNames.empty() ? ListingLines(Res, sep) : ListingLinesByRod(Res, rodNames, sep);
    for (const std::string& text : lines) {
        // Constructed with the list as parent, the item appends itself and belongs to the list, so
        // the next clear() deletes it.
        auto* line = new QListWidgetItem(QString::fromStdString(text), LB);
        // The hint carries the measured text width, so the list knows how far a long line reaches.
        line->setSizeHint(QSize(metrics.horizontalAdvance(line->text()), ItemHeight));
    }
    // Only the width changes: the left edge stays where it was.
    resize(ListingFormWidth, height());
}

bool ListingWindow::FormKeyDown(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Escape) {
        // The window is not set to be deleted on closing, so the lines and the table survive until
        // it is shown again.
        close();
        return true;
    }
    // An exact match: Ctrl+Shift+C is not taken. Escape is tested earlier and so works with any
    // modifiers.
    if (key.modifiers() != Qt::ControlModifier)
        return false;
    if (key.key() == Qt::Key_C) {
        // The key counts as used even when the command fails, so it does not reach the list as
        // well.
        RunHandler(prompts_, [this] { CopyTable(); });
        return true;
    }
    if (key.key() == Qt::Key_S) {
        RunHandler(prompts_, [this] { SaveTable(); });
        return true;
    }
    return false;
}

namespace {

// Called first by both commands, so an empty table neither overwrites the clipboard nor opens the
// save dialog.
void RequireResults(const ResultTable& Res)
{
    if (Res.Empty())
        throw std::invalid_argument(
            QCoreApplication::translate("ListingWindow",
                                        "Результатов пока нет: выполните расчёт, затем нажмите F4.")
                .toStdString());
}

} // namespace

void ListingWindow::CopyTable()
{
    RequireResults(listed_);
    // Uses the separator of the last fill, so the numbers have the same decimal sign as the lines
    // shown.
    QGuiApplication::clipboard()->setText(QString::fromStdString(ResultTableText(listed_, '\t', sep_)));
}

void ListingWindow::SaveTable()
{
    RequireResults(listed_);
    // The text is made before the dialog opens, with the default separators of ResultTableText and
    // not sep_, so the file does not depend on the locale's decimal sign.
    SaveWithDialog(prompts_, this,
                   QCoreApplication::translate("ListingWindow", "Сохранить таблицу"),
                   QStringLiteral("ksw-result.csv"), QStringLiteral("CSV (*.csv)"),
                   QByteArray::fromStdString(ResultTableText(listed_)));
}
