#pragma once

// The GUI of one plug-in instance. Created by the factory registered as
// kAAX_ProcPtrID_Create_EffectGUI; the host then calls Initialize,
// GetViewSize, SetViewContainer (a null container when the view goes away),
// TimerWakeup and ParameterUpdated while it is open, and Uninitialize.

#include "AAX.h"
#include "AAX_GUITypes.h"
#include "AAX_IString.h"
#include "acfunknown.h"

class AAX_IEffectGUI : public IACFUnknown
{
public:
    virtual ~AAX_IEffectGUI() = default;

    // iController answers the identifiers of AAX_UIDs.h, the data model of the
    // same instance included.
    virtual AAX_Result Initialize(IACFUnknown* iController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived(AAX_CTypeID inNotificationType, const void* inNotificationData,
                                            uint32_t inNotificationDataSize) = 0;
    // iViewContainer answers IID_IAAXViewContainerV1; null detaches the view.
    virtual AAX_Result SetViewContainer(IACFUnknown* iViewContainer) = 0;
    virtual AAX_Result GetViewSize(AAX_Point* oEffectViewSize) const = 0;
    virtual AAX_Result Draw(AAX_Rect* iDrawRect) = 0;
    virtual AAX_Result TimerWakeup() = 0;
    virtual AAX_Result ParameterUpdated(AAX_CParamID inParamID) = 0;
    virtual AAX_Result SetControlHighlightInfo(AAX_CParamID iParameterID, AAX_CBoolean iIsHighlighted,
                                               AAX_EHighlightColor iColor) = 0;
    virtual AAX_Result GetMinimumViewSize(AAX_Point* oEffectViewSize) const = 0;
};
