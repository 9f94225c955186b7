#pragma once

#include "vstgui/lib/vstguibase.h"

namespace VSTGUI
{

enum CTxtFace : int32_t
{
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3,
    kStrikethroughFace = 1 << 4,
};

// A font by family name, size in points and face bits. Families the system
// lacks fall back to fontconfig's match ("Arial" to a metric-compatible sans).
class CFontDesc : public CBaseObject
{
public:
    CFontDesc(const UTF8String& name = "", CCoord size = 0, int32_t style = kNormalFace)
        : name(name), size(size), style(style)
    {
    }
    CFontDesc(const CFontDesc& other) = default;
    ~CFontDesc() override = default;

    const UTF8String& getName() const { return name; }
    CCoord getSize() const { return size; }
    int32_t getStyle() const { return style; }

    void setName(const UTF8String& newName) { name = newName; }
    void setSize(CCoord newSize) { size = newSize; }
    void setStyle(int32_t newStyle) { style = newStyle; }

    bool operator==(const CFontDesc& other) const
    {
        return name == other.name && size == other.size && style == other.style;
    }

private:
    UTF8String name;
    CCoord size;
    int32_t style;
};

using CFontRef = CFontDesc*;

} // namespace VSTGUI
