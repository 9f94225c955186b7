// A program made of a side built against each numbering of the parameter
// table (NumberingMixSide.cpp). It must not link.
long KeysFromOneSide();
long KeysFromZeroSide();

int main()
{
    return KeysFromOneSide() == KeysFromZeroSide() ? 1 : 0;
}
