#pragma once

// The path of the running program, as the dynamic loader reports it.

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

    // Copies the program's path with its terminating zero into buf and
    // returns 0. When *bufsize bytes are too few, stores the size needed in
    // *bufsize and returns -1; buf is then left alone. -1 with *bufsize
    // untouched when the path cannot be had at all.
    int _NSGetExecutablePath(char* buf, uint32_t* bufsize);

#ifdef __cplusplus
}
#endif
