#pragma once

// The window tests are one executable: each test file adds its main under its own name, and the
// executable's main runs the one named by its first argument, in a process of its own, as each
// needs its own application object (some set the screen up before making it).

#include <QApplication>
#include <QtTest>

using QtTestFileMain = int (*)(int argc, char* argv[]);

// Adds main under the name of the source file (`session_test` for .../session_test.cpp).
bool AddQtTestFile(const char* sourceFile, QtTestFileMain main);

// What QTEST_MAIN does: an application at 96 dots per inch, then every slot of TestObject.
template <class TestObject>
int QtTestClassMain(int argc, char* argv[])
{
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

// In place of QTEST_MAIN(TestObject).
#define KSW_QTEST_MAIN(TestObject) \
    static const bool qtTestFileAdded = AddQtTestFile(__FILE__, QtTestClassMain<TestObject>)

// For a file with a main of its own: static int Main(int argc, char* argv[]).
#define KSW_QTEST_FILE_MAIN(function) \
    static const bool qtTestFileAdded = AddQtTestFile(__FILE__, function)
