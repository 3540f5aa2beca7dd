/*
 * Builds the texts of the frequency response window: numbers and frequencies in the user's
 * notation, the reason a range is refused, the inputs behind the curves and the counts of a
 * sweep's outcome. The functions keep no state of their own. An outcome is told in two pieces:
 * OutcomeCountsText takes no unit, while UncountedNotes does, so a caller that keeps the first can
 * rebuild the second when the unit changes.
 */
#include "gui/FrequencyResponseTexts.h"

#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"
#include "gui/InQuotes.h"
#include "gui/NaturalFrequencyList.h"
#include "model/Structures.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

QString NumberText(double value)
{
    return QString::fromStdString(FormatGeneral(value, DecimalSeparator()));
}

QString FrequencyText(double w, double step, FrequencyUnit unit)
{
    return QString::fromStdString(
        FormatToStep(unit.ToAxis(w), unit.ToAxis(step), DecimalSeparator()));
}

// The fault picks a wording that names the field to change; `points` serves the TooNarrow text
// alone. A fault without a case here is given by the error's own text, after the names of the
// three fields.
std::string RangeErrorText(const SweepRangeError& error, int points)
{
    switch (error.fault) {
    case SweepRangeError::Fault::Reversed:
        return QCoreApplication::translate(
                   "FrequencyResponseTexts",
                   "Поле «до»: частота должна быть больше, чем в поле «w от».")
            .toStdString();
    case SweepRangeError::Fault::LogFromNotAbove0:
        return QCoreApplication::translate(
                   "FrequencyResponseTexts",
                   "Поле «w от»: при лог. шаге частота должна быть больше 0.")
            .toStdString();
    case SweepRangeError::Fault::RatioTooLarge:
        return QCoreApplication::translate(
                   "FrequencyResponseTexts",
                   "Поле «w от»: при лог. шаге отношение «до» к «w от» слишком велико — "
                   "увеличьте «w от».")
            .toStdString();
    case SweepRangeError::Fault::StepTooLarge:
        return QCoreApplication::translate(
                   "FrequencyResponseTexts",
                   "Поля «w от» и «до»: шаг между частотами слишком велик — сузьте диапазон.")
            .toStdString();
    case SweepRangeError::Fault::TooNarrow:
        return QCoreApplication::translate(
                   "FrequencyResponseTexts",
                   "Поле «точек»: диапазон слишком узок для %1 различных частот — расширьте его "
                   "или уменьшите число точек.")
            .arg(points)
            .toStdString();
    default:
        return QCoreApplication::translate("FrequencyResponseTexts",
                                           "Поля «w от», «до», «точек»: %1")
            .arg(error.what())
            .toStdString();
    }
}

QString InputsText(const RunSettings& s)
{
    // With a structure from a file the text ends at its name: variant, load, joints and refinement
    // are left out.
    if (s.structure)
        return QCoreApplication::translate("FrequencyResponseTexts", "Кривые: %1 (файл конструкции)")
            .arg(InQuotes(QString::fromStdString(s.structure->name)));
    const StructureDescription& structure = DescriptionOf(s.variant);
    QString text =
        QCoreApplication::translate("FrequencyResponseTexts", "Кривые: %1, нагрузка %2(t)")
            .arg(QString::fromLatin1(structure.name),
                 QString::fromLatin1(DescriptionOf(s.load).name));
    // The hinge's boxes are listed for a hinge coupling alone; with none ticked the text says
    // "ничего" instead of ending at the colon.
    if (structure.coupling == Coupling::Hinge) {
        QStringList passed;
        for (int k = 0; k < 6; ++k)
            if (s.joints.hinge[k])
                passed << QString::fromLatin1(HingeBoxNames[k]);
        text += QCoreApplication::translate("FrequencyResponseTexts", "; шарнир передаёт: %1")
                    .arg(passed.isEmpty()
                             ? QCoreApplication::translate("FrequencyResponseTexts", "ничего")
                             : passed.join(' '));
    }
    for (int g = 0; g < LinkCount(s.variant); ++g) {
        QStringList values;
        for (double c : s.joints.compliances[g])
            values << NumberText(c);
        // The links are numbered from 1 on the screen, from 0 in the array. A semicolon keeps the
        // values apart where the decimal separator is a comma: "0,5; 1,2".
        text += QCoreApplication::translate("FrequencyResponseTexts", "; податливости %1: %2")
                    .arg(g + 1)
                    .arg(values.join(QStringLiteral("; ")));
    }
    if (s.params.refine != 1)
        text += QCoreApplication::translate("FrequencyResponseTexts", "; разбиение ×%1")
                    .arg(s.params.refine);
    return text;
}

QString OutcomeCountsText(const SweepOutcome& outcome)
{
    const std::vector<NaturalFrequency>& found = outcome.found.found;
    const auto ofKind = [&found](Excitation kind) {
        return std::count_if(found.begin(), found.end(),
                             [kind](const NaturalFrequency& f) { return f.excitation == kind; });
    };
    const bool cancelled = outcome.cancelled;
    // A cancelled sweep tells the points done out of all, such as "Отменено: 120 из 500 точек."; a
    // finished one tells the points and the resonances, which are the natural frequencies marked
    // Excited. The sentences on the two other kinds follow for a finished sweep alone, while
    // failed points, the search's note and its error are told in both cases.
    QString text = cancelled ? QCoreApplication::translate("FrequencyResponseTexts",
                                                           "Отменено: %1 из %2 точек.")
                                   .arg(outcome.done)
                                   .arg(outcome.range.points)
                             : QCoreApplication::translate("FrequencyResponseTexts",
                                                           "Готово: %1 точек, резонансов %2.")
                                   .arg(outcome.range.points)
                                   .arg(ofKind(Excitation::Excited));
    if (const auto notExcited = ofKind(Excitation::NotExcited); !cancelled && notExcited > 0)
        text += QCoreApplication::translate("FrequencyResponseTexts",
                                            " Собственных частот, не возбуждаемых нагрузкой: %1.")
                    .arg(notExcited);
    if (const auto unknown = ofKind(Excitation::Unknown); !cancelled && unknown > 0)
        text += QCoreApplication::translate(
                    "FrequencyResponseTexts",
                    " Собственных частот, возбуждение которых не определено: %1.")
                    .arg(unknown);
    // Failures come in groups with a count: groups of 3 and 2 make 5 points not computed.
    int failed = 0;
    for (const FailedRuns& group : outcome.failures)
        failed += group.count;
    if (failed > 0)
        text += QCoreApplication::translate("FrequencyResponseTexts", " Не рассчитано точек: %1.")
                    .arg(failed);
    if (!outcome.found.note.empty())
        text += QCoreApplication::translate(
                    "FrequencyResponseTexts",
                    " Собственные частоты не подсчитаны (%1): найдены просмотром, "
                    "возможны пропуски.")
                    .arg(QString::fromStdString(outcome.found.note));
    if (!outcome.searchError.empty())
        text += QCoreApplication::translate("FrequencyResponseTexts",
                                            " Собственные частоты не найдены: %1")
                    .arg(QString::fromStdString(outcome.searchError));
    return text;
}

QString UncountedNotes(const NaturalFrequencySearch& found, FrequencyUnit unit)
{
    QString notes;
    // The space before each part lets the result be appended to the counts as it is; with nothing
    // uncounted it is empty and adds nothing.
    for (const UncountedRange& part : found.uncounted)
        notes += ' ' + UncountedText(part, unit);
    return notes;
}
