// SVG images as flat lists of shapes made of cubic Bezier paths, for drawing
// through any 2D context. Files are read with SVG++ over libxml2; this header
// keeps the plain-struct interface the editor's SVG bitmap draws from.
//
// Conventions:
// - Every coordinate is in the image's own space (viewBox, transforms and
//   units already applied), in the units asked of nsvgParse.
// - Colours are packed 0xAABBGGRR: red in bits 0-7, alpha in bits 24-31.
// - A path is a start point followed by three points (two control points and
//   an end point) per cubic segment: npts = 1 + 3 * segments, pts holds
//   npts x,y pairs. Straight lines are cubics with their control points on
//   the line; a closed path ends back on its start point.
// - bounds are [minx, miny, maxx, maxy] of the curves themselves.
// - A gradient's xform maps image coordinates into gradient space: a linear
//   gradient runs from (0, 0) (offset 0) to (0, 1) (offset 1); a radial one is
//   the unit circle around (0, 0), with its focal point at (fx, fy).
// - The image and everything in it belong to the caller, who frees it once
//   with nsvgDelete.
#ifndef NANOSVG_H
#define NANOSVG_H

#ifndef NANOSVG_CPLUSPLUS
#ifdef __cplusplus
extern "C"
{
#endif
#endif

    enum NSVGpaintType
    {
        NSVG_PAINT_UNDEF = -1, // only while parsing: a parsed image holds none
        NSVG_PAINT_NONE = 0,
        NSVG_PAINT_COLOR = 1,
        NSVG_PAINT_LINEAR_GRADIENT = 2,
        NSVG_PAINT_RADIAL_GRADIENT = 3
    };

    enum NSVGspreadType
    {
        NSVG_SPREAD_PAD = 0,
        NSVG_SPREAD_REFLECT = 1,
        NSVG_SPREAD_REPEAT = 2
    };

    enum NSVGlineJoin
    {
        NSVG_JOIN_MITER = 0,
        NSVG_JOIN_ROUND = 1,
        NSVG_JOIN_BEVEL = 2
    };

    enum NSVGlineCap
    {
        NSVG_CAP_BUTT = 0,
        NSVG_CAP_ROUND = 1,
        NSVG_CAP_SQUARE = 2
    };

    enum NSVGfillRule
    {
        NSVG_FILLRULE_NONZERO = 0,
        NSVG_FILLRULE_EVENODD = 1
    };

    enum NSVGflags
    {
        NSVG_FLAGS_VISIBLE = 0x01
    };

    enum NSVGpaintOrder
    {
        NSVG_PAINT_FILL = 0x00,
        NSVG_PAINT_MARKERS = 0x01,
        NSVG_PAINT_STROKE = 0x02
    };

    typedef struct NSVGgradientStop
    {
        unsigned int color; // 0xAABBGGRR, alpha from stop-opacity
        float offset;       // 0..1, never below the previous stop's
    } NSVGgradientStop;

    typedef struct NSVGgradient
    {
        float xform[6]; // a, b, c, d, e, f: x' = a x + c y + e, y' = b x + d y + f
        char spread;    // NSVGspreadType
        float fx, fy;   // focal point of a radial gradient, in gradient space
        int nstops;     // at least 2; the stops follow the struct in one allocation
        NSVGgradientStop stops[1];
    } NSVGgradient;

    typedef struct NSVGpaint
    {
        signed char type; // NSVGpaintType
        union
        {
            unsigned int color;     // NSVG_PAINT_COLOR; alpha from fill- or stroke-opacity
            NSVGgradient* gradient; // the two gradient types
        };
    } NSVGpaint;

    typedef struct NSVGpath
    {
        float* pts;      // npts x,y pairs
        int npts;        // 1 + 3 * number of cubic segments
        char closed;     // 1 when the subpath was closed
        float bounds[4]; // minx, miny, maxx, maxy
        struct NSVGpath* next;
    } NSVGpath;

    typedef struct NSVGshape
    {
        NSVGpaint fill;
        NSVGpaint stroke;
        float opacity;       // product of the opacity of the element and of its groups
        float strokeWidth;   // in image units
        char strokeLineJoin; // NSVGlineJoin
        char strokeLineCap;  // NSVGlineCap
        char fillRule;       // NSVGfillRule
        unsigned char flags; // NSVGflags
        float bounds[4];     // union of the paths' bounds
        NSVGpath* paths;
        struct NSVGshape* next;
    } NSVGshape;

    typedef struct NSVGimage
    {
        float width;       // of the root viewport; without width, height or viewBox,
        float height;      // the extent of the shapes from the origin
        NSVGshape* shapes; // in document order
    } NSVGimage;

    // Parses zero-terminated SVG text. units: "px", "pt", "pc", "mm", "cm" or "in"
    // (anything else reads as "px"); dpi relates them to pixels (96 when not
    // positive). Returns null for null or empty input, text that is not XML, or a
    // document whose root is not an svg element. Attribute values that cannot be
    // read are ignored, as a browser would. The input is not modified.
    NSVGimage* nsvgParse(char* input, const char* units, float dpi);

    // Reads the whole file and parses it as nsvgParse does; null when the file
    // cannot be read.
    NSVGimage* nsvgParseFromFile(const char* filename, const char* units, float dpi);

    // A copy of the path p alone (next is null), freed with free() of its pts
    // and of itself; null for a null path or when memory runs out.
    NSVGpath* nsvgDuplicatePath(NSVGpath* p);

    // Frees the image with all its shapes, paths and gradients; null is allowed.
    void nsvgDelete(NSVGimage* image);

#ifndef NANOSVG_CPLUSPLUS
#ifdef __cplusplus
}
#endif
#endif

#endif
