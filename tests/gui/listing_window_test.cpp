// The listing window: F4 in the main window refills and shows it from the last run's table,
// Escape hides it.

#include "RunningProgram.h"

#include "display/ListingText.h"

#include <QListWidget>

#include <memory>

namespace {

const QString Header = "     n      x             Wn             Vb             Mb             Nn"
                       "             Mk             Vk             Wk             Nk";

QString Line(const ListingWindow& listing, int row) { return listing.LB->item(row)->text(); }

// The record number that opens a data line.
int RecordOf(const ListingWindow& listing, int row) { return Line(listing, row).left(6).trimmed().toInt(); }

} // namespace

class ListingWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> program;

    void PressF4() { QTest::keyClick(&program->main, Qt::Key_F4); }

private slots:
    void init() { QVERIFY(StartProgram(program)); }
    void cleanup() { program.reset(); }

    void BeforeAnyRunListsTheHeaderAndAnEmptyLine()
    {
        PressF4();
        const ListingWindow& listing = program->listing;
        QVERIFY(listing.isVisible());
        QCOMPARE(listing.LB->count(), 2);
        QCOMPARE(Line(listing, 0), Header);
        QCOMPARE(Line(listing, 1), QString());
        QCOMPARE(listing.width(), ListingFormWidth);
    }

    // One line per element record, numbered from 0 in each rod; the second rod follows the first
    // directly.
    void ListsEveryRecordOfTheLastRun_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("firstRodRecords");
        QTest::addColumn<int>("secondRodRecords");
        QTest::newRow("A") << 0 << 84 << 0;
        QTest::newRow("AB") << 2 << 84 << 84;
        QTest::newRow("a3b") << 6 << 84 << 156;
    }
    void ListsEveryRecordOfTheLastRun()
    {
        QFETCH(int, variant);
        QFETCH(int, firstRodRecords);
        QFETCH(int, secondRodRecords);
        RunningProgram::Click(program->variantSelector, variant == 0 ? 1 : 0);
        RunningProgram::Click(program->variantSelector, variant);
        PressF4();
        const ListingWindow& listing = program->listing;
        QCOMPARE(listing.LB->count(), 2 + firstRodRecords + secondRodRecords);
        QCOMPARE(RecordOf(listing, 2), 0);
        QCOMPARE(RecordOf(listing, 1 + firstRodRecords), firstRodRecords - 1);
        QCOMPARE(Line(listing, 2).mid(6, 9), QString("    0.000"));
        if (secondRodRecords > 0) {
            QCOMPARE(RecordOf(listing, 2 + firstRodRecords), 0);
            QCOMPARE(Line(listing, 2 + firstRodRecords).mid(6, 9), QString("    0.000"));
            QCOMPARE(RecordOf(listing, listing.LB->count() - 1), secondRodRecords - 1);
        }
        QVERIFY(program->errors.isEmpty());
    }

    void ShowsNumbersWithTheLocaleSeparator()
    {
        LocaleScope locale(CommaLocale());
        program->KeyInEw("2,5", Qt::Key_Return);
        PressF4();
        const QString firstRecord = Line(program->listing, 2);
        QCOMPARE(firstRecord.mid(6, 9), QString("    0,000"));
        QCOMPARE(firstRecord.count(','), 9); // x and the eight quantities
        QVERIFY(!firstRecord.contains('.'));
    }

    // A second F4 refreshes instead of closing; Escape closes; F4 opens again with the table of
    // the run made meanwhile.
    void F4RefreshesAndEscapeCloses()
    {
        RunningProgram::Click(program->variantSelector, 1);
        PressF4();
        PressF4();
        ListingWindow& listing = program->listing;
        QVERIFY(listing.isVisible());
        QCOMPARE(listing.LB->count(), 2 + 84);

        QTest::keyClick(listing.LB, Qt::Key_Escape);
        QVERIFY(!listing.isVisible());
        QCOMPARE(listing.LB->count(), 2 + 84); // kept until the next F4

        RunningProgram::Click(program->variantSelector, 2);
        QCOMPARE(listing.LB->count(), 2 + 84); // a run alone does not refill it
        PressF4();
        QVERIFY(listing.isVisible());
        QCOMPARE(listing.LB->count(), 2 + 2 * 84);
    }
};

QTEST_MAIN(ListingWindowTest)
#include "listing_window_test.moc"
