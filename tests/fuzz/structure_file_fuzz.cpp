// One input of the structure file reader's fuzzing: any bytes are a file. A file either reads
// into a structure that keeps every rule the reader promises, or is refused with one line that
// names the file; anything else (another exception, a crash, a sanitizer's report) is a fault.
#include "model/StructureFileReader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Takes the bytes of one input through the reader and holds the outcome to its rules. A parsed
// structure goes to CheckStructure, which judges each rod's length before any point on that rod is
// divided by it, and sends the points to CheckPoint. A refusal has its messages checked in both
// languages. A failed check ends in Broken, whose abort the fuzzer or test run sees as a crash;
// exceptions of other types are left to escape for the same effect.
[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "structure file fuzz: %s\n", what);
    std::abort();
}

void CheckPoint(const UserStructure& s, const RodPoint& p)
{
    // Must come before the index is used below; Broken does not return, so a bad rod is never
    // read.
    if (p.rod < 0 || p.rod >= static_cast<int>(s.rods.size()))
        Broken("a point on a rod that is not");
    const UserRod& rod = s.rods[p.rod];
    const double l = RodLength(rod);
    const long n = SegmentCount(l, s.model.segment);
    // Position counted in segments: with l = 2 and n = 4, x = 1.5 gives 3, a boundary, while x =
    // 1.6 gives 3.2 and is refused.
    const double boundaries = p.x / (l / n);
    // Written as a negation so that a NaN x, for which both comparisons are false, is refused too.
    if (!(p.x >= 0 && p.x <= l) || std::fabs(boundaries - std::round(boundaries)) > 1e-6)
        Broken("a point off its rod's segment boundaries");
}

void CheckStructure(const UserStructure& s)
{
    if (s.rods.empty() || s.rods.size() > static_cast<size_t>(MaxRods))
        Broken("a rod count out of bounds");
    long segments = 0;
    for (const UserRod& rod : s.rods) {
        const double l = RodLength(rod);
        if (!(l > 0) || !std::isfinite(l) || !rod.n)
            Broken("a rod without length or n");
        segments += SegmentCount(l, s.model.segment);
        const Point3& n = *rod.n;
        if (std::fabs(n[0] * n[0] + n[1] * n[1] + n[2] * n[2] - 1) > 1e-9)
            Broken("an n of other length than 1");
        // A node holds just its x, so the rod's index comes from its address in the vector; this
        // works because rod is a reference, not a copy.
        for (double x : rod.nodes)
            CheckPoint(s, {static_cast<int>(&rod - s.rods.data()), x});
    }
    if (segments > MaxSegments)
        Broken("more segments than the limit");
    for (const UserSupport& u : s.supports)
        CheckPoint(s, u.at);
    for (const UserJoint& j : s.joints) {
        CheckPoint(s, j.a);
        CheckPoint(s, j.b);
        if (j.a.rod == j.b.rod)
            Broken("a joint of a rod to itself");
    }
    for (const UserMass& m : s.masses)
        CheckPoint(s, m.at);
    for (const UserAbsorber& a : s.absorbers)
        CheckPoint(s, a.at);
    for (const UserLoad& l : s.loads) {
        CheckPoint(s, l.at);
        if (l.entry < 0 || l.entry > 5 || !std::isfinite(l.amplitude))
            Broken("a load of no kind or a non-finite amplitude");
    }
    for (double v : {s.model.area, s.model.inertia, s.model.young, s.model.shear, s.model.density,
                     s.model.segment})
        if (!(v > 0) || !std::isfinite(v))
            Broken("a model value not above 0");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        CheckStructure(ParseStructureText(text, "f.json"));
    } catch (const StructureFileError& error) {
        if (error.In(Language::English) != error.what())
            Broken("an English message other than what()");
        for (const Language language : {Language::English, Language::Russian}) {
            const std::string message = error.In(language);
            if (message.substr(0, 7) != "f.json:")
                Broken("a message that does not name the file");
            // The cast matters where char is signed: a byte such as 0xD0 in Russian text would be
            // negative and pass for a control character.
            for (const char c : message)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    Broken("a message with a control character: not one plain line");
            if (message.size() > 1000)
                Broken("a message too long to read");
        }
    }
    return 0;
}
