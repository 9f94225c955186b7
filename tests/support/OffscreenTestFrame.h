// A frame opened offscreen, with a tick clock the test sets, for probing the
// pixels a view tree draws. Its background is opaque black.
#pragma once

#include "vstgui-standin/offscreenframe.h"
#include "vstgui/vstgui.h"

#include <algorithm>
#include <cstdint>

namespace tonmira_test
{

struct OffscreenFrame
{
    explicit OffscreenFrame(const VSTGUI::CRect& size, VSTGUI::VSTGUIEditorInterface* editor = nullptr)
        : frame(VSTGUI::owned(new VSTGUI::CFrame(size, editor)))
    {
        config.tickSource = [this] { return ticks; };
        VSTGUI::openFrame(*frame, config);
    }

    VSTGUI::OffscreenPlatformFrame& platform() const
    {
        return static_cast<VSTGUI::OffscreenPlatformFrame&>(*frame->getPlatformFrame());
    }

    VSTGUI::CColor pixel(int x, int y) const
    {
        platform().renderNow();
        return platform().getPixel(x, y);
    }

    // The smallest rectangle holding every pixel that differs from the
    // background; empty when none does.
    VSTGUI::CRect inkBounds(const VSTGUI::CColor& background = VSTGUI::kBlackCColor) const
    {
        platform().renderNow();
        const VSTGUI::CRect size = frame->getViewSize();
        VSTGUI::CRect ink;
        bool any = false;
        for (int y = 0; y < static_cast<int>(size.bottom); ++y)
            for (int x = 0; x < static_cast<int>(size.right); ++x)
            {
                if (platform().getPixel(x, y) == background)
                    continue;
                if (!any)
                    ink = VSTGUI::CRect(x, y, x + 1, y + 1);
                ink.left = std::min<VSTGUI::CCoord>(ink.left, x);
                ink.top = std::min<VSTGUI::CCoord>(ink.top, y);
                ink.right = std::max<VSTGUI::CCoord>(ink.right, x + 1);
                ink.bottom = std::max<VSTGUI::CCoord>(ink.bottom, y + 1);
                any = true;
            }
        return ink;
    }

    VSTGUI::OffscreenFrameConfig config;
    std::uint32_t ticks = 1000;
    VSTGUI::SharedPointer<VSTGUI::CFrame> frame;
};

} // namespace tonmira_test
