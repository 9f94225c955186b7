// Host parameter identifiers <-> the plug-in object's parameter indices.
#pragma once

class IQEL_AAXParamsIDsConverter
{
public:
    virtual ~IQEL_AAXParamsIDsConverter() = default;
    // The identifier of an index; "" for an index without one.
    virtual const char* GetIDFromInt(int index) = 0;
    // The index of an identifier; 0 for "", -1 for an identifier without one.
    virtual int GetIntFromID(const char* id) = 0;
};
