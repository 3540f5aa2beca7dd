#pragma once

#include "model/ResultTable.h"

#include <QWidget>

#include <string>
#include <vector>

class QKeyEvent;
class QListWidget;
class UserPrompts;

// The result listing window "Result": the whole result table as fixed-width text, one line per
// element record, white on black. Escape hides it; the main window's F4 refills and shows it.
class ListingWindow : public QWidget {
public:
    explicit ListingWindow(UserPrompts& prompts, QWidget* parent = nullptr);

    QListWidget* LB; // the listing, filling the whole client area

    // Rebuilds the lines from Res (header, empty line, data rows) with the decimal separator
    // sep, and narrows the window to the width of a data line. With rodNames (one per rod of
    // Res), each rod's block of lines stands under a line naming it.
    void FillListing(const ResultTable& Res, char sep, const std::vector<std::string>& rodNames = {});

    // Escape hides the window; Ctrl+C copies the listed table for a spreadsheet (tab-separated,
    // the locale's decimal separator); Ctrl+S saves it as CSV. Other keys are left to the list.
    // True when the key was used.
    bool FormKeyDown(const QKeyEvent& key);
    void CopyTable();
    void SaveTable();

private:
    void FormCreate();

    ResultTable listed_; // the table the lines show
    char sep_ = '.';

    UserPrompts& prompts_;
};
