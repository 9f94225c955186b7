/*
 * Keeps a map from each index 0..count to its host identifier, built at construction, and converts
 * both ways under one lock. Index to identifier is a map lookup. Identifier to index walks every
 * entry in ascending index order.
 */
#include "CQELAAXParamsIDsConverter.h"

#include <cstring>

CQELAAXParamsIDsConverter::CQELAAXParamsIDsConverter(int count) : count(count)
{
    initTheMap();
}

void CQELAAXParamsIDsConverter::initTheMap()
{
    const std::lock_guard<std::mutex> guard(lock);
    identifiers.clear();
    identifiers[0] = std::string();
    for (int k = 1; k <= count; ++k)
        identifiers[k] = "par" + std::to_string(k);
}

const char* CQELAAXParamsIDsConverter::GetIDFromInt(int index)
{
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = identifiers.find(index);
    // An index outside 0..count gets an empty literal, the same text as index 0. GetIntFromID("")
    // therefore returns 0, because entry 0 holds the empty string.
    return found != identifiers.end() ? found->second.c_str() : "";
}

int CQELAAXParamsIDsConverter::GetIntFromID(const char* id)
{
    if (id == nullptr)
        return -1;
    const std::lock_guard<std::mutex> guard(lock);
    for (const auto& [index, identifier] : identifiers)
    {
        if (std::strcmp(identifier.c_str(), id) == 0)
            return index;
    }
    return -1;
}
