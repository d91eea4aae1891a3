// postingsums.cpp: the sums of an interval from the entries or from the month rows
// (postingsums.h).
// Invariants:
//   (1) Each interval (the opening [Y, start - 1], the period [start, end]) is cut into the
//       calendar months it holds whole and at most two partial pieces; every date of the
//       interval lies in exactly one of them, so nothing is counted twice or left out.
//   (2) A month of an account that holds a closing row is read from the entries, never from
//       the month row, whatever that row holds.
//   (3) Amounts are added in ten-thousandths (Money), each stored sum rounded once.

#include "db/postingsums.h"

#include <tuple>

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include "db/postingreader.h"

namespace db {

namespace {

const QString kDayFormat = QStringLiteral("yyyyMMdd");
const QString kMonthFormat = QStringLiteral("yyyyMM");

// The whole months (yyyymm, inclusive; `from` empty: no lower bound) and the partial pieces
// (yyyymmdd, inclusive) of an interval.
struct Cut {
    struct Piece {
        QString from, to;
    };
    QList<Piece> pieces;
    QString wholeFrom, wholeTo;
    bool hasWhole = false;

    bool holdsMonth(const QString& ym) const {
        return hasWhole && (wholeFrom.isEmpty() || ym >= wholeFrom) && ym <= wholeTo;
    }
};

QDate dayOf(const QString& text) {
    return QDate::fromString(text, kDayFormat);
}

// [lo, hi] with lo empty for "from the first entry"; both valid dates otherwise.
Cut cut(const QString& lo, const QString& hi) {
    Cut c;
    if (!lo.isEmpty() && lo > hi)
        return c;
    const QDate h = dayOf(hi);
    const QDate hiMonth(h.year(), h.month(), 1);
    if (!lo.isEmpty()) {
        const QDate l = dayOf(lo);
        const QDate loMonth(l.year(), l.month(), 1);
        if (loMonth == hiMonth && !(l.day() == 1 && h.day() == h.daysInMonth())) {
            c.pieces << Cut::Piece{lo, hi};
            return c;
        }
        if (l.day() == 1) {
            c.wholeFrom = lo.left(6);
        } else {
            c.pieces << Cut::Piece{lo, loMonth.addMonths(1).addDays(-1).toString(kDayFormat)};
            c.wholeFrom = loMonth.addMonths(1).toString(kMonthFormat);
        }
    }
    if (h.day() == h.daysInMonth()) {
        c.wholeTo = hi.left(6);
    } else {
        c.pieces << Cut::Piece{hiMonth.toString(kDayFormat), hi};
        c.wholeTo = hiMonth.addMonths(-1).toString(kMonthFormat);
    }
    c.hasWhole = c.wholeFrom.isEmpty() || c.wholeFrom <= c.wholeTo;
    return c;
}

class Sums {
public:
    explicit Sums(bool byGeneral) : m_byGeneral(byGeneral) {}

