// The tuner's positions table. Its two entries come with the framework's
// layout; no control of this product takes its position from them.
#pragma once

#include "QELRect.h"

class CQELTonmiraCtrlPositions : public CQELCtrlPositions
{
public:
    enum eCtrlPositions : long
    {
        kCtrlPositionFirst = 0,
        kCtrlPositionSecond = 1,
    };

    CQELTonmiraCtrlPositions();
};
