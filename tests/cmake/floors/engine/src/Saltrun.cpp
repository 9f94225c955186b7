/*
 * Defines the engine function that the seam and product results build on; it returns 0.
 */
#include "Saltrun.h"

int saltrunResult()
{
    return 0;
}
