/*
 * Declares saltrunResult, which the seam and product files call.
 */
#pragma once

int saltrunResult();
