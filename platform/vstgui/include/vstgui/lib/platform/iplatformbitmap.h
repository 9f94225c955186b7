#pragma once

#include "vstgui/lib/cpoint.h"

namespace VSTGUI
{

// One pixel image of a bitmap at one display scale.
class IPlatformBitmap : public ReferenceCounted<IReference>
{
public:
    // A cleared (transparent) image of the given size in pixels; null for a
    // missing or empty size.
    static SharedPointer<IPlatformBitmap> create(CPoint* size);
    static SharedPointer<IPlatformBitmap> create(const CPoint& size);
    // Reads a PNG file; null for a missing file or any other format.
    static SharedPointer<IPlatformBitmap> createFromPath(UTF8StringPtr absolutePath);
    // Decodes PNG data held in memory; null when it is not a PNG image.
    static SharedPointer<IPlatformBitmap> createFromMemory(const void* data, uint32_t size);

    // Size in pixels.
    virtual CPoint getSize() const = 0;
    // Pixels per point: 2.0 for a double-resolution image.
    virtual double getScaleFactor() const = 0;
    virtual void setScaleFactor(double factor) = 0;
    // Writes the image as a PNG file; false when that fails.
    virtual bool writePNG(UTF8StringPtr absolutePath) const = 0;
};

using PlatformBitmapPtr = SharedPointer<IPlatformBitmap>;

} // namespace VSTGUI
