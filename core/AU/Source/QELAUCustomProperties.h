// The custom Audio Unit properties through which the view bundle's editor
// reaches the effect component, and the records they carry. Every property
// is addressed in the global scope, element 0. Text travels as CFStrings of
// UTF-8 text.
//
// The effect answers (get) or takes (set):
//   64001, 64002, 64003  set: the CFStringRef itself is the data pointer
//                        (size 8): save the current settings as the user
//                        preset of that name (overwriting), save them as a
//                        new user preset, delete the user preset.
//   64008, 64009         get: a CFArrayRef (size 8) of AUPreset record
//                        pointers, user and factory presets in menu order;
//                        the caller releases the array.
//   64012, 64013         get: a CFArrayRef of CFStrings, the info text of
//                        each factory / user preset, in the same order.
//   64014                get and set: QELAUPresetNumber.
//   64010, 64011, 64015  set: the data points at a CFStringRef variable
//                        (size 8) holding the request (a parameter index in
//                        decimal, the editor's whole message, the state tree
//                        as XML); the effect may put its answer into it.
//   64016                get: a CFStringRef (size 8), the effect's state tree
//                        as XML; the caller releases it.
//   71000                get: QELAUIndexValue; the caller puts the index, the
//                        effect the normalised value of that editor index.
//   71001                get: QELAUFloatData; custom float data (channel 0 is
//                        the tuner's 19-word result record).
//   71002                set: QELAUFloatData; custom float data to the effect.
//   71003                get: a CFStringRef (size 8), a text message from the
//                        effect; the caller releases it.
//   71004                get: QELAUCustomData; raw data from the effect.
//   71005                get: QELAUIndexValue; an editor index and its new value.
//   71006                set: QELAUIndexValue; the normalised value of an
//                        editor index that is no Audio Unit parameter.
// The effect announces changes of 71003, 71004, 71005 and 64016 as property
// changes.
#pragma once

#include <AudioUnit/AudioUnitProperties.h>

#include <cstdint>

namespace Qelvaro
{

enum QELAUCustomProperty : AudioUnitPropertyID
{
    kQELAUProperty_PresetSave = 64001,
    kQELAUProperty_PresetSaveAs = 64002,
    kQELAUProperty_PresetDelete = 64003,
    kQELAUProperty_UserPresets = 64008,
    kQELAUProperty_FactoryPresets = 64009,
    kQELAUProperty_ParameterText = 64010,
    kQELAUProperty_Message = 64011,
    kQELAUProperty_FactoryPresetInfos = 64012,
    kQELAUProperty_UserPresetInfos = 64013,
    kQELAUProperty_SelectedPreset = 64014,
    kQELAUProperty_PropertyTreeToEffect = 64015,
    kQELAUProperty_PropertyTreeToEditor = 64016,
    kQELAUProperty_IndexValue = 71000,
    kQELAUProperty_CustomFloatData = 71001,
    kQELAUProperty_CustomFloatDataToEffect = 71002,
    kQELAUProperty_MessageToEditor = 71003,
    kQELAUProperty_CustomDataToEditor = 71004,
    kQELAUProperty_IndexValueToEditor = 71005,
    kQELAUProperty_SetIndexValue = 71006
};

// 64014: the first field is the preset number; the rest carries nothing.
struct QELAUPresetNumber
{
    std::int32_t number;
    std::uint8_t unused[28];
};
static_assert(sizeof(QELAUPresetNumber) == 32, "the selected-preset record is 32 bytes");

// 71000, 71005, 71006: an editor index and its normalised value (0..1).
struct QELAUIndexValue
{
    std::int32_t index;
    std::uint32_t padding;
    double value;
};
static_assert(sizeof(QELAUIndexValue) == 16, "the index-value record is 16 bytes");

// 71001, 71002: with a null data pointer the effect reports in count how
// many floats it has; with a buffer it writes at most count floats and sets
// count to the number written.
struct QELAUFloatData
{
    float* data;
    std::int64_t channel;
    std::int64_t count;
};
static_assert(sizeof(QELAUFloatData) == 24, "the float-data record is 24 bytes");

// 71004: with a null data pointer the effect reports the size in bytes; with
// a buffer it writes at most size bytes.
struct QELAUCustomData
{
    void* data;
    std::int64_t reserved; // 0
    std::int64_t size;
};
static_assert(sizeof(QELAUCustomData) == 24, "the custom-data record is 24 bytes");

} // namespace Qelvaro
