// Writes the band-pass coefficient tables as a C++ source file.
#include <cstdio>

// Exit status 2 when the argument count is wrong, 1 when the output cannot be opened or closed,
// and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
    {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "#include \"SaltrunBpTables.h\"\n\nnamespace SaltrunLib\n{\n"
                      "const std::int16_t bpFilterCoeffs16_110Cent[kBpGroups][kBpRows][kBpRowCoeffs] = {};\n"
                      "const std::int16_t bpFilterCoeffs16_100Cent[kBpGroups][kBpRows][kBpRowCoeffs] = {};\n"
                      "const std::int16_t bpFilterCoeffs16_zeroes[kBpRowCoeffs] = {};\n}\n");
    // Checking fclose catches write errors that only surface when the buffered text is flushed, so
    // a failed write ends with status 1.
    return std::fclose(out) == 0 ? 0 : 1;
}
