#pragma once

// The host's native view that a plug-in GUI draws into, and the host's
// handling of mouse gestures on parameters. AAX_SUCCESS from a Handle* call:
// the host consumed the event; AAX_ERROR_UNIMPLEMENTED: the plug-in handles it.

#include "AAX.h"
#include "AAX_GUITypes.h"

class AAX_IViewContainer
{
public:
    virtual ~AAX_IViewContainer() = default;

    virtual int32_t GetType() = 0;                               // AAX_EViewContainer_Type
    virtual void* GetPtr() = 0;                                  // the native view
    virtual AAX_Result GetModifiers(uint32_t* outModifiers) = 0; // AAX_EModifiers
    virtual AAX_Result SetViewSize(AAX_Point& inSize) = 0;

    virtual AAX_Result HandleParameterMouseDown(AAX_CParamID inParamID, uint32_t inModifiers) = 0;
    virtual AAX_Result HandleParameterMouseDrag(AAX_CParamID inParamID, uint32_t inModifiers) = 0;
    virtual AAX_Result HandleParameterMouseUp(AAX_CParamID inParamID, uint32_t inModifiers) = 0;
    virtual AAX_Result HandleParameterMouseEnter(AAX_CParamID inParamID, uint32_t inModifiers) = 0;
    virtual AAX_Result HandleParameterMouseExit(AAX_CParamID inParamID, uint32_t inModifiers) = 0;
    virtual AAX_Result HandleMultipleParametersMouseDown(const AAX_CParamID* inParamIDs,
                                                         uint32_t inNumOfParams, uint32_t inModifiers) = 0;
    virtual AAX_Result HandleMultipleParametersMouseDrag(const AAX_CParamID* inParamIDs,
                                                         uint32_t inNumOfParams, uint32_t inModifiers) = 0;
    virtual AAX_Result HandleMultipleParametersMouseUp(const AAX_CParamID* inParamIDs, uint32_t inNumOfParams,
                                                       uint32_t inModifiers) = 0;
};
