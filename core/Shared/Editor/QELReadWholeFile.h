// Reads a whole file into memory.
#pragma once

#include <string>
#include <vector>

// False when the file cannot be opened or read to its end (a folder, a
// permission problem, a read error); bytes then holds nothing.
bool QELReadWholeFile(const std::string& path, std::vector<char>& bytes);
