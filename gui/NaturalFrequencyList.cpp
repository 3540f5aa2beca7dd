/*
 * Builds the lines of the frequency list and tells a listener which mode the user chose. Show
 * refills the widget from a search and the failed runs, and stores on each mode's entry the place
 * of its frequency in the search and the mode's number. The selection handler set up in the
 * constructor reads these two numbers back and looks the frequency up in found_, so found_ has to
 * be the list the entries were made from. Lines without a stored place are there to be read only.
 */
#include "gui/NaturalFrequencyList.h"

#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"
#include "gui/SolverFailureText.h"

#include <QCoreApplication>
#include <QListWidget>

#include <algorithm>
#include <cmath>

namespace {

// The digits of a located frequency that its relative bracket width supports.
int StableDigits()
{
    // One digit fewer than the width supports, held between 3 and 15. With a width of 3e-9, -log10
    // gives 8.52, floor makes it 8, and 7 digits are written.
    return std::clamp(static_cast<int>(std::floor(-std::log10(RelativeWidth))) - 1, 3, 15);
}

// The runs that failed for one reason, as a line of the list.
QString FailureText(const FailedRuns& group, FrequencyUnit unit)
{
    const QString lowest = LocatedText(group.lowest, unit),
                  highest = LocatedText(group.highest, unit);
    // A group whose lowest and highest frequency are equal is written as one value, not as a range
    // with the same number at both ends.
    const QString where = group.lowest == group.highest
                              ? QStringLiteral("%1 = %2").arg(unit.Symbol(), lowest)
                              : QStringLiteral("%1 = %2 … %3").arg(unit.Symbol(), lowest, highest);
    // The place and the reason go in together, then the count takes %3, the lowest marker left.
    return QCoreApplication::translate("NaturalFrequencyList",
                                       "%1: расчёт не удался (%2), точек: %3")
        .arg(where, FailureReasonText(group.error))
        .arg(group.count);
}

// A line wider than the list reads whole in its tooltip.
void AddLine(QListWidget* list, const QString& text)
{
    // Constructing the item with the list appends it and gives the list its ownership, so nothing
    // here deletes it.
    auto* line = new QListWidgetItem(text, list);
    line->setToolTip(text);
}

} // namespace

QString LocatedText(double w, FrequencyUnit unit)
{
    return QString::fromStdString(
        FormatSignificant(unit.ToAxis(w), StableDigits(), DecimalSeparator()));
}

QString ModesText(const NaturalFrequency& f)
{
    // The text starts with a space because Show appends it straight to the frequency.
    return f.modes > 1
               ? QCoreApplication::translate("NaturalFrequencyList", " (тонов: %1)").arg(f.modes)
               : QString();
}

QString ExcitationName(Excitation excitation)
{
    switch (excitation) {
    case Excitation::Excited:
        return QCoreApplication::translate("NaturalFrequencyList", "Резонанс");
    case Excitation::NotExcited:
        return QCoreApplication::translate("NaturalFrequencyList", "Не возбуждается нагрузкой");
    default:
        return QCoreApplication::translate("NaturalFrequencyList", "Возбуждение не определено");
    }
}

QString ExcitationHeading(Excitation excitation)
{
    switch (excitation) {
    case Excitation::Excited:
        return QCoreApplication::translate("NaturalFrequencyList", "Резонансы");
    case Excitation::NotExcited:
        return QCoreApplication::translate("NaturalFrequencyList", "Не возбуждаются нагрузкой");
    default:
        return QCoreApplication::translate("NaturalFrequencyList", "Возбуждение не определено");
    }
}

QString UncountedText(const UncountedRange& part, FrequencyUnit unit)
{
    const char sep = DecimalSeparator();
    return QCoreApplication::translate(
               "NaturalFrequencyList",
               "Не удалось сосчитать собственные частоты от %1 до %2 %3 (%4): там они "
               "найдены просмотром и могут быть пропущены.")
        .arg(QString::fromStdString(FormatSignificant(unit.ToAxis(part.from), 6, sep)),
             QString::fromStdString(FormatSignificant(unit.ToAxis(part.to), 6, sep)), unit.Name(),
             FailureReasonText(part.reason));
}

