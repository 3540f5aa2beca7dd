/*
 * Turns the JSON text of a structure file into a UserStructure, or throws StructureFileError at
 * the first fault found. ReadStructureFile loads the text and ParseStructureText parses it into a
 * tree of placed values, which StructureReader walks once. StructureReader decides what each list
 * means, while FileReader checks keys, types and ranges and words each fault with its place and
 * key. The order matters: the model's segment length cuts the rods, and the rods' names and
 * segment counts then resolve the points of supports, joints, masses, absorbers and loads. Those
 * points are snapped onto segment boundaries, so later code can compare them exactly.
 */
#include "model/StructureFileReader.h"

#include "model/PlacedJson.h"
#include "model/ShortestNumberText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>

namespace {

using Json = PlacedJson;
using Type = PlacedJson::Type;

double Norm(const Point3& v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

Point3 Minus(const Point3& a, const Point3& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// Right-handed, so x cross y is +z; DefaultN depends on this for the sign of n.
Point3 Cross(const Point3& a, const Point3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Point3 Scaled(const Point3& v, double s)
{
    return {v[0] * s, v[1] * s, v[2] * s};
}

// "FILE:LINE:COLUMN: ", the start of a message about the value at place.
std::string PlacePrefix(const std::string& source, TextPlace place)
{
    return source + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
}

// Reads one file's values, each fault thrown with the file's name, the value's place and key.
class FileReader {
public:
    explicit FileReader(const std::string& source) : source_(source) {}

    // Throws and never returns, which is why callers use a value right after their check without
    // an else.
    [[noreturn]] void Fail(const Json& at, const std::string& key, FaultText fault) const
    {
        std::string prefix = PlacePrefix(source_, at.place);
        // The key is empty for the root object, whose faults carry the place alone.
        if (!key.empty())
            prefix += key + ": ";
        throw StructureFileError(prefix, std::move(fault));
    }

    // Refuses a member of object that is not among known, naming those that are.
    void OnlyKeys(const Json& object, const std::string& key,
                  std::initializer_list<const char*> known) const
    {
        // Checked before the values are read, so a misspelt optional key is refused instead of
        // silently leaving its default in force.
        for (const auto& [name, value] : object.members)
            if (std::none_of(known.begin(), known.end(),
                             [&name = name](const char* k) { return name == k; })) {
                std::string list;
                for (const char* k : known)
                    list += (list.empty() ? "" : ", ") + std::string(k);
                // The name comes from the file and may hold any characters, so it is escaped
                // before it becomes part of the message.
                Fail(value, Join(key, EscapedJsonText(name)), {FaultId::UnknownKey, {list}});
            }
    }

    // Members of the root stand alone, as in "rods"; deeper ones are dotted, as in "model.area".
    static std::string Join(const std::string& key, const std::string& member)
    {
        return key.empty() ? member : key + "." + member;
    }
    // Counts from 0, so the third rod is "rods[2]".
    static std::string Item(const std::string& key, size_t i)
    {
        return key + "[" + std::to_string(i) + "]";
    }

    // Null where the key is absent, which is how callers tell an optional key left out from one
    // given. The pointer leads into the tree and lasts as long as it does.
    const Json* Find(const Json& object, const char* name) const
    {
        for (const auto& [key, value] : object.members)
            if (key == name)
                return &value;
        return nullptr;
    }
    // A missing key has no place of its own, so the fault points at the object that lacks it.
    const Json& Need(const Json& object, const std::string& key, const char* name) const
    {
        const Json* value = Find(object, name);
        if (!value)
            Fail(object, key, {FaultId::NeedsKey, {name}});
        return *value;
    }

    // The type must match exactly with no conversion: a number written in quotes is a string and
    // is refused where a number is needed.
    void NeedType(const Json& value, const std::string& key, Type type) const
    {
        if (value.type != type)
            Fail(value, key,
                 {FaultId::NeedsType, {Word(JsonTypeName(type)), Word(JsonTypeName(value.type))}});
    }

    const Json& Object(const Json& value, const std::string& key) const
    {
        NeedType(value, key, Type::Object);
        return value;
    }

    // An array of at most `most` items.
    const std::vector<Json>& Array(const Json& value, const std::string& key, int most) const
    {
        NeedType(value, key, Type::Array);
        // The limit is checked before any item is read, so an overlong list costs no further work
        // here.
        if (value.items.size() > static_cast<size_t>(most))
            Fail(value, key,
                 {FaultId::TooManyItems,
                  {std::to_string(value.items.size()), std::to_string(most)}});
        return value.items;
    }

    const std::string& String(const Json& value, const std::string& key) const
    {
        NeedType(value, key, Type::String);
        return value.text;
    }

    bool Boolean(const Json& value, const std::string& key) const
    {
        NeedType(value, key, Type::Boolean);
        return value.boolean;
    }

    double Number(const Json& value, const std::string& key) const
    {
        NeedType(value, key, Type::Number);
        return value.number;
    }

    double Positive(const Json& value, const std::string& key, FaultId unit) const
    {
        const double number = Number(value, key);
        // Written as a negated comparison so that a value that does not compare, such as NaN,
        // would be refused along with 0 and the negatives.
        if (!(number > 0))
            Fail(value, key, {FaultId::MustBeAbove0, {Word(unit), ShortestNumberText(number)}});
        return number;
    }

    // N numbers, each 0 or above where nonNegative; with nonNegative, not all 0.
    template <size_t N>
    std::array<double, N> Numbers(const Json& value, const std::string& key, bool nonNegative,
                                  const FaultWord& what) const
    {
        // A wrong type and a wrong count give the same fault, since both are mended by writing N
        // numbers.
        if (value.type != Type::Array || value.items.size() != N)
            Fail(value, key, {FaultId::NeedsNumbers, {std::to_string(N), what}});
        std::array<double, N> numbers{};
        for (size_t i = 0; i < N; ++i) {
            // A faulty item is reported at its own place and index, such as
            // "supports[0].springs[3]", not at the start of the array.
            numbers[i] = Number(value.items[i], Item(key, i));
            if (nonNegative && numbers[i] < 0)
                Fail(value.items[i], Item(key, i),
                     {FaultId::MustBe0OrAbove, {ShortestNumberText(numbers[i])}});
        }
        return numbers;
    }

    // For values where one direction may be free but not all of them: {0, 0, 5} passes, {0, 0, 0}
    // is refused. The signs are checked first, so all zero really means nothing is held.
    template <size_t N>
    std::array<double, N> SomeAbove0(const Json& value, const std::string& key, FaultId what) const
    {
        const std::array<double, N> numbers = Numbers<N>(value, key, true, Word(what));
        if (std::all_of(numbers.begin(), numbers.end(), [](double v) { return v == 0; }))
            Fail(value, key, {FaultId::AllZero, {std::to_string(N)}});
        return numbers;
    }

private:
    std::string source_;
};

// The structure's pieces, read in order: the model and the rods first, so that every point can
// be checked against its rod.
class StructureReader {
public:
    // The root is kept by reference and must outlive the reader.
    StructureReader(const Json& root, const std::string& source) : root_(root), f_(source) {}

    // Good for one call: the result is moved out of s_ at the end, and the rod index and segment
    // counts are not reset.
    UserStructure Read()
    {
        // The root may be any JSON value, so its type is settled before its members are looked at.
        f_.Object(root_, "");
        f_.OnlyKeys(
            root_, "",
            {"name", "model", "rods", "supports", "joints", "masses", "absorbers", "loads"});
        if (const Json* name = f_.Find(root_, "name"))
            s_.name = f_.String(*name, "name");
        // Must come before the rods: their segment counts are taken from model.segment, wherever
        // the file places the two keys.
        if (const Json* model = f_.Find(root_, "model"))
            Model(*model);
        // The only key the root must have; the other lists may be left out and then stay empty.
        Rods(f_.Need(root_, "", "rods"));
        List("supports", [this](const Json& v, const std::string& k) { Support(v, k); });
        List("joints", [this](const Json& v, const std::string& k) { Joint(v, k); });
        List("masses", [this](const Json& v, const std::string& k) { Mass(v, k); });
        List("absorbers", [this](const Json& v, const std::string& k) { Absorber(v, k); });
        List("loads", [this](const Json& v, const std::string& k) { Load(v, k); });
        // s_ is a member, so without the move the whole structure would be copied.
        return std::move(s_);
    }

private:
    // Each item is checked to be an object before read gets it, so the item readers can go
    // straight to their keys.
    template <typename ReadItem> void List(const char* name, ReadItem read)
    {
        const Json* list = f_.Find(root_, name);
        if (!list)
            return;
        const std::vector<Json>& items = f_.Array(*list, name, MaxListItems);
        for (size_t i = 0; i < items.size(); ++i)
            read(f_.Object(items[i], FileReader::Item(name, i)), FileReader::Item(name, i));
    }

    // Shared by the model and each rod. A key left out leaves its optional unset, which keeps "not
    // given" apart from any number.
    void Section(const Json& object, const std::string& key, SectionValues& values)
    {
        struct Entry {
            const char* name;
            FaultId unit;
            std::optional<double> SectionValues::*member;
        };
        // One row for each key, its unit for the message and the field it fills; a key added here
        // must also be added to the OnlyKeys lists of Model and Rods, or it is refused before it
        // is read.
        static const Entry entries[] = {
            {"area", FaultId::UnitSquareMetres, &SectionValues::area},
            {"inertia", FaultId::UnitMetresToTheFourth, &SectionValues::inertia},
            {"young", FaultId::UnitPascal, &SectionValues::young},
            {"shear", FaultId::UnitPascal, &SectionValues::shear},
            {"density", FaultId::UnitDensity, &SectionValues::density}};
        for (const Entry& e : entries)
            if (const Json* value = f_.Find(object, e.name))
                values.*e.member = f_.Positive(*value, FileReader::Join(key, e.name), e.unit);
    }

    void Model(const Json& value)
    {
        const Json& model = f_.Object(value, "model");
        f_.OnlyKeys(model, "model",
                    {"area", "inertia", "young", "shear", "density", "segment", "conventions"});
        // Read into optionals first, so that only the values given replace the defaults already
        // held in s_.model.
        SectionValues given;
        Section(model, "model", given);
        StructureDefaults& d = s_.model;
        d.area = given.area.value_or(d.area);
        d.inertia = given.inertia.value_or(d.inertia);
        d.young = given.young.value_or(d.young);
        d.shear = given.shear.value_or(d.shear);
        d.density = given.density.value_or(d.density);
        if (const Json* segment = f_.Find(model, "segment"))
            d.segment = f_.Positive(*segment, "model.segment", FaultId::UnitMetres);
        if (const Json* conventions = f_.Find(model, "conventions")) {
            const std::string& text = f_.String(*conventions, "model.conventions");
            if (text != "program" && text != "beam")
                f_.Fail(*conventions, "model.conventions",
                        {FaultId::ConventionsValue, {QuotedJsonText(text)}});
            d.conventions = text == "beam" ? Conventions::Beam : Conventions::Program;
        }
    }

    // A place on a rod of length l cut into n segments, snapped onto its boundary.
    double OnBoundary(const Json& value, const std::string& key, int rod)
    {
        // Places that mean the same boundary all return the identical double, computed by one
        // expression from rod, n and boundary number. Nodes and Support rely on this when they
        // compare places with ==.
        const double x = f_.Number(value, key);
        const double l = RodLength(s_.rods[rod]);
        const long n = segments_[rod];
        const std::string name = QuotedJsonText(s_.rods[rod].name);
        // The ends are allowed the same tolerance as the inner boundaries, so a length typed with
        // a rounded last digit is still on the rod.
        if (x < -PlaceTolerance || x > l + PlaceTolerance)
            f_.Fail(value, key,
                    {FaultId::OffRod, {ShortestNumberText(x), name, ShortestNumberText(l)}});
        // With l = 2 and n = 4 the step is 0.5. A place of 1.0 is boundary 2 and is returned as 2
        // * 2 / 4 = 1; a place of 0.7 is nearest to boundary 1, 0.2 away, and is refused with 0.5
        // and 1 named as its neighbours.
        const double step = l / n;
        const long nearest = std::clamp(std::lround(x / step), 0L, n);
        if (std::fabs(x - l * nearest / n) > PlaceTolerance) {
            // Held to n - 1 so that below + 1 is still a boundary of the rod when both neighbours
            // are named.
            const long below = std::clamp(static_cast<long>(std::floor(x / step)), 0L, n - 1);
            f_.Fail(value, key,
                    {FaultId::BetweenBoundaries,
                     {ShortestNumberText(x), ShortestNumberText(l * below / n),
                      ShortestNumberText(l * (below + 1) / n), name, std::to_string(n),
                      ShortestNumberText(step)}});
        }
        // The end itself, not a rounding of it beyond the rod.
        return nearest == n ? l : l * nearest / n;
    }

    // The given n need not be square to the rod or of unit length: for a rod along x, {5, 1, 0}
    // loses its part along the rod and becomes {0, 1, 0}. Needs a rod already known to have
    // length, as it divides by it.
    Point3 Direction(const Json& value, const std::string& key, const UserRod& rod)
    {
        const Point3 n = f_.Numbers<3>(value, key, false, "x, y, z");
        const Point3 k = Scaled(Minus(rod.to, rod.from), 1 / RodLength(rod));
        // Its part across the rod, which must be a clear direction.
        const double along = n[0] * k[0] + n[1] * k[1] + n[2] * k[2];
        const Point3 across = Minus(n, Scaled(k, along));
        const double size = Norm(across);
        // Measured against the size of n, so the scale it is written in does not matter. A zero
        // vector fails too, since 0 is not above 0.
        if (!(size > 1e-6 * Norm(n)))
            f_.Fail(value, key, {FaultId::AlongRod});
        return Scaled(across, 1 / size);
    }

    void Rods(const Json& value)
    {
        const std::vector<Json>& rods = f_.Array(value, "rods", MaxRods);
        if (rods.empty())
            f_.Fail(value, "rods", {FaultId::NeedsARod});
        // Segments of the rods so far; the limit holds for the whole structure, not for each rod.
        long total = 0;
        for (size_t r = 0; r < rods.size(); ++r) {
            const std::string key = FileReader::Item("rods", r);
            const Json& object = f_.Object(rods[r], key);
            f_.OnlyKeys(object, key,
                        {"name", "from", "to", "n", "nodes", "area", "inertia", "young", "shear",
                         "density"});
            UserRod rod;
            const Json& name = f_.Need(object, key, "name");
            rod.name = f_.String(name, key + ".name");
            // A name heads the rod's block of the listing: one short line.
            if (rod.name.empty() || rod.name.size() > MaxNameBytes ||
                std::any_of(rod.name.begin(), rod.name.end(), [](char c) {
                    // Where char is signed, the bytes of a non-ASCII letter are negative and would
                    // count as control characters without the cast.
                    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                }))
                f_.Fail(name, key + ".name", {FaultId::NameBytes, {std::to_string(MaxNameBytes)}});
            // emplace leaves an existing entry alone, so at->second is the index of the rod that
            // took the name first.
            if (const auto [at, added] = rodIndex_.emplace(rod.name, static_cast<int>(r)); !added)
                f_.Fail(name, key + ".name",
                        {FaultId::RodNameTaken,
                         {QuotedJsonText(rod.name), std::to_string(at->second)}});
            rod.from = f_.Numbers<3>(f_.Need(object, key, "from"), key + ".from", false, "x, y, z");
            const Json& to = f_.Need(object, key, "to");
            rod.to = f_.Numbers<3>(to, key + ".to", false, "x, y, z");
            const double l = RodLength(rod);
            // Finite coordinates can still give an infinite length, as the square of 1e200
            // overflows.
            if (!std::isfinite(l))
                f_.Fail(to, key + ".to", {FaultId::RodTooLong});
            // Refused before Direction, DefaultN and OnBoundary run, since all of them divide by
            // the length or by a part of it.
            if (!(l > PlaceTolerance))
                f_.Fail(to, key + ".to", {FaultId::RodNoLength});
            // Compared as a quotient before SegmentCount turns it into a long, because a huge rod
            // over a tiny segment could give a number no long can hold.
            if (l / s_.model.segment > MaxSegments - total)
                f_.Fail(object, key, {FaultId::TooManySegments, {std::to_string(MaxSegments)}});
            const long n = SegmentCount(l, s_.model.segment);
            total += n;
            // Kept in step with s_.rods: entry r of both belongs to rod r.
            segments_.push_back(n);
            rod.n = f_.Find(object, "n") ? Direction(*f_.Find(object, "n"), key + ".n", rod)
                                         : DefaultN(rod);
            Section(object, key, rod.section);
            // The rod must be stored before its nodes are read, because Nodes and OnBoundary look
            // it up by index.
            s_.rods.push_back(rod);
            if (const Json* nodes = f_.Find(object, "nodes"))
                Nodes(*nodes, key + ".nodes", static_cast<int>(r));
        }
    }

    // Along +x: n = +y and b = +z, as the seven structures have them. Otherwise n is the unit of
    // z x k, across the rod in the plane normal to z, and a rod along z has n = +x.
    static Point3 DefaultN(const UserRod& rod)
    {
        // A rod along +y has k = {0, 1, 0}, and z x k gives n = {-1, 0, 0}.
        const Point3 d = Minus(rod.to, rod.from);
        const Point3 k = Scaled(d, 1 / Norm(d));
        const Point3 n = Cross({0, 0, 1}, k);
        const double size = Norm(n);
        // The size is the sine of the angle between the rod and z; near 0 the cross product is
        // mostly rounding and gives no usable direction.
        return size > 1e-9 ? Scaled(n, 1 / size) : Point3{1, 0, 0};
    }

    void Nodes(const Json& value, const std::string& key, int rod)
    {
        const std::vector<Json>& places = f_.Array(value, key, MaxListItems);
        std::vector<double>& nodes = s_.rods[rod].nodes;
        for (size_t i = 0; i < places.size(); ++i) {
            const double x = OnBoundary(places[i], FileReader::Item(key, i), rod);
            // Exact comparison is enough after snapping: two spellings within tolerance of one
            // boundary have become the same number.
            if (std::find(nodes.begin(), nodes.end(), x) != nodes.end())
                f_.Fail(places[i], FileReader::Item(key, i),
                        {FaultId::PlaceTwice, {ShortestNumberText(x)}});
            nodes.push_back(x);
        }
        // The file may list nodes in any order; from here on they ascend along the rod.
        std::sort(nodes.begin(), nodes.end());
    }

    // Finds rods already read, so it works only after Rods has filled the index.
    int RodNamed(const Json& value, const std::string& key)
    {
        const std::string& name = f_.String(value, key);
        const auto found = rodIndex_.find(name);
        if (found == rodIndex_.end())
            f_.Fail(value, key, {FaultId::NoRodNamed, {QuotedJsonText(name)}});
        return found->second;
    }

    // "rod" and "x" of object.
    RodPoint Point(const Json& object, const std::string& key)
    {
        RodPoint point;
        // The rod comes first, as x can only be checked against that rod's length and segments.
        point.rod = RodNamed(f_.Need(object, key, "rod"), FileReader::Join(key, "rod"));
        point.x = OnBoundary(f_.Need(object, key, "x"), FileReader::Join(key, "x"), point.rod);
        return point;
    }

    void Support(const Json& object, const std::string& key)
    {
        f_.OnlyKeys(object, key, {"rod", "x", "clamp", "springs"});
        UserSupport support;
        support.at = Point(object, key);
        const Json* clamp = f_.Find(object, "clamp");
        const Json* springs = f_.Find(object, "springs");
        // Exactly one of the two must be given, and a clamp must be true: a support that holds
        // nothing is refused.
        if (clamp && springs)
            f_.Fail(*springs, key + ".springs", {FaultId::ClampOrSprings});
        if (clamp) {
            support.clamp = f_.Boolean(*clamp, key + ".clamp");
            if (!support.clamp)
                f_.Fail(*clamp, key + ".clamp", {FaultId::ClampFalse});
        } else if (springs) {
            support.springs =
                f_.SomeAbove0<6>(*springs, key + ".springs", FaultId::SpringsOfSupport);
        } else {
            f_.Fail(object, key, {FaultId::NeedsClampOrSprings});
        }
        // Compares rod and place, not the point in space, so the ends of two rods that meet can
        // each have a support.
        for (size_t i = 0; i < s_.supports.size(); ++i)
            if (s_.supports[i].at.rod == support.at.rod && s_.supports[i].at.x == support.at.x)
                f_.Fail(object, key, {FaultId::SupportTwice, {std::to_string(i)}});
        s_.supports.push_back(support);
    }

    void Joint(const Json& object, const std::string& key)
    {
        f_.OnlyKeys(object, key, {"name", "a", "b", "kind", "transmit", "compliances"});
        UserJoint joint;
        // A joint without a name is called by its place in the list, such as "joints[2]".
        joint.name = key;
        if (const Json* name = f_.Find(object, "name")) {
            joint.name = f_.String(*name, key + ".name");
            if (!jointNames_.insert(joint.name).second)
                f_.Fail(*name, key + ".name",
                        {FaultId::JointNameTaken, {QuotedJsonText(joint.name)}});
        }
        const Json& a = f_.Need(object, key, "a");
        const Json& b = f_.Need(object, key, "b");
        for (const auto& [end, endKey] : {std::pair(&a, key + ".a"), std::pair(&b, key + ".b")}) {
            f_.Object(*end, endKey);
            f_.OnlyKeys(*end, endKey, {"rod", "x"});
        }
        joint.a = Point(a, key + ".a");
        joint.b = Point(b, key + ".b");
        // Refused even where the two places on the rod differ.
        if (joint.a.rod == joint.b.rod)
            f_.Fail(b, key + ".b.rod", {FaultId::JointToItself});
        const Json& kind = f_.Need(object, key, "kind");
        const std::string& kindText = f_.String(kind, key + ".kind");
        if (kindText == "rigid")
            joint.kind = JointKind::Rigid;
        else if (kindText == "hinge")
            joint.kind = JointKind::Hinge;
        else if (kindText == "link")
            joint.kind = JointKind::Link;
        else
            f_.Fail(kind, key + ".kind", {FaultId::JointKindValue, {QuotedJsonText(kindText)}});
        const Json* transmit = f_.Find(object, "transmit");
        const Json* compliances = f_.Find(object, "compliances");
        // A key that the joint's kind would ignore is refused, so no value in the file goes unused
        // without notice.
        if (transmit && joint.kind != JointKind::Hinge)
            f_.Fail(*transmit, key + ".transmit", {FaultId::BelongsToHinge});
        if (compliances && joint.kind != JointKind::Link)
            f_.Fail(*compliances, key + ".compliances", {FaultId::BelongsToLink});
        if (transmit)
            joint.transmit = Transmit(*transmit, key + ".transmit");
        // Negative compliances are refused, but all six may be 0, unlike a support's springs.
        if (compliances)
            joint.compliances =
                f_.Numbers<6>(*compliances, key + ".compliances", true, "Wk, Wn, Wb, Vk, Vn, Vb");
        // A rigid joint or a hinge needs its two points to coincide in space; a link may span a
        // gap.
        if (joint.kind != JointKind::Link) {
            const double apart = Norm(Minus(PointOnRod(s_.rods[joint.a.rod], joint.a.x),
                                            PointOnRod(s_.rods[joint.b.rod], joint.b.x)));
            if (apart > PlaceTolerance)
                f_.Fail(object, key, {FaultId::JointApart, {kindText, ShortestNumberText(apart)}});
        }
        // The file's order is kept; EditedStructureFileText pairs joints with the file's items by
        // index.
        s_.joints.push_back(joint);
    }

    std::array<bool, 6> Transmit(const Json& value, const std::string& key)
    {
        const std::string& text = f_.String(value, key);
        // Exactly six characters, so the loop below can index the text by component: "101000" lets
        // the first and third through.
        if (text.size() != 6 || text.find_first_not_of("01") != std::string::npos)
            f_.Fail(value, key, {FaultId::TransmitDigits, {QuotedJsonText(text)}});
        std::array<bool, 6> transmit{};
        for (int c = 0; c < 6; ++c)
            transmit[c] = text[c] == '1';
        return transmit;
    }

    void Mass(const Json& object, const std::string& key)
    {
        f_.OnlyKeys(object, key, {"rod", "x", "mass", "rotary"});
        UserMass mass;
        mass.at = Point(object, key);
        const Json& value = f_.Need(object, key, "mass");
        // Zero is allowed here for a point that has only rotary inertia; the check further down
        // refuses one with neither.
        mass.mass = f_.Number(value, key + ".mass");
        if (mass.mass < 0)
            f_.Fail(value, key + ".mass", {FaultId::MassBelow0, {ShortestNumberText(mass.mass)}});
        if (const Json* rotary = f_.Find(object, "rotary"))
            mass.rotary =
                f_.Numbers<3>(*rotary, key + ".rotary", true, Word(FaultId::RotaryOfMass));
        if (mass.mass == 0 && mass.rotary == std::array<double, 3>{})
            f_.Fail(object, key, {FaultId::MassDoesNothing});
        s_.masses.push_back(mass);
    }

    void Absorber(const Json& object, const std::string& key)
    {
        f_.OnlyKeys(object, key, {"rod", "x", "mass", "stiffness"});
        UserAbsorber absorber;
        absorber.at = Point(object, key);
        absorber.mass =
            f_.Positive(f_.Need(object, key, "mass"), key + ".mass", FaultId::UnitKilograms);
        absorber.stiffness = f_.SomeAbove0<3>(f_.Need(object, key, "stiffness"), key + ".stiffness",
                                              FaultId::StiffnessOfAbsorber);
        s_.absorbers.push_back(absorber);
    }

    void Load(const Json& object, const std::string& key)
    {
        f_.OnlyKeys(object, key, {"rod", "x", "kind", "amplitude"});
        static const char* const kinds[6] = {"Qk", "Qn", "Qb", "Mk", "Mn", "Mb"};
        UserLoad load;
        load.at = Point(object, key);
        const Json& kind = f_.Need(object, key, "kind");
        const std::string& text = f_.String(kind, key + ".kind");
        const auto found = std::find(std::begin(kinds), std::end(kinds), text);
        if (found == std::end(kinds))
            f_.Fail(kind, key + ".kind", {FaultId::LoadKindValue, {QuotedJsonText(text)}});
        // The entry is the kind's position in the table, so "Mn" becomes 4; reordering the table
        // would change what each load means.
        load.entry = static_cast<int>(found - std::begin(kinds));
        // Any number will do, negative or 0 included.
        load.amplitude = f_.Number(f_.Need(object, key, "amplitude"), key + ".amplitude");
        s_.loads.push_back(load);
    }

    const Json& root_;
    FileReader f_;
    UserStructure s_;
    // Rod name to its index in s_.rods.
    std::map<std::string, int> rodIndex_;
    // Holds the names given in the file, not those made from a joint's place.
    std::set<std::string> jointNames_;
    std::vector<long> segments_; // of each rod read
};

} // namespace

long SegmentCount(double length, double segment)
{
    const double quotient = length / segment;
    const double whole = std::round(quotient);
    return std::max(1L, static_cast<long>(std::fabs(quotient - whole) <= 1e-9 * whole
                                              ? whole
                                              : std::ceil(quotient)));
}

double RodLength(const UserRod& rod)
{
    return Norm(Minus(rod.to, rod.from));
}

// x is a distance from the rod's start, turned into a fraction of its length: x = 0.5 on a rod of
// length 2 lies a quarter of the way. The rod must have length, and x is not checked here.
Point3 PointOnRod(const UserRod& rod, double x)
{
    const Point3 d = Minus(rod.to, rod.from);
    const double s = x / Norm(d);
    return {rod.from[0] + s * d[0], rod.from[1] + s * d[1], rod.from[2] + s * d[2]};
}

UserStructure ParseStructureText(std::string_view text, const std::string& source)
{
    PlacedJson root;
    // A syntax fault is rethrown as StructureFileError with the same kind of prefix, so callers
    // handle bad JSON and bad values alike.
    try {
        root = ReadPlacedJson(text);
    } catch (const JsonSyntaxError& error) {
        throw StructureFileError(PlacePrefix(source, error.place), error.fault);
    }
    return StructureReader(root, source).Read();
}

std::string ReadStructureFileText(const std::string& path)
{
    // Cleared so that a failure to open does not report the reason of some earlier call.
    errno = 0;
    // Binary mode keeps carriage returns and byte offsets as they are in the file, which matters
    // where edits are spliced into this same text.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw StructureFileError(path + ": ", {FaultId::CannotRead, {SystemReason(errno)}});
    // Read in pieces, at most one byte past the limit: a larger file is refused without being
    // held, however large it is (a device without end included).
    std::string text;
    char piece[1 << 16];
    // The last, short piece makes read fail, yet gcount still tells how many bytes came; testing
    // the count instead of the stream keeps that piece.
    while (text.size() <= MaxStructureFileBytes && file.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, static_cast<size_t>(file.gcount()));
    // The ordinary end of the file sets only the eof and fail bits; bad means the reading itself
    // broke, and the part read so far is not used.
    if (file.bad())
        throw StructureFileError(path + ": ",
                                 {FaultId::CannotRead, {SystemReason(errno ? errno : EIO)}});
    if (text.size() > MaxStructureFileBytes)
        throw StructureFileError(
            path + ": ", {FaultId::FileTooLarge, {std::to_string(MaxStructureFileBytes >> 20)}});
    return text;
}

// The path doubles as the source name at the head of each message.
UserStructure ReadStructureFile(const std::string& path)
{
    return ParseStructureText(ReadStructureFileText(path), path);
}
