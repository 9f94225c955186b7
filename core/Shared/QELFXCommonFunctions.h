#pragma once

// The framework's shared helpers: time, number, string, path and file
// functions, user notices, opening URLs, Core Foundation string conversions
// and the keychain utility (QELFXKeychain.h). Stateless apart from the
// keychain utility's seed identifier.

#include "QELFXKeychain.h"

#include <CoreFoundation/CoreFoundation.h>

#include <cstdio>
#include <ios>
#include <sstream>
#include <string>
#include <vector>

// Time. Values beyond the integer ranges saturate and NaN counts as 0.
void SecsToHMS(double seconds, int& hours, int& minutes, int& secs, int& milliseconds);
// "hh:mm:ss"; hours take more digits past 99.
std::string FormatTimeS(double seconds);
// "hh:mm:ss,f" with 1, 2 or 3 fraction digits; other counts are clamped to 1..3.
std::string FormatTimeMs(double milliseconds, int digits);

// Numbers.
// The largest of the first `count` values; the first when count < 2, 0 for null.
int findMaxIntFromArr(const int* values, int count);
// x -> trunc(x * f + 0.5) / f with f = 10^decimals, the half added before
// truncating toward zero (1.25 -> 1.3, -1.26 -> -1.2 at 1 decimal). Negative
// decimals count as 0; a null vector does nothing.
void roundToNdecimals(std::vector<float>* values, long decimals);
void roundToNdecimals(float& value, long decimals);
// "%.20g" of the value as a double.
std::string FloatToString(float value);
// Fixed point with `precision` digits after the point.
std::string FloatToString(float value, unsigned precision);

// Reads a T after applying `manipulator`; true when the read did not fail
// (leading white space skipped, trailing text ignored).
template <class T> bool from_string(T& t, const std::string& s, std::ios_base& (*manipulator)(std::ios_base&))
{
    std::istringstream stream(s);
    return !(stream >> manipulator >> t).fail();
}

// The number at the start of the text; -2.0 when there is none.
float StringToFloat(const std::string& text);
// The first four characters (padded with "x"), the first in the lowest byte.
long CString2Long(const std::string& text);
// The low 32 bits as characters from the highest byte down; a zero byte ends
// the text. Not the inverse of CString2Long: "abcd" comes back as "dcba".
std::string Long2CString(long value);
// Nothing to do: the platform is little-endian.
void doubleEndianLtoB(double* values, long count);
void floatEndianLtoB(float* values, long count);

// Paths. The separator is "/" when the text holds one, otherwise "\".
std::string CutFileExt(const std::string& path);
std::string GetFileExt(const std::string& path);
bool IsFilePath(const std::string& path);
std::string GetFileName(const std::string& path);
std::string GetFilePath(const std::string& path);
std::string GetDriveNameFromPath(const std::string& path);
std::string ConvertBackslashToSlash(const std::string& path);

// Files.
bool checkFileExistence(const std::string& path);
// fopen; the caller closes the handle.
FILE* QELOpenFile(const std::string& path, const std::string& mode);
// The file's length truncated to 32 bits, the position left at the start; 0
// for null.
int GetFileSize(FILE* file);
// Copies each file into `folder`, named "<first + 10 + i>_<name>" (a "0" in
// front below 100) when numbered. 1 when all were copied, -1 at the first
// file that could not be read or written (earlier copies stay).
int FileCopyWithPrefix(const std::vector<std::string>& files, const std::string& folder, int first,
                       bool numbered);

// Platform.
// Opens the URL with the desktop's application; false when the text makes no
// URL (the opener's own result is not reported).
bool OpenURL(const std::string& url);
// Stop level for type 2, note level otherwise.
CFOptionFlags resolveAllertType(long type);
// A user notice with the title as header; does not wait for the user.
// Returns the notice call's result.
int ShowAllert(void* parent, const std::string& title, const std::string& message, long type, long unused = 0,
               void (*callback)(int) = nullptr);
// The same notice with every item followed by a line feed as the message.
void ShowItemsAllert(void* parent, const std::string& title, const std::vector<std::string>& items,
                     long type);

// A new zero-terminated UTF-8 copy that the caller frees with free(); null
// for null or when the text cannot be converted.
char* QELCFStringCopyUTF8String(CFStringRef string);
// The string's own UTF-8 text when Core Foundation hands it out directly (do
// not free it), otherwise a new copy as above, which the caller frees: free
// the result only when it differs from CFStringGetCStringPtr(string,
// kCFStringEncodingUTF8). Null for null or when the text cannot be converted.
const char* QELGetCStringFromCFString(CFStringRef string);
