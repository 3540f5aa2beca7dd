#pragma once

#include "model/UserStructure.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The values the window edits in a structure file (a hinge's transmit, a link's compliances, a
// load's amplitude), written into the file's own text so that the engineer's comments, layout,
// key order and number spellings stay as they were.

// The file's text no longer describes the structure being edited, apart from the edited values:
// it was changed since it was opened.
class StructureFileChanged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// text with edited's values of those three kinds where they differ from the ones text holds,
// each written in place of the old value (a compliance item by item); a hinge without
// "transmit" or a link without "compliances" gets the key after its last member, on a line of
// its own in the members' indentation where they stand a line each. Every other byte is kept.
// Throws StructureFileError where text, or the text edited, does not read as a structure file
// (source naming it), StructureFileChanged where text reads as a structure other than edited
// apart from those values.
std::string EditedStructureFileText(std::string_view text, const UserStructure& edited,
                                    const std::string& source);
