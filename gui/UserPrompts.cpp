#include "gui/UserPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <exception>
#include <new>

void DialogPrompts::ReportError(const QString& message)
{
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("KSW_G"), message);
}

QString DialogPrompts::ChooseSavePath(QWidget* parent, const QString& caption,
                                      const QString& suggestedName, const QString& filter,
                                      QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filter, selectedFilter);
}

void RunHandler(UserPrompts& prompts, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::bad_alloc&) {
        prompts.ReportError(QStringLiteral("There is not enough memory for this computation"));
    } catch (const std::exception& error) {
        prompts.ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        prompts.ReportError(QStringLiteral("The command failed for an unknown reason"));
    }
}
