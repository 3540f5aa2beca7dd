// The main of a layer's GoogleTest executable: with a test file's name first (`structures_test`),
// it runs the cases defined in that file only, so that CTest keeps one entry per file; without
// one, every case of the layer, as any GoogleTest main.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

namespace {

std::string FileName(const char* path)
{
    return std::filesystem::path(path).stem().string();
}

// "Suite.Case:Suite.Case…" for every case defined in file, or "" when it defines none.
std::string CasesOfFile(const std::string& file)
{
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    std::string filter;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (FileName(info.file()) == file)
                filter += (filter.empty() ? "" : ":") + std::string(info.test_suite_name()) + "." +
                          info.name();
        }
    }
    return filter;
}

} // namespace

int main(int argc, char* argv[])
{
    std::string file;
    if (argc > 1 && argv[1][0] != '-') {
        file = argv[1];
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    // Parameterised cases exist from here on.
    testing::InitGoogleTest(&argc, argv);
    if (!file.empty()) {
        if (GTEST_FLAG_GET(filter) != "*") {
            std::cerr << "Give a test file or --gtest_filter, not both\n";
            return 2;
        }
        const std::string cases = CasesOfFile(file);
        if (cases.empty()) {
            std::cerr << "No test case is defined in a file named " << file << '\n';
            return 2;
        }
        GTEST_FLAG_SET(filter, cases);
    }
    return RUN_ALL_TESTS();
}
