#include "CQELTonmiraGUIContainer.h"

namespace
{
// In the order they are loaded.
constexpr long kProductBitmaps[] = {100, 101, 102, 111, 110, 112, 113, 114, 115, 120, 121, 122,
                                    123, 124, 125, 130, 131, 132, 133, 134, 135, 136, 137, 138,
                                    139, 140, 150, 151, 152, 200, 201, 202, 161, 162, 163, 164};
} // namespace

CQELTonmiraGUIContainer::CQELTonmiraGUIContainer(long id)
    : id(id), ownedPositions(std::make_unique<CQELTonmiraCtrlPositions>())
{
    positions = ownedPositions.get();
#ifdef TONMIRA_EDITOR_FOR_AU_VIEW
    setIsAU(true, TONMIRA_AU_VIEW_BUNDLE_ID);
#endif
}

CQELTonmiraGUIContainer::~CQELTonmiraGUIContainer()
{
    positions = nullptr;
}

void CQELTonmiraGUIContainer::Init()
{
    for (long number : kProductBitmaps)
        LoadBitmapFromResources(number, false);
}
