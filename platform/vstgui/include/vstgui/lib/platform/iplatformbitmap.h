#pragma once

#include "../vstguifwd.h"

namespace VSTGUI
{

// One pixel image of a bitmap at one display scale.
class IPlatformBitmap : public CBaseObject
{
public:
    // Each returns a new bitmap with one reference for the caller, or null.
    // A cleared (transparent) image of size pixels; null for a missing or
    // empty size.
    static IPlatformBitmap* create(CPoint* size = nullptr);
    // Reads a PNG file; null for a missing file or any other format.
    static IPlatformBitmap* createFromPath(UTF8StringPtr absolutePath);
    // Decodes PNG data held in memory; null when it is not a PNG image.
    static IPlatformBitmap* createFromMemory(const void* ptr, uint32_t memSize);

    // Size in pixels.
    virtual const CPoint& getSize() const = 0;
    // Pixels per point: 2.0 for a double-resolution image.
    virtual void setScaleFactor(double factor) = 0;
    virtual double getScaleFactor() const = 0;
};

} // namespace VSTGUI
