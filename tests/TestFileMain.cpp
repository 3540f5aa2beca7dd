// The main of a layer's GoogleTest executable: with a test file's name first (`structures_test`),
// it runs the cases defined in that file only, so that CTest keeps one entry per file; without
// one, every case of the layer, as any GoogleTest main.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

namespace {

std::string FileName(const char* path)
{
    return std::filesystem::path(path).stem().string();
}

// "Suite.Case:Suite.Case…" for every case defined in file, or "" when it defines none. A case of
// the same name in another file of the layer would run with it: that is an error.
std::string CasesOfFile(const std::string& file)
{
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    std::map<std::string, std::string> fileOfCase;
    std::string filter;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            const std::string name = std::string(info.test_suite_name()) + "." + info.name();
            const auto [known, added] = fileOfCase.emplace(name, FileName(info.file()));
            if (!added && (known->second == file || FileName(info.file()) == file))
                throw std::runtime_error(name + " is defined in " + known->second + " and in " +
                                         FileName(info.file()));
            if (FileName(info.file()) == file)
                filter += (filter.empty() ? "" : ":") + name;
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
        std::string cases;
        try {
            cases = CasesOfFile(file);
        } catch (const std::runtime_error& e) {
            std::cerr << e.what() << '\n';
            return 2;
        }
        if (cases.empty()) {
            std::cerr << "No test case is defined in a file named " << file << '\n';
            return 2;
        }
        GTEST_FLAG_SET(filter, cases);
    }
    return RUN_ALL_TESTS();
}
