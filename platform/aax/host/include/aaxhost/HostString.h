/*
 * Holds the host's text in a std::string behind AAX_IString, so a plug-in reads it through Get and
 * writes it through Set or assignment.
 */
#pragma once

// The host's string across the interface.

#include "AAX_IString.h"

#include <string>

namespace tonmira::aaxhost
{

class HostString final : public AAX_IString
{
public:
    HostString() = default;
    explicit HostString(std::string text) : text_(std::move(text)) {}
    // Copies only the text; the base is default-constructed.
    HostString(const HostString& other) : AAX_IString(), text_(other.text_) {}

    uint32_t Length() const override { return static_cast<uint32_t>(text_.size()); }
    uint32_t MaxLength() const override { return kMaxLength; }
    const char* Get() const override { return text_.c_str(); }
    // A null pointer empties the string instead of being read.
    void Set(const char* text) override { text_ = text != nullptr ? text : ""; }
    AAX_IString& operator=(const AAX_IString& other) override
    {
        // Assigning a string to itself leaves the text as it is.
        if (&other != this)
            text_ = other.Get();
        return *this;
    }
    AAX_IString& operator=(const char* text) override
    {
        Set(text);
        return *this;
    }
    HostString& operator=(const HostString& other)
    {
        text_ = other.text_;
        return *this;
    }

    const std::string& text() const { return text_; }

private:
    static constexpr uint32_t kMaxLength = 32000;
    std::string text_;
};

} // namespace tonmira::aaxhost