    AccountSums& of(const QString& num_1, const QString& num_2) {
        const QString n2 = m_byGeneral ? QString() : num_2;
        const QString key = num_1 + u'\n' + n2;
        auto it = m_index.constFind(key);
        if (it == m_index.cend()) {
            it = m_index.insert(key, static_cast<int>(m_list.size()));
            m_list << AccountSums{num_1, n2, {}, {}, {}, 0};
        }
        return m_list[*it];
    }
    void addOpening(const QString& num_1, const QString& num_2, core::Money debit,
                    core::Money credit, qint64 count) {
        AccountSums& s = of(num_1, num_2);
        s.F += debit - credit;
        s.count += count;
    }
    void addPeriod(const QString& num_1, const QString& num_2, core::Money debit,
                   core::Money credit, qint64 count) {
        AccountSums& s = of(num_1, num_2);
        s.D += debit;
        s.C += credit;
        s.count += count;
    }
    QList<AccountSums> take() { return std::move(m_list); }

private:
    bool m_byGeneral;
    QHash<QString, int> m_index;
    QList<AccountSums> m_list;
};

} // namespace

core::Result<QList<AccountSums>> sumsFromEntries(const PostingReader& store, const SumsRequest& r) {
    auto q = store.entryBalances(r.range, r.y, r.dayS, r.dayE, r.byGeneral);
    if (!q)
        return q.error();
    QList<AccountSums> sums;
    while (q->next())
        sums << AccountSums{q->value(0).toString(), q->value(1).toString(),
                            storedAmount(*q, 2),    storedAmount(*q, 3),
                            storedAmount(*q, 4),    q->value(5).toLongLong()};
    if (core::Status ended = endOfRows(*q); !ended)
        return ended.error();
    return sums;
}

core::Result<QList<AccountSums>> sumsFromMonthRows(const PostingReader& store,
                                                   const SumsRequest& r) {
    const QDate start = dayOf(r.dayS);
    if (!start.isValid() || !dayOf(r.dayE).isValid() || (!r.y.isEmpty() && !dayOf(r.y).isValid()))
        return sumsFromEntries(store, r);
    const Cut opening = cut(r.y, start.addDays(-1).toString(kDayFormat));
    const Cut period = cut(r.dayS, r.dayE);
    Sums sums(r.byGeneral);
    const auto add = [&](bool inOpening, const QString& num_1, const QString& num_2,
                         core::Money debit, core::Money credit, qint64 count) {
        if (inOpening)
            sums.addOpening(num_1, num_2, debit, credit, count);
        else
            sums.addPeriod(num_1, num_2, debit, credit, count);
    };

    // Closing rows: those of Y open the year; their months come from the entries (2).
    QSet<QString> closedMonths; // num_1 \n num_2 \n yyyymm
    QList<std::pair<core::AccountRange, QString>> closedReads;
    {
        auto q = store.closingRows(r.range);
        if (!q)
            return q.error();
        while (q->next()) {
            const QString num_1 = q->value(0).toString(), num_2 = q->value(1).toString();
            const QString date = q->value(2).toString();
            if (!r.y.isEmpty() && date == r.y) {
                const core::Money amount = storedAmount(*q, 4);
                const bool debit = q->value(3).toString() == u"借";
                sums.addOpening(num_1, num_2, debit ? amount : core::Money(),
                                debit ? core::Money() : amount, 1);
            }
            const QString ym = date.left(6);
            if (!opening.holdsMonth(ym) && !period.holdsMonth(ym))
                continue;
            const QString key = num_1 + u'\n' + num_2 + u'\n' + ym;
            if (closedMonths.contains(key))
                continue;
            closedMonths.insert(key);
            closedReads << std::pair{core::AccountRange::only(num_1, num_2), ym};
        }
        if (core::Status ended = endOfRows(*q); !ended)
            return ended.error();
    }

    // Whole months from the month rows.
    if (opening.hasWhole || period.hasWhole) {
        const QString from = opening.hasWhole ? opening.wholeFrom : period.wholeFrom;
        const QString to = period.hasWhole ? period.wholeTo : opening.wholeTo;
        auto q = store.monthRowSums(r.range, from, to);
        if (!q)
            return q.error();
        while (q->next()) {
            const QString num_1 = q->value(0).toString(), num_2 = q->value(1).toString();
            const QString ym = q->value(2).toString();
            const bool inOpening = opening.holdsMonth(ym);
            if (!inOpening && !period.holdsMonth(ym))
                continue;
            if (closedMonths.contains(num_1 + u'\n' + num_2 + u'\n' + ym))
                continue;
            add(inOpening, num_1, num_2, storedAmount(*q, 3), storedAmount(*q, 4),
                q->value(5).toLongLong());
        }
        if (core::Status ended = endOfRows(*q); !ended)
            return ended.error();
    }

    // The rest from the entries: partial months, and the closing rows' months.
    QList<std::tuple<core::AccountRange, Cut::Piece, bool>> reads;
    for (const Cut::Piece& p : opening.pieces)
        reads << std::tuple{r.range, p, true};
    for (const Cut::Piece& p : period.pieces)
        reads << std::tuple{r.range, p, false};
    for (const auto& [account, ym] : closedReads) {
        const QDate first = QDate::fromString(ym + QStringLiteral("01"), kDayFormat);
        const Cut::Piece month{first.toString(kDayFormat),
                               first.addMonths(1).addDays(-1).toString(kDayFormat)};
        reads << std::tuple{account, month, opening.holdsMonth(ym)};
    }
    for (const auto& [range, piece, inOpening] : reads) {
        auto q = store.entrySums(range, piece.from, piece.to);
        if (!q)
            return q.error();
        while (q->next())
            add(inOpening, q->value(0).toString(), q->value(1).toString(), storedAmount(*q, 2),
                storedAmount(*q, 3), q->value(4).toLongLong());
        if (core::Status ended = endOfRows(*q); !ended)
            return ended.error();
    }
    return sums.take();
}

} // namespace db
