/*
 * Sets both entries of the framework's positions table to fixed, zero-sized top-left points.
 */
#include "CQELTonmiraCtrlPositions.h"

CQELTonmiraCtrlPositions::CQELTonmiraCtrlPositions()
{
    positions[kCtrlPositionFirst] = QELRect{884, 83, 0, 0};
    positions[kCtrlPositionSecond] = QELRect{250, 2, 0, 0};
}
