/*
 * Font descriptor holding a name, size and style, with a null name stored as an empty string.
 * Equality compares all three fields.
 */
#include "vstgui/lib/cfont.h"

namespace VSTGUI
{

CFontDesc::CFontDesc(UTF8StringPtr name, const CCoord& size, const int32_t style)
    : name(name ? name : ""), size(size), style(style)
{
}

CFontDesc::CFontDesc(const CFontDesc& font)
    : CBaseObject(font), name(font.name), size(font.size), style(font.style)
{
}

CFontDesc::~CFontDesc() = default;

void CFontDesc::setName(UTF8StringPtr newName)
{
    name = newName ? newName : "";
}

void CFontDesc::setSize(CCoord newSize)
{
    size = newSize;
}

void CFontDesc::setStyle(int32_t newStyle)
{
    style = newStyle;
}

CFontDesc& CFontDesc::operator=(const CFontDesc& font)
{
    // Only the three font fields are assigned; the base object's part, including its reference
    // count, stays with each object.
    name = font.name;
    size = font.size;
    style = font.style;
    return *this;
}

bool CFontDesc::operator==(const CFontDesc& font) const
{
    return name == font.name && size == font.size && style == font.style;
}

} // namespace VSTGUI
