#pragma once

// Least-squares linear-phase FIR design of a low-pass prototype: pass band
// [0, fc] at amplitude 1, stop band [fc, 0.5] at 0 (cycles per sample), no
// transition band, unit weights.

// Euclid's algorithm; gcd(a, 0) is a, and the result is never negative.
int gcd(int a, int b);

// Number of outputs a rational converter with phase step a and output step b
// (both reduced by their gcd) yields from n inputs, counting from phase 0.
// 0 when a or b is not positive.
int getsamplecountneeded(int n, int a, int b);

class FIRlinearphase
{
public:
    FIRlinearphase(int length, double normalisedFrequency);

    void setFilterLength(int newLength);
    // f is relative to the Nyquist frequency: both inner band edges become f / 2.
    void setNormalisedFrequency(double f);

    static bool isOdd(int n) { return (n & 1) != 0; }

    int getLength() const { return length; }
    bool getOdd() const { return odd; }
    double getCutoff() const { return bandEdges[1]; }

    // Writes `length` coefficients. The float form designs in double and
    // narrows each value.
    void getCoeffs(double* out) const;
    void getCoeffs(float* out) const;

private:
    template <typename T> void design(T* out) const;

    bool odd = false;
    int length = 0;
    double bandEdges[4] = {0.0, 0.0, 0.0, 0.5};
    double amplitudes[4] = {1.0, 1.0, 0.0, 0.0};
};
