#include "gui/FrequencyResponseTexts.h"

#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"
#include "gui/InQuotes.h"
#include "gui/NaturalFrequencyList.h"
#include "model/Structures.h"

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

std::string RangeErrorText(const SweepRangeError& error, int points)
{
    switch (error.fault) {
    case SweepRangeError::Fault::Reversed:
        return "Поле «до»: частота должна быть больше, чем в поле «w от».";
    case SweepRangeError::Fault::LogFromNotAbove0:
        return "Поле «w от»: при лог. шаге частота должна быть больше 0.";
    case SweepRangeError::Fault::RatioTooLarge:
        return "Поле «w от»: при лог. шаге отношение «до» к «w от» слишком велико — увеличьте «w "
               "от».";
    case SweepRangeError::Fault::StepTooLarge:
        return "Поля «w от» и «до»: шаг между частотами слишком велик — сузьте диапазон.";
    case SweepRangeError::Fault::TooNarrow:
        return "Поле «точек»: диапазон слишком узок для " + std::to_string(points) +
               " различных частот — расширьте его или уменьшите число точек.";
    default:
        return std::string("Поля «w от», «до», «точек»: ") + error.what();
    }
}

QString InputsText(const RunSettings& s)
{
    if (s.structure)
        return QStringLiteral("Кривые: %1 (файл конструкции)")
            .arg(InQuotes(QString::fromStdString(s.structure->name)));
    const StructureDescription& structure = DescriptionOf(s.variant);
    QString text =
        QStringLiteral("Кривые: %1, нагрузка %2(t)")
            .arg(QString::fromLatin1(structure.name), QString::fromLatin1(DescriptionOf(s.load).name));
    if (structure.coupling == Coupling::Hinge) {
        QStringList passed;
        for (int k = 0; k < 6; ++k)
            if (s.joints.hinge[k])
                passed << QString::fromLatin1(HingeBoxNames[k]);
        text += QStringLiteral("; шарнир передаёт: %1")
                    .arg(passed.isEmpty() ? QStringLiteral("ничего") : passed.join(' '));
    }
    for (int g = 0; g < LinkCount(s.variant); ++g) {
        QStringList values;
        for (double c : s.joints.compliances[g])
            values << NumberText(c);
        text += QStringLiteral("; податливости %1: %2")
                    .arg(g + 1)
                    .arg(values.join(QStringLiteral("; ")));
    }
    if (s.params.refine != 1)
        text += QStringLiteral("; разбиение ×%1").arg(s.params.refine);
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
    QString text = cancelled ? QStringLiteral("Отменено: %1 из %2 точек.")
                                   .arg(outcome.done)
                                   .arg(outcome.range.points)
                             : QStringLiteral("Готово: %1 точек, резонансов %2.")
                                   .arg(outcome.range.points)
                                   .arg(ofKind(Excitation::Excited));
    if (const auto notExcited = ofKind(Excitation::NotExcited); !cancelled && notExcited > 0)
        text +=
            QStringLiteral(" Собственных частот, не возбуждаемых нагрузкой: %1.").arg(notExcited);
    if (const auto unknown = ofKind(Excitation::Unknown); !cancelled && unknown > 0)
        text += QStringLiteral(" Собственных частот, возбуждение которых не определено: %1.")
                    .arg(unknown);
    int failed = 0;
    for (const FailedRuns& group : outcome.failures)
        failed += group.count;
    if (failed > 0)
        text += QStringLiteral(" Не рассчитано точек: %1.").arg(failed);
    if (!outcome.found.note.empty())
        text += QStringLiteral(" Собственные частоты не подсчитаны (%1): найдены просмотром, "
                               "возможны пропуски.")
                    .arg(QString::fromStdString(outcome.found.note));
    if (!outcome.searchError.empty())
        text += QStringLiteral(" Собственные частоты не найдены: %1")
                    .arg(QString::fromStdString(outcome.searchError));
    return text;
}

QString UncountedNotes(const NaturalFrequencySearch& found, FrequencyUnit unit)
{
    QString notes;
    for (const UncountedRange& part : found.uncounted)
        notes += ' ' + UncountedText(part, unit);
    return notes;
}