NaturalFrequencyList::NaturalFrequencyList(QWidget* parent) : QListWidget(parent)
{
    setMinimumWidth(190);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = selectedItems();
        // Nothing is reported without a listener, with no entry or several selected, or for a line
        // that carries no FoundIndexRole.
        if (!ModeChosen || selected.size() != 1 || !selected[0]->data(FoundIndexRole).isValid())
            return;
        const int k = selected[0]->data(FoundIndexRole).toInt();
        ModeChosen(found_.at(k), selected[0]->data(ModeIndexRole).toInt());
    });
}

void NaturalFrequencyList::Show(const NaturalFrequencySearch& search,
                                const std::vector<FailedRuns>& failures, FrequencyUnit unit)
{
    clear();
    // The entries store indexes, not frequencies, so the list keeps its own copy to look them up
    // in after search is gone.
    found_ = search.found;
    const QString accuracy =
        QCoreApplication::translate("NaturalFrequencyList", "найдена с относительной точностью %1")
            .arg(QString::fromStdString(FormatGeneral(RelativeWidth, DecimalSeparator())));
    for (Excitation kind : {Excitation::Excited, Excitation::NotExcited, Excitation::Unknown}) {
        const auto ofKind = [kind](const NaturalFrequency& f) { return f.excitation == kind; };
        // Only the resonances keep their heading when there are none; an empty kind of the other
        // two is skipped.
        if (kind != Excitation::Excited &&
            std::none_of(search.found.begin(), search.found.end(), ofKind))
            continue;
        auto* heading = new QListWidgetItem(
            QStringLiteral("%1, %2:").arg(ExcitationHeading(kind), unit.Name()), this);
        // Leaving out ItemIsSelectable is what keeps the heading from being selected.
        heading->setFlags(Qt::ItemIsEnabled); // read as a heading, not chosen
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        for (size_t k = 0; k < search.found.size(); ++k) {
            const NaturalFrequency& f = search.found[k];
            if (!ofKind(f))
                continue;
            auto* item = new QListWidgetItem(LocatedText(f.w, unit) + ModesText(f), this);
            item->setData(Qt::UserRole, f.w);
            // The index counts through the whole search, not within this heading. With found
            // holding an excited, an unexcited and an excited frequency, the second entry under
            // the resonances stores 2.
            item->setData(FoundIndexRole, static_cast<int>(k));
            item->setData(ModeIndexRole, 1);
            item->setToolTip(QCoreApplication::translate(
                                 "NaturalFrequencyList",
                                 "Собственная частота, %1. Выбор: форма тона в главном окне.")
                                 .arg(accuracy));
            // Each further mode of a multiple frequency can be shown too; the first is the one
            // the load drives, where it drives any.
            for (int mode = 2; mode <= f.modes; ++mode) {
                // A frequency with 3 modes gets two more lines, for modes 2 and 3, which share its
                // index and differ in ModeIndexRole. Unlike the first entry they carry no
                // frequency in Qt::UserRole.
                auto* further = new QListWidgetItem(
                    QCoreApplication::translate("NaturalFrequencyList", "    тон %1 из %2")
                        .arg(mode)
                        .arg(f.modes),
                    this);
                further->setData(FoundIndexRole, static_cast<int>(k));
                further->setData(ModeIndexRole, mode);
                further->setToolTip(QCoreApplication::translate(
                    "NaturalFrequencyList", "Выбор: форма этого тона в главном окне."));
            }
        }
    }
    // These closing lines get no index, so selecting one calls nothing.
    for (const UncountedRange& part : search.uncounted)
        AddLine(this, UncountedText(part, unit));
    for (const FailedRuns& group : failures)
        AddLine(this, FailureText(group, unit));
}
