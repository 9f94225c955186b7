/*
 * Creates the tuner's resource container with its own positions table and loads every listed
 * editor bitmap.
 */
#include "CQELTonmiraGUIContainer.h"

#include "TonmiraBitmapNumbers.h"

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
    // Cleared before the owned table is freed.
    positions = nullptr;
}

void CQELTonmiraGUIContainer::Init()
{
    for (long number : TonmiraEditor::kEditorBitmaps)
        LoadBitmapFromResources(number, false);
}
