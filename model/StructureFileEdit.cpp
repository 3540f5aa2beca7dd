#include "model/StructureFileEdit.h"

#include "model/PlacedJson.h"
#include "model/ShortestNumberText.h"
#include "model/StructureFileReader.h"
#include "model/StructureFileWriter.h"

#include <algorithm>
#include <vector>

namespace {

// Bytes [from, to) of the text replaced by `with`; from == to inserts.
struct Splice {
    size_t from = 0, to = 0;
    std::string with;
};

// Whether the two hold the same values apart from the edited ones. The written text holds every
// value a structure does, so equal texts are equal structures.
bool SameApartFromEdits(UserStructure onDisk, const UserStructure& edited)
{
    if (onDisk.joints.size() != edited.joints.size() || onDisk.loads.size() != edited.loads.size())
        return false;
    for (size_t j = 0; j < onDisk.joints.size(); ++j) {
        onDisk.joints[j].transmit = edited.joints[j].transmit;
        onDisk.joints[j].compliances = edited.joints[j].compliances;
    }
    for (size_t i = 0; i < onDisk.loads.size(); ++i)
        onDisk.loads[i].amplitude = edited.loads[i].amplitude;
    return StructureFileText(onDisk) == StructureFileText(edited);
}

const PlacedJson* Member(const PlacedJson& object, std::string_view key)
{
    for (const auto& [name, value] : object.members)
        if (name == key)
            return &value;
    return nullptr;
}

std::string TransmitText(const std::array<bool, 6>& transmit)
{
    std::string digits = "\"";
    for (const bool t : transmit)
        digits += t ? '1' : '0';
    return digits + "\"";
}

std::string NumbersText(const std::array<double, 6>& values)
{
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : "") + ShortestNumberText(values[i]);
    return out + "]";
}

// The splices that add `member` ("key": value) to the object after its last member: on a line
// of its own, in that member's indentation and the file's line break, where the last member
// starts a line of the object; else on the same line after ", ".
std::vector<Splice> Added(std::string_view text, const PlacedJson& object,
                          const std::string& member)
{
    const PlacedJson& last = object.members.back().second;
    const size_t lineStart = text.rfind('\n', last.place.offset);
    if (lineStart == std::string_view::npos || lineStart < object.place.offset)
        return {{last.end, last.end, ", " + member}};
    const std::string lineBreak = lineStart > 0 && text[lineStart - 1] == '\r' ? "\r\n" : "\n";
    const size_t indentEnd = text.find_first_not_of(" \t", lineStart + 1);
    const std::string indent(text.substr(lineStart + 1, indentEnd - lineStart - 1));
    // A // comment after the last member stays on its line, the new member below it.
    size_t lineEnd = text.find('\n', last.end);
    if (lineEnd == std::string_view::npos)
        lineEnd = text.size();
    else if (lineEnd > last.end && text[lineEnd - 1] == '\r')
        --lineEnd;
    const std::string_view rest = text.substr(last.end, lineEnd - last.end);
    const size_t restStart = rest.find_first_not_of(" \t");
    if (restStart == std::string_view::npos || rest.substr(restStart, 2) == "//")
        return {{last.end, last.end, ","}, {lineEnd, lineEnd, lineBreak + indent + member}};
    return {{last.end, last.end, "," + lineBreak + indent + member}};
}

void JointSplices(std::string_view text, const PlacedJson& object, const UserJoint& was,
                  const UserJoint& now, std::vector<Splice>& splices)
{
    if (now.kind == JointKind::Hinge && now.transmit != was.transmit) {
        if (const PlacedJson* transmit = Member(object, "transmit"))
            splices.push_back({transmit->place.offset, transmit->end, TransmitText(now.transmit)});
        else
            for (Splice& s : Added(text, object, "\"transmit\": " + TransmitText(now.transmit)))
                splices.push_back(std::move(s));
    }
    if (now.kind == JointKind::Link && now.compliances != was.compliances) {
        if (const PlacedJson* compliances = Member(object, "compliances")) {
            for (size_t c = 0; c < now.compliances.size(); ++c)
                if (now.compliances[c] != was.compliances[c])
                    splices.push_back({compliances->items[c].place.offset,
                                       compliances->items[c].end,
                                       ShortestNumberText(now.compliances[c])});
        } else {
            for (Splice& s :
                 Added(text, object, "\"compliances\": " + NumbersText(now.compliances)))
                splices.push_back(std::move(s));
        }
    }
}

std::string Spliced(std::string_view text, std::vector<Splice> splices)
{
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.from < b.from; });
    std::string out;
    size_t at = 0;
    for (const Splice& s : splices) {
        out.append(text.substr(at, s.from - at));
        out += s.with;
        at = s.to;
    }
    out.append(text.substr(at));
    return out;
}

} // namespace

std::string EditedStructureFileText(std::string_view text, const UserStructure& edited,
                                    const std::string& source)
{
    const UserStructure onDisk = ParseStructureText(text, source);
    if (!SameApartFromEdits(onDisk, edited))
        throw StructureFileChanged("the file was changed since it was opened");
    // The reader has checked the keys and their types, and keeps the lists' order.
    const PlacedJson root = ReadPlacedJson(text);
    std::vector<Splice> splices;
    if (const PlacedJson* joints = Member(root, "joints"))
        for (size_t j = 0; j < edited.joints.size(); ++j)
            JointSplices(text, joints->items[j], onDisk.joints[j], edited.joints[j], splices);
    if (const PlacedJson* loads = Member(root, "loads"))
        for (size_t i = 0; i < edited.loads.size(); ++i)
            if (edited.loads[i].amplitude != onDisk.loads[i].amplitude) {
                const PlacedJson& amplitude = *Member(loads->items[i], "amplitude");
                splices.push_back({amplitude.place.offset, amplitude.end,
                                   ShortestNumberText(edited.loads[i].amplitude)});
            }
    std::string out = Spliced(text, std::move(splices));
    ParseStructureText(out, source); // an edited value the reader refuses is not saved
    return out;
}
