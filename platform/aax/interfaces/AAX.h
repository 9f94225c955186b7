#pragma once

// Basic types of the AAX plug-in interface: results, identifiers, context
// record helpers, callback types and the state chunk record.

#include <cstddef>
#include <cstdint>

#define AAX_CALLBACK

typedef int32_t AAX_Result;
typedef int32_t AAX_CIndex;
typedef int32_t AAX_CCount;
typedef int32_t AAX_CFieldIndex;
typedef uint8_t AAX_CBoolean;
typedef uint32_t AAX_CSelector;
typedef uint32_t AAX_CComponentID;
typedef uint32_t AAX_CMeterID;
typedef uint32_t AAX_CTypeID;
typedef int32_t AAX_CPropertyValue;
typedef int64_t AAX_CPropertyValue64;
typedef float AAX_CSampleRate;
typedef int64_t AAX_CTimestamp;
typedef int64_t AAX_CTimeOfDay;
typedef int64_t AAX_CTransportCounter;
typedef const char* AAX_CParamID;
typedef const char* AAX_CEffectID;
typedef uint32_t AAX_CInstanceID;
typedef uint64_t AAX_CInstanceGroupID;

typedef const float* const* AAX_CAudioInPort;
typedef float* const* AAX_CAudioOutPort;
typedef float* const AAX_CMeterPort;

enum : AAX_CTypeID
{
    kAAX_TypeID_Undefined = 0
};
enum : AAX_CInstanceID
{
    kAAX_InstanceID_Undefined = 0xFFFFFFFFu
};

// Bytes, terminating zero included.
constexpr int32_t kAAX_ParameterIdentifierMaxSize = 32;

// The slot of a member in a context record whose members are all pointer-sized.
#define AAX_FIELD_INDEX(Ctx, member) ((AAX_CFieldIndex)(offsetof(Ctx, member) / sizeof(void*)))

class IACFUnknown;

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

typedef IACFUnknown*(AAX_CALLBACK* AAXCreateObjectProc)(void);

enum AAX_EComponentInstanceInitAction : int32_t
{
    AAX_eComponentInstanceInitAction_AddingNewInstance = 0,
    AAX_eComponentInstanceInitAction_RemovingInstance = 1,
    AAX_eComponentInstanceInitAction_ResetInstance = 2
};

// The algorithm callbacks with an untyped context record; the typed forms
// are the same with Ctx in place of void.
typedef void(AAX_CALLBACK* AAX_CProcessProc)(void* const inInstancesBegin[], const void* inInstancesEnd);
typedef int32_t(AAX_CALLBACK* AAX_CInstanceInitProc)(const void* inInstanceContext,
                                                     AAX_EComponentInstanceInitAction inAction);
typedef int32_t(AAX_CALLBACK* AAX_CBackgroundProc)(void);

// Records exchanged with the host, laid out as the host expects on LP64.
#pragma pack(push, 8)

struct AAX_SPlugInChunkHeader
{
    int32_t fSize; // bytes of data, the header not included
    int32_t fVersion;
    AAX_CTypeID fManufacturerID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    unsigned char fName[32];
};

// The data runs on past fData up to fSize bytes; the host allocates the
// header plus the size the plug-in reported.
struct AAX_SPlugInChunk
{
    int32_t fSize;
    int32_t fVersion;
    AAX_CTypeID fManufacturerID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    unsigned char fName[32];
    char fData[1];
};

struct AAX_SPlugInIdentifierTriad
{
    AAX_CTypeID mManufacturerID;
    AAX_CTypeID mProductID;
    AAX_CTypeID mPlugInID;
};

#pragma pack(pop)

static_assert(sizeof(AAX_SPlugInChunkHeader) == 56, "chunk header layout");
static_assert(offsetof(AAX_SPlugInChunkHeader, fName) == 24, "chunk header layout");
static_assert(offsetof(AAX_SPlugInChunk, fData) == 56 && sizeof(AAX_SPlugInChunk) == 60, "chunk layout");
static_assert(sizeof(AAX_SPlugInIdentifierTriad) == 12, "identifier triad layout");

struct AAX_Point
{
    AAX_Point() = default;
    AAX_Point(float v, float h) : vert(v), horz(h) {}
    float vert = 0.0f; // vertical first
    float horz = 0.0f;
};

struct AAX_Rect
{
    float top = 0.0f;
    float left = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};
