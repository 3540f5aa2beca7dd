// The main of the window tests: `gui_tests session_test [Qt Test options]` runs the test file
// session_test.cpp; without a known name it lists the files.

#include "QtTestFile.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <string>

namespace {

std::map<std::string, QtTestFileMain>& Files()
{
    static std::map<std::string, QtTestFileMain> files;
    return files;
}

} // namespace

bool AddQtTestFile(const char* sourceFile, QtTestFileMain main)
{
    return Files().emplace(std::filesystem::path(sourceFile).stem().string(), main).second;
}

int main(int argc, char* argv[])
{
    const auto file = argc > 1 ? Files().find(argv[1]) : Files().end();
    if (file == Files().end()) {
        std::cerr << "Usage: " << argv[0] << " TEST_FILE [Qt Test options], with TEST_FILE one of:\n";
        for (const auto& [name, main] : Files())
            std::cerr << "  " << name << '\n';
        return 2;
    }
    argv[1] = argv[0];
    return file->second(argc - 1, argv + 1);
}
