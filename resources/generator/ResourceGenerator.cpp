// Draws the tuner editor's bitmaps into a folder (made when missing): tonmira_resource_gen <folder>
#include "Bitmaps.h"

#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    std::string failed;
    const bool written = tonmira::resources::writeProductBitmaps(argv[1], failed);
    tonmira::resources::releaseDrawingCaches();
    if (!written)
    {
        std::cerr << "cannot write " << failed << "\n";
        return 1;
    }
    return 0;
}
