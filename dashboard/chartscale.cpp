// chartscale.cpp: round value axes (contract in chartscale.h).
// Invariant: (1) low <= min(figures, 0) and high >= max(figures, 0), both multiples of step.

#include "dashboard/chartscale.h"

#include <algorithm>
#include <cmath>

namespace dashboard {

int ChartScale::steps() const {
    return int(std::lround((high - low) / step));
}

ChartScale chartScale(const QList<core::Money>& figures, int maxSteps) {
    // Both bounds start at 0, so the range always takes in zero.
    double low = 0, high = 0;
    for (const core::Money& m : figures) {
        low = std::min(low, m.toStored());
        high = std::max(high, m.toStored());
    }
    // No figures, or all of them zero: the default 0 to 1 by 1.
    if (high - low <= 0)
        return {};
    maxSteps = std::max(maxSteps, 2);
    const double rough = (high - low) / maxSteps;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Takes the first of 1, 2, 5, 10, 20 times the power of ten under range / maxSteps that needs
    // at most maxSteps steps: 0 to 70 with 6 steps gives power 10; by 10 needs 7, by 20 gives 0 to
    // 80 in 4.
    for (double factor : {1.0, 2.0, 5.0, 10.0, 20.0}) {
        const double step = factor * power;
        const double lo = std::floor(low / step) * step;
        const double hi = std::ceil(high / step) * step;
        if ((hi - lo) / step <= maxSteps + 1e-9)
            return {lo, hi, step};
    }
    const double step = 50.0 * power;
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

} // namespace dashboard
