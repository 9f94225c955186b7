#pragma once

// The callbacks a plug-in registers: object factories by kind, and the
// algorithm's procedures with an untyped context record (the typed forms are
// the same with the plug-in's record in place of void).

#include "AAX.h"

// Factories registered with AAX_IEffectDescriptor::AddProcPtr.
enum AAX_CProcPtrID : int32_t
{
    kAAX_ProcPtrID_Create_EffectParameters = 0,
    kAAX_ProcPtrID_Create_EffectGUI = 1,
    kAAX_ProcPtrID_Create_HostProcessor = 3,
    kAAX_ProcPtrID_Create_EffectDirectData = 5,
    kAAX_ProcPtrID_Create_TaskAgent = 6,
    kAAX_ProcPtrID_Create_SessionDocumentClient = 7
};

class IACFUnknown;

typedef IACFUnknown*(AAX_CALLBACK* AAXCreateObjectProc)(void);

template <typename aContextType> class AAX_Component
{
public:
    typedef void(AAX_CALLBACK* CProcessProc)(aContextType* const inInstancesBegin[],
                                             const void* inInstancesEnd);
    typedef int32_t(AAX_CALLBACK* CInstanceInitProc)(const aContextType* inInstanceContextPtr,
                                                     AAX_EComponentInstanceInitAction inAction);
    typedef int32_t(AAX_CALLBACK* CBackgroundProc)(void);
};

typedef AAX_Component<void>::CProcessProc AAX_CProcessProc;
typedef AAX_Component<void>::CInstanceInitProc AAX_CInstanceInitProc;
typedef AAX_Component<void>::CBackgroundProc AAX_CBackgroundProc;
