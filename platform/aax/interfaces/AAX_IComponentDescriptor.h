#pragma once

// One algorithm of an effect: the layout of its context record, its process
// procedure and its properties. Each Add* names a slot of the context record
// by its field index (AAX_FIELD_INDEX); slots run from 0 without gaps.

#include "AAX.h"
#include "AAX_Callbacks.h"

class AAX_IPropertyMap;

class AAX_IComponentDescriptor
{
public:
    virtual ~AAX_IComponentDescriptor() = default;

    // Forgets every field, process procedure and property added so far.
    virtual AAX_Result Clear() = 0;

    virtual AAX_Result AddAudioIn(AAX_CFieldIndex inFieldIndex) = 0;           // const float* const*
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex inFieldIndex) = 0;          // float* const*
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex inFieldIndex) = 0; // int32_t*: frames
    virtual AAX_Result AddSampleRate(AAX_CFieldIndex inFieldIndex) = 0;        // AAX_CSampleRate*
    virtual AAX_Result AddClock(AAX_CFieldIndex inFieldIndex) = 0;             // AAX_CTimestamp*
    virtual AAX_Result AddSideChainIn(AAX_CFieldIndex inFieldIndex) = 0;       // int32_t*
    // The slot points at the port's packet bytes, inPacketSize of them.
    virtual AAX_Result AddDataInPort(AAX_CFieldIndex inFieldIndex, uint32_t inPacketSize,
                                     AAX_EDataInPortType inPortType = AAX_eDataInPortType_Buffered) = 0;
    // A block of inDataSize bytes per instance, cleared through ResetFieldData.
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex inFieldIndex, int32_t inDataSize,
                                      uint32_t inOptions = AAX_ePrivateDataOptions_DefaultOptions) = 0;
    // One tap per listed meter: the slot holds one pointer to the component's
    // contiguous taps, in the order of the list (float* const*, dereferenced
    // once). One meter field per component.
    virtual AAX_Result AddMeters(AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs,
                                 const uint32_t inMeterCount) = 0;

    virtual AAX_IPropertyMap* NewPropertyMap() const = 0;
    virtual AAX_IPropertyMap* DuplicatePropertyMap(AAX_IPropertyMap* inPropertyMap) const = 0;

    virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc inProcessProc,
                                             AAX_IPropertyMap* inProperties = nullptr,
                                             AAX_CInstanceInitProc inInstanceInitProc = nullptr,
                                             AAX_CBackgroundProc inBackgroundProc = nullptr,
                                             AAX_CSelector* outProcID = nullptr) = 0;

    // The typed form: the procedures take the plug-in's own context record.
    template <typename Ctx>
    AAX_Result AddProcessProc_Native(
        void(AAX_CALLBACK* inProcessProc)(Ctx* const inInstancesBegin[], const void* inInstancesEnd),
        AAX_IPropertyMap* inProperties = nullptr,
        int32_t(AAX_CALLBACK* inInstanceInitProc)(const Ctx* inInstanceContext,
                                                  AAX_EComponentInstanceInitAction inAction) = nullptr,
        int32_t(AAX_CALLBACK* inBackgroundProc)(void) = nullptr)
    {
        return AddProcessProc_Native(reinterpret_cast<AAX_CProcessProc>(inProcessProc), inProperties,
                                     reinterpret_cast<AAX_CInstanceInitProc>(inInstanceInitProc),
                                     reinterpret_cast<AAX_CBackgroundProc>(inBackgroundProc));
    }
};
