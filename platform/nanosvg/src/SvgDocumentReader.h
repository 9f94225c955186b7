// Reads SVG text into the document model (SVG++ over libxml2).
#pragma once

#include "SvgModel.h"

#include <cstddef>
#include <optional>

namespace tonmira::nanosvg
{

// Scale from CSS pixels to the named output units at the given resolution.
double pixelsToUnits(const char* units, double dpi);

// Empty when the text is not well-formed XML or its root is not an svg element.
// Unreadable attribute values are skipped; elements that lack what they need to
// be drawn (a rect without a valid width, a path without data...) are dropped.
std::optional<DocumentModel> readSvgDocument(const char* text, std::size_t length, const char* units,
                                             double dpi);

} // namespace tonmira::nanosvg
