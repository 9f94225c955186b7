#pragma once

// The general pasteboard, for plain text: what the editor's state copy and
// paste does with it, as a process-wide store in memory. Thread-safe.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tonmira::appkit
{

// The pasteboard type of plain text.
extern const char* const NSStringPboardType;

class NSPasteboard
{
public:
    static NSPasteboard& generalPasteboard();

    NSPasteboard(const NSPasteboard&) = delete;
    NSPasteboard& operator=(const NSPasteboard&) = delete;

    // canReadObjectForClasses: with the string class: whether text is there.
    bool canReadString() const;
    // readObjectsForClasses: with the string class: the text items, in order
    // (empty when there is no text).
    std::vector<std::string> readStrings() const;
    // The first of readStrings(), if any.
    std::optional<std::string> readFirstString() const;

    // declareTypes:owner: empties the pasteboard and declares the types its
    // next contents will have; returns the new change count.
    long declareTypes(const std::vector<std::string>& types);
    // setString:forType: stores the text under a declared type; false (and
    // nothing stored) for a type not declared since the last declareTypes.
    bool setString(const std::string& text, const std::string& type);

    // Grows by one with every declareTypes.
    long changeCount() const;

private:
    NSPasteboard() = default;

    mutable std::mutex mutex_;
    std::vector<std::string> declaredTypes_;
    std::optional<std::string> text_;
    long changeCount_ = 0;
};

} // namespace tonmira::appkit
