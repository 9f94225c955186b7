// tonmira-validate: checks the Tonmira AAX plug-in module as a strict host's
// validator does.
#include "ValidateMain.h"

int main(int argc, char** argv)
{
    return tonmira::host::validate::validateMain(argc, argv);
}
