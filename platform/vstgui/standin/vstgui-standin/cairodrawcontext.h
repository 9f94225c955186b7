#pragma once

#include "vstgui/lib/cdrawcontext.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace VSTGUI
{

// The stand-in's drawing context: draws with cairo into an image surface.
class CairoDrawContext final : public CDrawContext
{
public:
    // Draws into surface, whose pixels are scaleFactor times the points drawn.
    explicit CairoDrawContext(cairo_surface_t* surface, double scaleFactor = 1.0);
    ~CairoDrawContext() override;
    CairoDrawContext(const CairoDrawContext&) = delete;
    CairoDrawContext& operator=(const CairoDrawContext&) = delete;

    void drawLine(const LinePair& line) override;
    void drawLines(const LineList& lines) override;
    void drawPolygon(const PointList& polygonPointList, const CDrawStyle drawStyle = kDrawStroked) override;
    void drawRect(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
    void drawArc(const CRect& rect, const float startAngle1, const float endAngle2,
                 const CDrawStyle drawStyle = kDrawStroked) override;
    void drawEllipse(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
    void drawPoint(const CPoint& point, const CColor& color) override;
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0),
                    float alpha = 1.f) override;
    void clearRect(const CRect& rect) override;

    CGraphicsPath* createGraphicsPath() override;
    // Text outlines are not available: null.
    CGraphicsPath* createTextPath(const CFontRef font, UTF8StringPtr text) override;
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                          CGraphicsTransform* transformation = nullptr) override;
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                            const CPoint& endPoint, bool evenOdd = false,
                            CGraphicsTransform* transformation = nullptr) override;
    void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                            CCoord radius, const CPoint& originOffset = CPoint(0, 0), bool evenOdd = false,
                            CGraphicsTransform* transformation = nullptr) override;

    double getScaleFactor() const override { return scaleFactor; }

    // Text in the current font and font colour: on one line in rect, aligned
    // horizontally and centred vertically, or with its baseline at point.
    void drawText(UTF8StringPtr string, const CRect& rect, CHoriTxtAlign hAlign, bool antialias);
    void drawText(UTF8StringPtr string, const CPoint& point, bool antialias);
    CCoord measureText(UTF8StringPtr string);

    // Points to surface pixels: the scale factor after the current transform.
    CGraphicsTransform deviceTransform() const;

private:
    class Scope;

    void setSourceColor(const CColor& color) const;
    void applyLineStyle() const;
    void applyFont(bool antialias) const;
    void appendPath(CGraphicsPath& path) const;
    // Fills the path with the pattern, given the gradient's stops; takes over
    // the pattern.
    void fillWithPattern(CGraphicsPath& path, cairo_pattern_t* pattern, const CGradient& gradient,
                         bool evenOdd, const CGraphicsTransform* transformation);
    CRect snapped(const CRect& rect) const;
    void fillOrStroke(CDrawStyle style) const;

    cairo_t* cr;
    double scaleFactor;
};

} // namespace VSTGUI
