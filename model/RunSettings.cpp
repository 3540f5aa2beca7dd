/*
 * Compares settings field by field; structures compare by pointer, so equal contents held
 * separately count as different.
 */
#include "model/RunSettings.h"

bool operator==(const RunSettings& a, const RunSettings& b)
{
    return a.variant == b.variant && a.load == b.load && a.w == b.w &&
           a.joints.hinge == b.joints.hinge && a.joints.compliances == b.joints.compliances &&
           a.params == b.params && a.structure == b.structure;
}
