#pragma once

#include "model/Language.h"

#include <stdexcept>
#include <string>
#include <vector>

// The faults a structure file and the runs of its structure report to the user, each worded in
// both languages from one template, "{1}" ... "{9}" standing for its arguments. The command
// line shows the English text; the window its own language's.
enum class FaultId {
    // The text
    NotUtf8,
    TextGoesOn,
    CommentNotClosed,
    TooManyValues,
    NestedTooDeep,
    TextEndsBeforeValue,
    ValueShouldFollow,
    Expected,
    KeyTwice,
    HexDigits,
    LoneLowSurrogate,
    HighSurrogateAlone,
    StringNotClosed,
    ControlInString,
    UnknownEscape,
    NumberDigit,
    NumberDigitAfterPoint,
    NumberDigitInExponent,
    NumberOutOfRange,
    // Words the above and below take as arguments
    CommaOrBrace,
    CommaOrBracket,
    ColonAfterKey,
    QuotedKey,
    TypeNull,
    TypeBoolean,
    TypeNumber,
    TypeString,
    TypeArray,
    TypeObject,
    UnitSquareMetres,
    UnitMetresToTheFourth,
    UnitPascal,
    UnitDensity,
    UnitMetres,
    UnitKilograms,
    SpringsOfSupport,
    StiffnessOfAbsorber,
    RotaryOfMass,
    // The structure's keys and values
    UnknownKey,
    NeedsKey,
    NeedsType,
    TooManyItems,
    MustBeAbove0,
    NeedsNumbers,
    MustBe0OrAbove,
    AllZero,
    ConventionsValue,
    OffRod,
    BetweenBoundaries,
    AlongRod,
    NeedsARod,
    NameBytes,
    RodNameTaken,
    RodTooLong,
    RodNoLength,
    TooManySegments,
    PlaceTwice,
    NoRodNamed,
    ClampOrSprings,
    ClampFalse,
    NeedsClampOrSprings,
    SupportTwice,
    JointNameTaken,
    JointToItself,
    JointKindValue,
    BelongsToHinge,
    BelongsToLink,
    JointApart,
    TransmitDigits,
    MassBelow0,
    MassDoesNothing,
    LoadKindValue,
    // The file
    CannotRead,
    FileTooLarge,
    // The runs
    RefinedTooLarge,
    TooManyRecords,
    TooManyNodeRecords,
    TooManyJointSets,
    PassTooLarge,
    FreeBody,
    CountableFrom,
    Count // of the ids
};

// An argument of a fault: the same text in both languages (a key, a name, a number) or a word of
// each language.
struct FaultWord {
    FaultWord(std::string same) : english(same), russian(std::move(same)) {}
    FaultWord(const char* same) : FaultWord(std::string(same)) {}
    FaultWord(std::string english, std::string russian)
        : english(std::move(english)), russian(std::move(russian))
    {
    }
    const std::string& In(Language language) const
    {
        return language == Language::English ? english : russian;
    }
    std::string english, russian;
};

// A fault with its arguments.
struct FaultText {
    FaultId id;
    std::vector<FaultWord> args = {};
    std::string In(Language language) const;
};

// A template of no arguments as a word for another's argument.
FaultWord Word(FaultId id);

// The system's reason for a failed read (errno) in both languages: the C library's own text in
// English.
FaultWord SystemReason(int error);

// An error whose text the window shows in its language: `prefix` (a file's name and place, the
// same in both) and the fault. what() is the English text.
class FaultError : public std::invalid_argument {
public:
    FaultError(std::string prefix, FaultText fault)
        : std::invalid_argument(prefix + fault.In(Language::English)),
          prefix_(std::move(prefix)), fault_(std::move(fault))
    {
    }
    explicit FaultError(FaultText fault) : FaultError("", std::move(fault)) {}
    std::string In(Language language) const { return prefix_ + fault_.In(language); }

private:
    std::string prefix_;
    FaultText fault_;
};
