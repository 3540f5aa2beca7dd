/*
 * Applies changes of model values and loads to a copy of a structure. Override files a value under
 * the parameter's option name, OverridesOf gathers the changed parameters through it, and
 * WithOverrides writes the collected values into the structure. CheckRefinedSize separately tests
 * the segment total against the limit.
 */
#include "model/StructureOverrides.h"

#include "model/FaultText.h"
#include "model/StructureFileReader.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

void Override(StructureOverrides& o, const EditableParam& param, double value)
{
    const std::pair<const char*, std::optional<double> SectionValues::*> sections[] = {
        {"area", &SectionValues::area},
        {"inertia", &SectionValues::inertia},
        {"young", &SectionValues::young},
        {"shear", &SectionValues::shear},
        {"density", &SectionValues::density}};
    if (std::string(param.option) == "amplitude")
        o.amplitude = value;
    // An option that matches no name here leaves the overrides as they were.
    for (const auto& [name, member] : sections)
        if (std::string(param.option) == name)
            o.model.*member = value;
}

StructureOverrides OverridesOf(const ModelParams& params, const ModelParams& untouched)
{
    StructureOverrides o;
    // The comparison is exact, so a parameter set back to its untouched value counts as not given.
    for (const EditableParam& param : EditableParams)
        if (params.*param.member != untouched.*param.member)
            Override(o, param, params.*param.member);
    return o;
}

UserStructure WithOverrides(UserStructure s, const StructureOverrides& o)
{
    StructureDefaults& d = s.model;
    d.area = o.model.area.value_or(d.area);
    d.inertia = o.model.inertia.value_or(d.inertia);
    d.young = o.model.young.value_or(d.young);
    d.shear = o.model.shear.value_or(d.shear);
    d.density = o.model.density.value_or(d.density);
    for (UserLoad& load : s.loads) {
        if (o.loadEntry)
            load.entry = *o.loadEntry;
        // Only the size of the override counts: 5 applied to a load of -2 gives -5, and so does
        // -5.
        if (o.amplitude)
            load.amplitude = std::copysign(*o.amplitude, load.amplitude);
    }
    return s;
}

void CheckRefinedSize(const UserStructure& s, int refine)
{
    // Segments are counted before refinement, so the message can give the count and the factor
    // separately.
    long segments = 0;
    for (const UserRod& rod : s.rods)
        segments += SegmentCount(RodLength(rod), s.model.segment);
    if (segments * refine > MaxSegments)
        throw FaultError({FaultId::RefinedTooLarge,
                          {std::to_string(segments), std::to_string(refine),
                           std::to_string(MaxSegments)}});
}
