/*
 * Turns a structure held in memory back into JSON text. StructureFileText opens the object with
 * the name and the model, then appends the lists from rods to loads through List, which asks a
 * lambda for the inside of one object per line. Place and Section give fragments without braces,
 * so their callers set the punctuation around them. Rod indices, load entries and joint kinds
 * index arrays directly and must already be in range.
 */
#include "model/StructureFileWriter.h"

#include "model/ShortestNumberText.h"

#include <string>

namespace {

// A JSON string: quotes, backslashes and control characters escaped.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    // Bytes from 0x20 up, other than quotes and backslashes, pass unchanged, so UTF-8 sequences
    // survive. The cast to unsigned char matters where char is signed: bytes from 0x80 up would
    // otherwise compare as negative and be escaped.
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

template <typename Array> std::string Numbers(const Array& values)
{
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : "") + ShortestNumberText(values[i]);
    return out + "]";
}

// The structure refers to a rod by index, the file by name, so p.rod must be a valid index into
// s.rods.
std::string Place(const UserStructure& s, const RodPoint& p)
{
    return "\"rod\": " + Quoted(s.rods[p.rod].name) + ", \"x\": " + ShortestNumberText(p.x);
}

void Section(std::string& out, const SectionValues& v)
{
    const std::pair<const char*, const std::optional<double>*> keys[] = {{"area", &v.area},
                                                                         {"inertia", &v.inertia},
                                                                         {"young", &v.young},
                                                                         {"shear", &v.shear},
                                                                         {"density", &v.density}};
    // Only values the rod has itself are written. Writing the model's default here would pin it to
    // the rod, and a later change of the model would no longer reach it. Each piece starts with a
    // comma, so a key must already stand on the line.
    for (const auto& [key, value] : keys)
        if (*value)
            out += std::string(", \"") + key + "\": " + ShortestNumberText(**value);
}

// One list of objects, a line each.
template <typename Item, typename Line>
void List(std::string& out, const char* key, const std::vector<Item>& items, Line line)
{
    // An empty list leaves out its key altogether. Otherwise the leading comma relies on an
    // earlier member of the object, and the last item gets none because JSON allows no trailing
    // comma.
    if (items.empty())
        return;
    out += ",\n  \"" + std::string(key) + "\": [\n";
    for (size_t i = 0; i < items.size(); ++i)
        out += "    {" + line(items[i], i) + (i + 1 < items.size() ? "},\n" : "}\n");
    out += "  ]";
}

} // namespace

std::string StructureFileText(const UserStructure& s)
{
    static const char* loadKinds[6] = {"Qk", "Qn", "Qb", "Mk", "Mn", "Mb"};
    static const char* jointKinds[3] = {"rigid", "hinge", "link"};
    const StructureDefaults& m = s.model;
    std::string out = "{\n  \"name\": " + Quoted(s.name) +
                      ",\n  \"model\": {\"area\": " + ShortestNumberText(m.area) +
                      ", \"inertia\": " + ShortestNumberText(m.inertia) +
                      ", \"young\": " + ShortestNumberText(m.young) +
                      ", \"shear\": " + ShortestNumberText(m.shear) +
                      ", \"density\": " + ShortestNumberText(m.density) +
                      ", \"segment\": " + ShortestNumberText(m.segment) + ", \"conventions\": " +
                      (m.conventions == Conventions::Beam ? "\"beam\"" : "\"program\"") + "}";
    List(out, "rods", s.rods, [](const UserRod& rod, size_t) {
        std::string line = "\"name\": " + Quoted(rod.name) + ", \"from\": " + Numbers(rod.from) +
                           ", \"to\": " + Numbers(rod.to);
        if (rod.n)
            line += ", \"n\": " + Numbers(*rod.n);
        Section(line, rod.section);
        if (!rod.nodes.empty())
            line += ", \"nodes\": " + Numbers(rod.nodes);
        return line;
    });
    List(out, "supports", s.supports, [&s](const UserSupport& u, size_t) {
        return Place(s, u.at) + (u.clamp ? std::string(", \"clamp\": true")
                                         : ", \"springs\": " + Numbers(u.springs));
    });
    List(out, "joints", s.joints, [&s](const UserJoint& j, size_t i) {
        std::string line;
        // At index 2 the name "joints[2]" is left out, but "joints[1]" is written, since it does
        // not match the joint's position.
        if (j.name != "joints[" + std::to_string(i) + "]") // the reader's name for none
            line += "\"name\": " + Quoted(j.name) + ", ";
        line += "\"a\": {" + Place(s, j.a) + "}, \"b\": {" + Place(s, j.b) + "}, \"kind\": \"" +
                jointKinds[static_cast<int>(j.kind)] + "\"";
        if (j.kind == JointKind::Hinge) {
            std::string digits;
            // One digit per entry, in order: five true entries and then a false one give "111110".
            for (bool t : j.transmit)
                digits += t ? '1' : '0';
            line += ", \"transmit\": \"" + digits + "\"";
        }
        if (j.kind == JointKind::Link)
            line += ", \"compliances\": " + Numbers(j.compliances);
        return line;
    });
    List(out, "masses", s.masses, [&s](const UserMass& m, size_t) {
        return Place(s, m.at) + ", \"mass\": " + ShortestNumberText(m.mass) +
               ", \"rotary\": " + Numbers(m.rotary);
    });
    List(out, "absorbers", s.absorbers, [&s](const UserAbsorber& a, size_t) {
        return Place(s, a.at) + ", \"mass\": " + ShortestNumberText(a.mass) +
               ", \"stiffness\": " + Numbers(a.stiffness);
    });
    List(out, "loads", s.loads, [&s](const UserLoad& load, size_t) {
        return Place(s, load.at) + ", \"kind\": \"" + loadKinds[load.entry] +
               "\", \"amplitude\": " + ShortestNumberText(load.amplitude);
    });
    return out + "\n}\n";
}
