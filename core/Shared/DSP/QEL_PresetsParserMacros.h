// Key strings of the framework's file of several presets. The default-preset
// file spells its own keys; these describe the multi-preset layout.
#pragma once

#include <string>

// Joined by DOTseparator, each full tag is a property-tree path from the root element, so
// FULLTAG_PRESET_S is "QelPreset.Presets.Preset" and a lookup by it walks QelPreset, then Presets,
// then Preset.
inline const std::string DOTseparator = ".";
inline const std::string ROOT_S = "QelPreset";
inline const std::string FULLTAG_TYPE_S = ROOT_S + DOTseparator + "Type";
inline const std::string FULLTAG_PLUGNAME_S = ROOT_S + DOTseparator + "PlugName";
inline const std::string FULLTAG_PLUGVERSION_S = ROOT_S + DOTseparator + "PlugVersion";
inline const std::string FULLTAG_META_MAIN_S = ROOT_S + DOTseparator + "MetaData";
inline const std::string FULLTAG_NUMPRESETS_S = ROOT_S + DOTseparator + "NumPresets";
inline const std::string FULLTAG_PRESETS_S = ROOT_S + DOTseparator + "Presets";
inline const std::string FULLTAG_PRESET_S = FULLTAG_PRESETS_S + DOTseparator + "Preset";

// These point into the strings above and stay valid only while those strings are left unchanged;
// each string is defined before its pointer, so it is built first.
inline const char* const cFULLTAG_TYPE = FULLTAG_TYPE_S.c_str();
inline const char* const cFULLTAG_PLUGNAME = FULLTAG_PLUGNAME_S.c_str();
inline const char* const cFULLTAG_PLUGVERSION = FULLTAG_PLUGVERSION_S.c_str();
inline const char* const cFULLTAG_META_MAIN = FULLTAG_META_MAIN_S.c_str();
inline const char* const cFULLTAG_NUMPRESETS = FULLTAG_NUMPRESETS_S.c_str();
inline const char* const cFULLTAG_PRESETS = FULLTAG_PRESETS_S.c_str();
inline const char* const cFULLTAG_PRESET = FULLTAG_PRESET_S.c_str();
