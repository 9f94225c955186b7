// Draws the tuner editor's bitmaps into a folder: tonmira_resource_gen <folder>
#include "Bitmaps.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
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
