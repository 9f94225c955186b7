#pragma once

// The view layer's enums of mouse events, cursors, autosizing and dragging,
// and forward declarations of its classes.

#include "vstguibase.h"

namespace VSTGUI
{

enum CMouseWheelAxis
{
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY
};

// What a view made of a mouse event.
enum CMouseEventResult
{
    kMouseEventNotImplemented = 0,
    kMouseEventHandled,
    kMouseEventNotHandled,
    // The view took the mouse-down but wants no moved or up events of this click.
    kMouseDownEventHandledButDontNeedMovedOrUpEvents,
    kMouseMoveEventHandledButDontNeedMoreEvents
};

enum CCursorType
{
    kCursorDefault = 0,
    kCursorWait,
    kCursorHSize,
    kCursorVSize,
    kCursorSizeAll,
    kCursorNESWSize,
    kCursorNWSESize,
    kCursorCopy,
    kCursorNotAllowed,
    kCursorHand
};

enum CViewAutosizing
{
    kAutosizeNone = 0,
    kAutosizeLeft = 1 << 0,
    kAutosizeTop = 1 << 1,
    kAutosizeRight = 1 << 2,
    kAutosizeBottom = 1 << 3,
    kAutosizeColumn = 1 << 4,
    kAutosizeRow = 1 << 5,
    kAutosizeAll = kAutosizeLeft | kAutosizeTop | kAutosizeRight | kAutosizeBottom
};

enum DragResult
{
    kDragRefused = 0,
    kDragMoved,
    kDragCopied,
    kDragError = -1
};

struct CColor;
struct CPoint;
struct CRect;
struct CButtonState;
struct CDrawMode;
struct CGraphicsTransform;
class IDataPackage;
class IControlListener;
class CBitmap;
class CLineStyle;
class CDrawContext;
class CFontDesc;
class VSTGUIEditorInterface;
class CGraphicsPath;
class CGradient;
class UTF8String;
class CMenuItem;
class CFrame;
class CView;
class CViewContainer;
class COnOffButton;
class CKickButton;
class CControl;
class CMovieBitmap;
class COptionMenu;
class CParamDisplay;
class CSplashScreen;
class CTextEdit;
class CTextLabel;

template <class I> class SharedPointer;
class IPlatformString;
class IPlatformBitmap;
class IPlatformFont;

} // namespace VSTGUI
