#pragma once

#include <cstdint>
#include <string>

// RFC 4648 base64 (standard alphabet, "=" padding, no line breaks); used for
// binary data inside the plug-in state tree.
std::string base64_encode(const unsigned char* bytes, std::uint32_t count);

// Decodes from the start of the text up to the first "=" or the first
// character outside the alphabet (white space, line breaks, the URL-safe
// "-" and "_"); padded and unpadded text decode alike. Never fails: returns
// what it could decode.
std::string base64_decode(const std::string& encoded);
