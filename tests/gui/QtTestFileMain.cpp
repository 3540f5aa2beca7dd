// The main of the window tests: `gui_tests session_test [Qt Test options]` runs the test file
// session_test.cpp, whose own main (QTEST_MAIN, or one that sets the screen up first) the build
// renames to ksw_test_file_session_test; without a known name it lists the files. Each file runs
// in a process of its own, as each makes its own application object.

#include <cstring>
#include <iostream>

// One KSW_TEST_FILE(name) line per test file of the layer, written by the build.
#define KSW_TEST_FILE(name) int ksw_test_file_##name(int argc, char* argv[]);
#include "TestFiles.inc"
#undef KSW_TEST_FILE

namespace {

struct TestFile {
    const char* name;
    int (*main)(int argc, char* argv[]);
};

#define KSW_TEST_FILE(name) {#name, ksw_test_file_##name},
const TestFile files[] = {
#include "TestFiles.inc"
};
#undef KSW_TEST_FILE

} // namespace

int main(int argc, char* argv[])
{
    for (const TestFile& file : files)
        if (argc > 1 && std::strcmp(argv[1], file.name) == 0) {
            argv[1] = argv[0];
            return file.main(argc - 1, argv + 1);
        }
    std::cerr << "Usage: " << argv[0] << " TEST_FILE [Qt Test options], with TEST_FILE one of:\n";
    for (const TestFile& file : files)
        std::cerr << "  " << file.name << '\n';
    return 2;
}
