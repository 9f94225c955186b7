#pragma once

#include "ccolor.h"
#include "cdrawdefs.h"
#include "cfont.h"
#include "cgraphicstransform.h"
#include "clinestyle.h"
#include "cpoint.h"
#include "crect.h"
#include "vstguifwd.h"

#include <cmath>
#include <stack>
#include <vector>

namespace VSTGUI
{

// Draws into a surface of the platform. Coordinates go through the current
// transform (the transform stack); the clip rectangle, colours, line, font,
// draw mode and global alpha form the state that saveGlobalState and
// restoreGlobalState keep.
class CDrawContext : public CBaseObject
{
public:
    // Pushes a transform for its lifetime: inside, points go through it first.
    struct Transform
    {
        Transform(CDrawContext& context, const CGraphicsTransform& transformation);
        ~Transform();

    private:
        CDrawContext& context;
        const CGraphicsTransform transformation;
    };

    typedef std::pair<CPoint, CPoint> LinePair;
    typedef std::vector<LinePair> LineList;
    typedef std::vector<CPoint> PointList;

    inline void drawLine(const CPoint& start, const CPoint& end) { drawLine(std::make_pair(start, end)); }
    virtual void drawLine(const LinePair& line) = 0;
    virtual void drawLines(const LineList& lines) = 0;
    virtual void drawPolygon(const PointList& polygonPointList,
                             const CDrawStyle drawStyle = kDrawStroked) = 0;
    // A stroked rectangle keeps its line inside the rectangle.
    virtual void drawRect(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) = 0;
    // Angles in degrees, 0 at three o'clock, clockwise.
    virtual void drawArc(const CRect& rect, const float startAngle1, const float endAngle2,
                         const CDrawStyle drawStyle = kDrawStroked) = 0;
    virtual void drawEllipse(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) = 0;
    virtual void drawPoint(const CPoint& point, const CColor& color) = 0;
    virtual void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0),
                            float alpha = 1.f) = 0;
    // Makes the rectangle fully transparent.
    virtual void clearRect(const CRect& rect) = 0;

    virtual void setLineStyle(const CLineStyle& style);
    const CLineStyle& getLineStyle() const { return currentState.lineStyle; }
    virtual void setLineWidth(CCoord width);
    CCoord getLineWidth() const { return currentState.frameWidth; }
    virtual void setDrawMode(CDrawMode mode);
    CDrawMode getDrawMode() const { return currentState.drawMode; }

    // In current coordinates.
    virtual void setClipRect(const CRect& clip);
    CRect& getClipRect(CRect& clip) const;
    virtual void resetClipRect();

    virtual void setFillColor(const CColor& color);
    CColor getFillColor() const { return currentState.fillColor; }
    virtual void setFrameColor(const CColor& color);
    CColor getFrameColor() const { return currentState.frameColor; }
    virtual void setFontColor(const CColor& color);
    CColor getFontColor() const { return currentState.fontColor; }
    // A size of 0 keeps the font's size, a style of -1 keeps its style.
    virtual void setFont(const CFontRef font, const CCoord& size = 0, const int32_t& style = -1);
    CFontRef getFont() const { return currentState.font; }

    CCoord getStringWidth(UTF8StringPtr pStr);
    // Draws text on one line in rect: aligned horizontally, centred vertically.
    void drawString(UTF8StringPtr string, const CRect& _rect, const CHoriTxtAlign hAlign = kCenterText,
                    bool antialias = true);
    // Draws text with its baseline starting at _point.
    void drawString(UTF8StringPtr string, const CPoint& _point, bool antialias = true);

    // Multiplies the alpha of everything drawn.
    virtual void setGlobalAlpha(float newAlpha);
    float getGlobalAlpha() const { return currentState.globalAlpha; }

    virtual void saveGlobalState();
    virtual void restoreGlobalState();

    const CGraphicsTransform& getCurrentTransform() const;
    // The clip in the surface's coordinates.
    const CRect& getAbsoluteClipRect() const { return currentState.clipRect; }

    virtual CGraphicsPath* createGraphicsPath() = 0;
    virtual CGraphicsPath* createTextPath(const CFontRef font, UTF8StringPtr text) = 0;
    CGraphicsPath* createRoundRectGraphicsPath(const CRect& size, CCoord radius);

    enum PathDrawMode
    {
        kPathFilled,
        kPathFilledEvenOdd,
        kPathStroked
    };

    virtual void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                                  CGraphicsTransform* transformation = nullptr) = 0;
    virtual void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                                    const CPoint& endPoint, bool evenOdd = false,
                                    CGraphicsTransform* transformation = nullptr) = 0;
    virtual void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                                    CCoord radius, const CPoint& originOffset = CPoint(0, 0),
                                    bool evenOdd = false, CGraphicsTransform* transformation = nullptr) = 0;

    // Display pixels per point of the surface (without the transform).
    virtual double getScaleFactor() const { return 1.; }

    virtual void beginDraw() {}
    virtual void endDraw() {}

    CLASS_METHODS_NOCOPY(CDrawContext, CBaseObject)

protected:
    // surfaceRect: the surface's bounds in its own coordinates.
    CDrawContext(const CRect& surfaceRect);
    ~CDrawContext() override;

    virtual void init();

    void pushTransform(const CGraphicsTransform& transformation);
    void popTransform();

    struct CDrawContextState
    {
        SharedPointer<CFontDesc> font;
        CColor frameColor = kBlackCColor;
        CColor fillColor = kWhiteCColor;
        CColor fontColor = kBlackCColor;
        CCoord frameWidth = 1;
        CPoint penLoc;
        CRect clipRect;
        CLineStyle lineStyle;
        CDrawMode drawMode = kAliasing;
        float globalAlpha = 1.f;
    };

    CRect surfaceRect;
    CDrawContextState currentState;

private:
    std::stack<CDrawContextState> globalStatesStack;
    std::stack<CGraphicsTransform> transformStack;
};

} // namespace VSTGUI
