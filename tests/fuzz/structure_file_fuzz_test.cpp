// The fuzz input of the structure file reader over a fixed stream of inputs made from the shipped
// files: each cut, spliced, its bytes flipped and its tokens swapped for others a file may hold,
// so that each rule is met broken in many ways. Runs in every build; scripts/fuzz-structure-file.sh
// runs the same input under libFuzzer's guided search.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr int Inputs = 5000;

// Texts a file holds, spliced in anywhere.
const char* const Tokens[] = {
    "{",
    "}",
    "[",
    "]",
    ",",
    ":",
    "\"",
    "//",
    "/*",
    "*/",
    "\\u",
    "\\ud800",
    "1e308",
    "-1e308",
    "1e-320",
    "0",
    "-0",
    "null",
    "true",
    "false",
    "\"rods\"",
    "\"rod\"",
    "\"x\"",
    "\"a\"",
    "\"b\"",
    "\"kind\"",
    "\"link\"",
    "\"hinge\"",
    "\"nodes\"",
    "\"n\"",
    "[0,0,0]",
    "[1e9,0,0]",
    "\xC3",
    "\xF0\x9F\x98\x80",
    "\xEF\xBB\xBF",
    "\n",
    "\"segment\": 1e-9",
    "123456789012345678901234567890",
};

std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KSW_STRUCTURES_DIR)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return seeds;
}

std::string Mutated(const std::vector<std::string>& seeds, std::mt19937& random)
{
    std::string text = seeds[random() % seeds.size()];
    const int steps = 1 + random() % 4;
    for (int s = 0; s < steps; ++s) {
        const size_t at = text.empty() ? 0 : random() % text.size();
        switch (random() % 6) {
        case 0: // a bit flipped
            if (!text.empty())
                text[at] = static_cast<char>(text[at] ^ (1 << random() % 8));
            break;
        case 1: // a stretch cut out
            text.erase(at, random() % 64);
            break;
        case 2: // a token put in
            text.insert(at, Tokens[random() % std::size(Tokens)]);
            break;
        case 3: // a number made another
            text.insert(at, std::to_string(static_cast<int>(random() % 4000) - 2000));
            break;
        case 4: { // a stretch of another seed
            const std::string& other = seeds[random() % seeds.size()];
            const size_t from = random() % other.size();
            text.insert(at, other.substr(from, random() % 200));
            break;
        }
        default: // cut short
            text.resize(at);
        }
    }
    return text;
}

TEST(StructureFileFuzz, ManyBrokenFilesAreReadOrRefused)
{
    const std::vector<std::string> seeds = Seeds();
    ASSERT_GE(seeds.size(), 12u);
    for (const std::string& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    std::mt19937 random(20270103);
    for (int i = 0; i < Inputs; ++i) {
        const std::string text = Mutated(seeds, random);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    // Nesting at the limit of what the reader takes, and far beyond it.
    for (int depth : {31, 32, 33, 100000}) {
        const std::string text = std::string(depth, '[') + std::string(depth, ']');
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
}

} // namespace
