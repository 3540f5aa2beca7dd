/*
 * Runs handlers under a catch-all that turns an exception into one message for the current
 * reporter, a process-wide function that can be swapped.
 */
#include "gui/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <new>
#include <utility>

namespace {

void ShowMessageBox(const QString& message)
{
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("KSW_G"), message);
}

ErrorReporter& CurrentReporter()
{
    // Built on first use, so it is ready however early a reporter is set.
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
    // bad_alloc derives from std::exception, so its clause has to come first to be reached.
    try {
        handler();
    } catch (const std::bad_alloc&) {
        ReportError(QStringLiteral("There is not enough memory for this computation"));
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("The command failed for an unknown reason"));
    }
}
