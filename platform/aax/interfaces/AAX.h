#pragma once

// Basic types of the AAX plug-in interface: results, identifiers, context
// record helpers, the state chunk record and stem formats' channel counts.

#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_Properties.h"
#include "AAX_Version.h"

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

inline uint32_t AAX_GetStemFormatChannelCount(AAX_EStemFormat inStemFormat)
{
    return static_cast<uint32_t>(inStemFormat) & 0xFFFFu;
}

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
