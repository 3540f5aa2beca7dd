#include "model/FaultText.h"

#include "RussianWords.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Every fault in both languages: the same arguments in each, the Russian in Russian words but
// for the file's keys and values, the English its own.
TEST(FaultText, EveryTemplateHasBothLanguages)
{
    const std::vector<FaultWord> args = {"#1#", "#2#", "#3#", "#4#", "#5#", "#6#", "#7#"};
    for (int i = 0; i < static_cast<int>(FaultId::Count); ++i) {
        const FaultText fault{static_cast<FaultId>(i), args};
        const std::string english = fault.In(Language::English);
        const std::string russian = fault.In(Language::Russian);
        for (const FaultWord& arg : args)
            EXPECT_EQ(english.find(arg.english) == std::string::npos,
                      russian.find(arg.english) == std::string::npos)
                << arg.english << " in one of\n" << english << "\n" << russian;
        EXPECT_EQ(StrayLatinWords(russian), "") << russian;
        for (char slot = '1'; slot <= '9'; ++slot)
            EXPECT_EQ((english + russian).find(std::string{'{', slot, '}'}), std::string::npos)
                << "an argument left unfilled: " << english;
    }
}

// An argument is a word of each language where it has one, one text where it has not.
TEST(FaultText, ArgumentsInTheirLanguage)
{
    const FaultText fault{FaultId::NeedsType,
                          {Word(FaultId::TypeArray), Word(FaultId::TypeObject)}};
    EXPECT_EQ(fault.In(Language::English), "needs an array, not an object");
    EXPECT_EQ(fault.In(Language::Russian), "ожидается массив, а не объект");
    const FaultError error("t.json:1:2: rods: ", fault);
    EXPECT_EQ(std::string(error.what()), "t.json:1:2: rods: needs an array, not an object");
    EXPECT_EQ(error.In(Language::Russian), "t.json:1:2: rods: ожидается массив, а не объект");
    // The system's reasons: its own text in English, each in Russian.
    for (int code : {ENOENT, EACCES, EISDIR, EIO, ENOSPC}) {
        const FaultWord reason = SystemReason(code);
        EXPECT_EQ(reason.english, std::strerror(code));
        EXPECT_EQ(StrayLatinWords(reason.russian), "") << reason.russian;
    }
}

} // namespace
