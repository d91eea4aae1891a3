#pragma once
// accountrange.h: the range of accounts a ledger or statement asks for, as typed: a start and
// an end, each a general-ledger account (num_1) with an optional sub-account (num_2). An empty
// bound leaves that end open; an empty range is every account.
//
// Codes compare as text (a1, a2, b1, b2 = start general, start detail, end general, end
// detail account):
//   with a detail bound (a2 or b2):  start  a1 and a2: num_1 > a1 OR (num_1 = a1 AND num_2 >= a2)
//                                           a1 only:   num_1 >= a1
//                                    end    b1 and b2: num_1 < b1 OR (num_1 = b1 AND num_2 <= b2)
//                                           b1 only:   num_1 <= b1
//   without:                         a1 <= num_1 <= b1, either end open when empty
// A detail bound counts only beside its general account.
// The SQL form of the same condition: db/postingreader.cpp (contains() is its reference).

#include <QString>

namespace core {

struct AccountRange {
    QString a1, a2, b1, b2;

    // One account, or every sub-account of one general account (num_2 empty).
    static AccountRange only(const QString& num_1, const QString& num_2 = {}) {
        return num_2.isEmpty() ? AccountRange{num_1, {}, num_1, {}}
                               : AccountRange{num_1, num_2, num_1, num_2};
    }

    bool isEmpty() const { return a1.isEmpty() && b1.isEmpty(); }
    bool hasDetailBound() const {
        return (!a1.isEmpty() && !a2.isEmpty()) || (!b1.isEmpty() && !b2.isEmpty());
    }
    // Whether an account lies in the range, by the rule above.
    bool contains(const QString& num_1, const QString& num_2) const;
    // The bounds trimmed, as the runs take what was typed.
    AccountRange trimmed() const {
        return {a1.trimmed(), a2.trimmed(), b1.trimmed(), b2.trimmed()};
    }
};

} // namespace core
