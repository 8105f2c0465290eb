#pragma once
// The entry of a test file. Test files are built into a few shared programs (tests/CMakeLists.txt),
// so a file registers its test object under its own file name instead of defining `main`; the
// program runs the one test it is named on its command line, in a process of its own, exactly as
// QTEST_MAIN / QTEST_GUILESS_MAIN would.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

namespace testing {

using TestEntry = int (*)(int argc, char** argv);

// Registers `entry` under the base name of `sourceFile` (without its extension). Two entries under
// one name stop the program at start.
bool registerTestEntry(const char* sourceFile, TestEntry entry);

}  // namespace testing

#define TAVRIN_TEST_MAIN_WITH_APP(TestObject, Application)                                                   \
    namespace {                                                                                              \
    int runTestObject##TestObject(int argc, char** argv)                                                    \
    {                                                                                                        \
        QTest::Internal::callInitMain<TestObject>();                                                         \
        QTEST_QAPP_SETUP(Application)                                                                        \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }                                                                                                        \
    [[maybe_unused]] const bool registered##TestObject =                                                     \
        testing::registerTestEntry(__FILE__, runTestObject##TestObject);                                     \
    }

// A test that needs a GUI application (windows, fonts, QML).
#define TAVRIN_TEST_MAIN(TestObject) TAVRIN_TEST_MAIN_WITH_APP(TestObject, QGuiApplication)
// A test that needs only a core application.
#define TAVRIN_TEST_GUILESS_MAIN(TestObject) TAVRIN_TEST_MAIN_WITH_APP(TestObject, QCoreApplication)
