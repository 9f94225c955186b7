#include "CQELOverSampling.h"

#include <algorithm>
#include <climits>
#include <cmath>

template <typename T> CQELOverSampling<T>::CQELOverSampling(int inRate, int outRate)
{
    if (inRate < 1 || outRate < 1)
        return;
    const int g = gcd(inRate, outRate);
    const int up = outRate / g;
    const int down = inRate / g;
    // The phase runs up to L + M; keep that and the 5 * L taps within an int.
    if (up > INT_MAX / tapsPerPhase || down > INT_MAX - up)
        return;
    upFactor = up;
    downFactor = down;
    if (up == down)
    {
        passThrough = true;
        return;
    }

    const int length = tapsPerPhase * up;
    designer = std::make_unique<FIRlinearphase>(length, 1.0 / std::max(up, down));
    coeffs.resize(static_cast<size_t>(length));
    designer->getCoeffs(coeffs.data());

    // Unity gain after zero-stuffing by L, then the Hamming window in single
    // precision. The window is symmetric, so each cosine serves two taps.
    const float gain = static_cast<float>(up);
    const float span = static_cast<float>(length - 1);
    for (int i = 0; i <= (length - 1) / 2; ++i)
    {
        const float w = 0.54f - 0.46f * std::cos(static_cast<float>(i) * 6.2831855f / span);
        coeffs[i] = coeffs[i] * gain * w;
        const int mirror = length - 1 - i;
        if (mirror != i)
            coeffs[mirror] = coeffs[mirror] * gain * w;
    }
}

template <typename T> CQELOverSampling<T>::~CQELOverSampling() = default;

template <typename T> void CQELOverSampling<T>::clearHistory()
{
    std::fill(std::begin(history), std::end(history), T(0));
}

template <typename T> std::unique_ptr<CQELOverSampling<T>> CQELOverSampling<T>::withSameDesign() const
{
    // Invalid rates construct without designing; the fields come from here.
    auto copy = std::make_unique<CQELOverSampling>(0, 0);
    copy->upFactor = upFactor;
    copy->downFactor = downFactor;
    copy->passThrough = passThrough;
    copy->coeffs = coeffs;
    if (designer)
        copy->designer = std::make_unique<FIRlinearphase>(*designer);
    return copy;
}

template <typename T> int CQELOverSampling<T>::resamp(const T* in, int n, T* out)
{
    if (n < 1 || upFactor == 0)
        return 0;
    if (passThrough)
    {
        std::copy(in, in + n, out);
        return n;
    }

    // The history is read in place instead of being shifted on every input:
    // the k-th newest sample is in[consumed - 1 - k] while that lies inside
    // this call's input, else history[k - consumed]. Each output sums the same
    // products in the same order as a shifting history would.
    const int L = upFactor;
    const int M = downFactor;
    const T* const c = coeffs.data();
    const T* const older = history;
    int p = phase;
    int count = 0;
    int consumed = 0;
    do
    {
        while (p >= L && consumed < n)
        {
            ++consumed;
            p -= L;
        }
        if (consumed >= tapsPerPhase)
        {
            const T* const newest = in + consumed - 1;
            while (p < L)
            {
                T sum = 0;
                for (int k = 0; k < tapsPerPhase; ++k)
                    sum += c[p + k * L] * newest[-k];
                out[count++] = sum;
                p += M;
            }
        }
        else
        {
            while (p < L)
            {
                T sum = 0;
                for (int k = 0; k < tapsPerPhase; ++k)
                    sum += c[p + k * L] * (k < consumed ? in[consumed - 1 - k] : older[k - consumed]);
                out[count++] = sum;
                p += M;
            }
        }
    } while (consumed < n);

    T newestFive[tapsPerPhase];
    for (int k = 0; k < tapsPerPhase; ++k)
        newestFive[k] = k < consumed ? in[consumed - 1 - k] : older[k - consumed];
    std::copy(std::begin(newestFive), std::end(newestFive), history);
    phase = p;
    return count;
}

template class CQELOverSampling<float>;
