#include "gui/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <utility>

namespace {

void ShowMessageBox(const QString& message)
{
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("KSW_G"), message);
}

ErrorReporter& CurrentReporter()
{
    static ErrorReporter reporter = ShowMessageBox;
    return reporter;
}

} // namespace

ErrorReporter SetErrorReporter(ErrorReporter reporter)
{
    return std::exchange(CurrentReporter(), std::move(reporter));
}

void ReportError(const QString& message) { CurrentReporter()(message); }

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    }
}
