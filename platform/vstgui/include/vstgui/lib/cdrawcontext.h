#pragma once

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/cdrawdefs.h"
#include "vstgui/lib/cfont.h"
#include "vstgui/lib/cgradient.h"
#include "vstgui/lib/cgraphicspath.h"
#include "vstgui/lib/cgraphicstransform.h"

#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

// Draws into a cairo surface. Coordinates go through the current transform
// (the transform stack); the clip rectangle, colours, line, font, draw mode
// and global alpha form the state that saveGlobalState/restoreGlobalState keep.
class CDrawContext
{
public:
    using LinePair = std::pair<CPoint, CPoint>;
    using LineList = std::vector<LinePair>;
    using PointList = std::vector<CPoint>;

    enum PathDrawMode
    {
        kPathFilled,
        kPathFilledEvenOdd,
        kPathStroked,
    };

    // Draws into surface, whose pixels are scaleFactor times the points drawn.
    explicit CDrawContext(cairo_surface_t* surface, double scaleFactor = 1.0);
    ~CDrawContext();
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    // Pushes a transform for its lifetime: inside, points go through it first.
    class Transform
    {
    public:
        Transform(CDrawContext& context, const CGraphicsTransform& transformation);
        ~Transform();
        Transform(const Transform&) = delete;
        Transform& operator=(const Transform&) = delete;

    private:
        CDrawContext& context;
        bool pushed;
    };

    void pushTransform(const CGraphicsTransform& transformation);
    void popTransform();
    const CGraphicsTransform& getCurrentTransform() const { return current.transform; }

    void saveGlobalState();
    void restoreGlobalState();

    void setDrawMode(CDrawMode mode) { current.drawMode = mode; }
    CDrawMode getDrawMode() const { return current.drawMode; }

    // In current coordinates; kept as the device-space bounds.
    void setClipRect(const CRect& clip);
    CRect& getClipRect(CRect& clip) const;
    void resetClipRect();

    void setLineWidth(CCoord width) { current.lineWidth = width; }
    CCoord getLineWidth() const { return current.lineWidth; }
    void setLineStyle(const CLineStyle& style) { current.lineStyle = style; }
    const CLineStyle& getLineStyle() const { return current.lineStyle; }

    void setFillColor(const CColor& color) { current.fillColor = color; }
    CColor getFillColor() const { return current.fillColor; }
    void setFrameColor(const CColor& color) { current.frameColor = color; }
    CColor getFrameColor() const { return current.frameColor; }
    void setFontColor(const CColor& color) { current.fontColor = color; }
    CColor getFontColor() const { return current.fontColor; }

    // A size of 0 keeps the font's size, a style of -1 keeps its style.
    void setFont(const CFontDesc* font, const CCoord& size = 0, const int32_t& style = -1);
    const CFontDesc* getFont() const { return current.font; }

    // Multiplies the alpha of everything drawn.
    void setGlobalAlpha(float alpha) { current.globalAlpha = alpha; }
    float getGlobalAlpha() const { return current.globalAlpha; }

    // Display pixels per point of the surface (without the transform).
    double getScaleFactor() const { return scaleFactor; }

    void drawLine(const LinePair& line);
    void drawLine(const CPoint& start, const CPoint& end) { drawLine(LinePair(start, end)); }
    void drawLines(const LineList& lines);
    void drawPolygon(const PointList& points, CDrawStyle style = kDrawStroked);
    // A stroked rectangle keeps its line inside the rectangle.
    void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
    void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);
    // Angles in degrees, 0 at three o'clock, clockwise.
    void drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle style = kDrawStroked);
    void drawPoint(const CPoint& point, const CColor& color);
    // Makes the rectangle fully transparent.
    void clearRect(const CRect& rect);

    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0),
                    float alpha = 1.f);

    // Draws text on one line in rect: aligned horizontally, centred vertically.
    void drawString(UTF8StringPtr string, const CRect& rect, CHoriTxtAlign hAlign = kCenterText,
                    bool antialias = true);
    // Draws text with its baseline starting at point.
    void drawString(UTF8StringPtr string, const CPoint& point, bool antialias = true);
    CCoord getStringWidth(UTF8StringPtr string);

    CGraphicsPath* createGraphicsPath() { return new CGraphicsPath(); }
    CGraphicsPath* createRoundRectGraphicsPath(const CRect& rect, CCoord radius);
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                          CGraphicsTransform* transformation = nullptr);
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                            const CPoint& endPoint, bool evenOdd = false,
                            CGraphicsTransform* transformation = nullptr);
    void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                            CCoord radius, const CPoint& originOffset = CPoint(0, 0), bool evenOdd = false,
                            CGraphicsTransform* transformation = nullptr);

    cairo_t* getCairo() const { return cr; }

private:
    struct State
    {
        CGraphicsTransform transform;
        CRect deviceClip;
        CDrawMode drawMode = kAliasing;
        CCoord lineWidth = 1;
        CLineStyle lineStyle;
        CColor fillColor = kWhiteCColor;
        CColor frameColor = kBlackCColor;
        CColor fontColor = kBlackCColor;
        SharedPointer<CFontDesc> font;
        float globalAlpha = 1.f;
    };

    class Scope;
    // Points to surface pixels: the scale factor after the current transform.
    CGraphicsTransform deviceTransform() const;
    void setSourceColor(const CColor& color) const;
    void applyLineStyle() const;
    void applyFont(bool antialias) const;
    void appendPath(const CGraphicsPath& path) const;
    CRect snapped(const CRect& rect) const;
    void fillOrStroke(CDrawStyle style) const;

    cairo_t* cr;
    double scaleFactor;
    CRect surfaceBounds;
    State current;
    std::vector<State> savedStates;
    std::vector<CGraphicsTransform> savedTransforms;
};

} // namespace VSTGUI
