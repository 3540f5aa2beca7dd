/*
 * Turns failures and questions into modal Qt dialogs. RunHandler calls a handler, picks the
 * wording for whatever exception leaves it and hands that to ReportError, so control returns
 * normally to the caller. Message boxes find their parent through MessageParent, while file
 * dialogs take the one the caller gives.
 */
#include "gui/UserPrompts.h"

#include "gui/ErrorInWindowLanguage.h"
#include "gui/SolverFailureText.h"
#include "solver/FloatingPointError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <exception>
#include <new>

namespace {

// The active window comes first, so a message raised from a secondary window stands over that
// window. Once the owner is destroyed its QPointer reads null, and with no active window either
// the box has no parent.
QWidget* MessageParent(QWidget* owner)
{
    QWidget* active = QApplication::activeWindow();
    return active ? active : owner;
}

} // namespace

void DialogPrompts::ReportError(const QString& message)
{
    QMessageBox::critical(MessageParent(Owner()), QStringLiteral("KSW_G"), message);
}

bool DialogPrompts::Confirm(const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("KSW_G"), question, QMessageBox::NoButton,
                    MessageParent(Owner()));
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("UserPrompts", "Да"), QMessageBox::YesRole);
    QPushButton* no =
        box.addButton(QCoreApplication::translate("UserPrompts", "Нет"), QMessageBox::NoRole);
    // Enter answers no, and so does Escape or closing the box: only a click on the yes button
    // gives true.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // With custom buttons the value of exec() does not tell which was pressed, so the button
    // itself is compared.
    return box.clickedButton() == yes;
}

QString DialogPrompts::ChooseSavePath(QWidget* parent, const QString& caption,
                                      const QString& suggestedName, const QString& filter,
                                      QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filter, selectedFilter);
}

QString DialogPrompts::ChooseOpenPath(QWidget* parent, const QString& caption,
                                      const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

void RunHandler(UserPrompts& prompts, const std::function<void()>& handler)
{
    // The first matching clause wins, and std::bad_alloc derives from std::exception, so the
    // general clause must stay below it.
    try {
        handler();
    } catch (const std::bad_alloc&) {
        prompts.ReportError(
            QCoreApplication::translate("UserPrompts", "Для этого расчёта не хватает памяти."));
    } catch (const FloatingPointError& error) {
        const QString text = SolverFailureText(error);
        prompts.ReportError(
            QCoreApplication::translate("UserPrompts", "Расчёт не удался: %1.").arg(text));
    } catch (const std::exception& error) {
        prompts.ReportError(ErrorInWindowLanguage(error));
    } catch (...) {
        prompts.ReportError(QCoreApplication::translate(
            "UserPrompts", "Команда не выполнена по неизвестной причине."));
    }
}
