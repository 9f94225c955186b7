/*
 * Implements the in-memory general pasteboard: one optional text item, the list of declared types
 * and a change counter, all guarded by one mutex. declareTypes clears the text and raises the
 * counter, and setString accepts text only for the plain-text type once that type has been
 * declared.
 */
#include <AppKit/NSPasteboard.h>

#include <algorithm>

namespace tonmira::appkit
{

const char* const NSStringPboardType = "NSStringPboardType";

NSPasteboard& NSPasteboard::generalPasteboard()
{
    // This function-local static is built once, on the first call, with initialization that C++
    // makes thread-safe.
    static NSPasteboard pasteboard;
    return pasteboard;
}

bool NSPasteboard::canReadString() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return text_.has_value();
}

std::vector<std::string> NSPasteboard::readStrings() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!text_)
        return {};
    return {*text_};
}

std::optional<std::string> NSPasteboard::readFirstString() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return text_;
}

long NSPasteboard::declareTypes(const std::vector<std::string>& types)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    declaredTypes_ = types;
    text_.reset();
    return ++changeCount_;
}

bool NSPasteboard::setString(const std::string& text, const std::string& type)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // For example, after declareTypes({NSStringPboardType}), setString("a", NSStringPboardType)
    // stores "a"; a later declareTypes({}) clears it, and the same call then returns false.
    if (type != NSStringPboardType ||
        std::find(declaredTypes_.begin(), declaredTypes_.end(), type) == declaredTypes_.end())
        return false;
    text_ = text;
    return true;
}

long NSPasteboard::changeCount() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return changeCount_;
}

} // namespace tonmira::appkit
