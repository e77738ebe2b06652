#include "tools/synth/SynthMath.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace Brakmor::Tools {

double SynthMath::Sin(double x) {
    // Reduce to [-pi, pi], then fold onto [-pi/2, pi/2] where the Taylor series converges fast.
    double r = x - TwoPi * std::floor(x / TwoPi + 0.5);
    if (r > 0.5 * Pi) {
        r = Pi - r;
    } else if (r < -0.5 * Pi) {
        r = -Pi - r;
    }
    // Horner form of r - r^3/3! + ... + r^17/17!; the next term stays below 1e-13 here.
    constexpr std::array<double, 8> inverse = [] {
        std::array<double, 8> table{};
        for (int k = 0; k < 8; ++k) {
            const int n = 17 - 2 * k;
            table[static_cast<std::size_t>(k)] = 1.0 / (static_cast<double>(n) * static_cast<double>(n - 1));
        }
        return table;
    }();
    const double r2 = r * r;
    double sum = 1.0;
    for (const double c : inverse) {
        sum = 1.0 - sum * r2 * c;
    }
    return r * sum;
}

double SynthMath::Exp2(double x) {
    if (std::isnan(x)) {
        return x;
    }
    if (x < -1070.0) {
        return 0.0;
    }
    if (x > 1023.0) {
        return std::numeric_limits<double>::infinity();
    }
    const double whole = std::floor(x + 0.5);
    // e^(f ln 2) for f in [-0.5, 0.5]: the series up to the 13th power is exact to double precision.
    constexpr std::array<double, 13> inverse = [] {
        std::array<double, 13> table{};
        for (int k = 0; k < 13; ++k) {
            table[static_cast<std::size_t>(k)] = 1.0 / static_cast<double>(13 - k);
        }
        return table;
    }();
    const double y = (x - whole) * 0.69314718055994530942;
    double sum = 1.0;
    for (const double c : inverse) {
        sum = 1.0 + sum * y * c;
    }
    return std::ldexp(sum, static_cast<int>(whole));
}

double SynthMath::Exp(double x) { return Exp2(x * 1.44269504088896340736); }

}  // namespace Brakmor::Tools
