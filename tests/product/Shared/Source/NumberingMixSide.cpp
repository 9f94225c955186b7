// One side of a program that holds both numberings of the parameter table:
// compiled once against each, as NUMBERING_MIX_SIDE names it.
#include "CQELTonmiraParamInfo.h"

long NUMBERING_MIX_SIDE()
{
    return CQELTonmiraParamInfo(Qelvaro::kTonmiraAlgorithmID).GetFirstParameterIndex();
}
