// The identifiers "par1" .. "parN" of the plug-in object's parameters 1 .. N,
// and "" for index 0. The editor and the effect-parameters object convert on
// several threads, so every conversion holds the converter's lock.
#pragma once

#include "IQEL_AAXParamsIDsConverter.h"

#include <map>
#include <mutex>
#include <string>

class CQELAAXParamsIDsConverter final : public IQEL_AAXParamsIDsConverter
{
public:
    explicit CQELAAXParamsIDsConverter(int count);

    // Empties the map and fills it again: 0 -> "", k -> "par<k>" for 1..count.
    void initTheMap();

    // The characters stay valid while the converter lives.
    const char* GetIDFromInt(int index) override;
    // Exact, case-sensitive match; null matches nothing.
    int GetIntFromID(const char* id) override;

private:
    std::mutex lock;
    int count;
    std::map<int, std::string> identifiers;
};
