// The tuner's resource container: every bitmap the editor shows, loaded once
// per process by the first editor and shared by all editors after it.
#pragma once

#include "CQELGUIContainerInterface.h"
#include "CQELTonmiraCtrlPositions.h"

#include <memory>

class CQELTonmiraGUIContainer : public CQELGUIContainerInterface
{
public:
    // The Audio Unit view bundle's container reads its bitmaps from the view
    // bundle (found by its identifier) rather than from the plug-in bundle.
    explicit CQELTonmiraGUIContainer(long id);
    ~CQELTonmiraGUIContainer() override;

    // Loads the product's bitmaps. A missing one is simply not stored (and
    // allBitmapsLoadedSuccessfully() turns false); the editor draws nothing
    // in its place.
    void Init() override;

    long GetId() const { return id; }

private:
    long id;
    std::unique_ptr<CQELTonmiraCtrlPositions> ownedPositions;
};
