// accountrange.cpp: whether an account lies in a range (rule in accountrange.h).

#include "core/accountrange.h"

namespace core {

bool AccountRange::contains(const QString& num_1, const QString& num_2) const {
    if (!hasDetailBound())
        return (a1.isEmpty() || num_1 >= a1) && (b1.isEmpty() || num_1 <= b1);
    bool start = true, end = true;
    if (!a1.isEmpty())
        start = a2.isEmpty() ? num_1 >= a1 : num_1 > a1 || (num_1 == a1 && num_2 >= a2);
    if (!b1.isEmpty())
        end = b2.isEmpty() ? num_1 <= b1 : num_1 < b1 || (num_1 == b1 && num_2 <= b2);
    return start && end;
}

} // namespace core
