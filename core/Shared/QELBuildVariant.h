// Libraries built twice from the same sources, once per numbering (the
// plug-in's and the Audio Unit view bundle's), define the same names with
// different behaviour. A linker takes whichever definition it meets first, so
// a program that held objects of both builds would mix them silently. This
// makes such a program fail to link instead.
//
// QEL_BUILD_VARIANT_REFERENCE(variant), in a header that the build's sources
// include, makes every object refer to its build's marker. One source of the
// build holds QEL_BUILD_VARIANT_DEFINITION(family, variant), which defines
// that marker and the family's symbol. Objects of two builds bring in both
// markers and so two definitions of the family's symbol: "multiple
// definition of `family'".
#pragma once

#define QEL_BUILD_VARIANT_REFERENCE(variant)                                                                 \
    extern "C" const char variant;                                                                           \
    namespace                                                                                                \
    {                                                                                                        \
    [[gnu::used]] const char* const variant##Reference = &variant;                                           \
    }

#define QEL_BUILD_VARIANT_DEFINITION(family, variant)                                                        \
    extern "C" const char variant = 1;                                                                       \
    extern "C" const char family = 1;
