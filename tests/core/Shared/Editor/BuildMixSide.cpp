// One side of a program that holds both builds of the editor framework:
// compiled once against each build, as BUILD_MIX_SIDE names it.
#include "CQELGuiEditor.h"

bool BUILD_MIX_SIDE(CQELGuiEditor& editor)
{
    return editor.open(nullptr);
}
