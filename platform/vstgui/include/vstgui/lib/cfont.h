#pragma once

#include "vstguifwd.h"

#include <string>

namespace VSTGUI
{

enum CTxtFace
{
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3,
    kStrikethroughFace = 1 << 4
};

// A font by family name, size in points and face bits. Families the system
// lacks fall back to fontconfig's match ("Arial" to a metric-compatible sans).
class CFontDesc : public CBaseObject
{
public:
    CFontDesc(UTF8StringPtr name = nullptr, const CCoord& size = 0, const int32_t style = 0);
    CFontDesc(const CFontDesc& font);
    ~CFontDesc() override;

    UTF8StringPtr getName() const { return name.c_str(); }
    const CCoord& getSize() const { return size; }
    const int32_t& getStyle() const { return style; }

    virtual void setName(UTF8StringPtr newName);
    virtual void setSize(CCoord newSize);
    virtual void setStyle(int32_t newStyle);

    virtual CFontDesc& operator=(const CFontDesc& font);
    virtual bool operator==(const CFontDesc& font) const;
    virtual bool operator!=(const CFontDesc& other) const { return !(*this == other); }

    CLASS_METHODS(CFontDesc, CBaseObject)

private:
    std::string name;
    CCoord size;
    int32_t style;
};

typedef CFontDesc* CFontRef;

} // namespace VSTGUI
