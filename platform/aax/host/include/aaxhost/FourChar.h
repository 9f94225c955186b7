#pragma once

// Four-character codes as text: 'Min ' -> "Min ", with characters that do
// not print shown as hexadecimal.

#include "AAX.h"

#include <string>

namespace tonmira::aaxhost
{

std::string fourCharText(AAX_CTypeID code);

} // namespace tonmira::aaxhost
