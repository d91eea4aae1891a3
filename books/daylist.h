#pragma once
// daylist.h: the daily summary (日計表): every account with posted entries on one date, with
// the day's debit and credit totals and entry counts by side, and the day's grand totals. The
// closing's rows ("X") are not counted. An account with debits and credits that day has two
// rows, its debit row first.
//
// The run (DayListRun::prepare), in this order:
//   1. the decimals box (bookreportparts.h; stop Decimals);
//   2. the print format: MakeAmountFormat(decimals + 1)'s pattern, returned with the outcome
//      (the run writes nothing of the session; the window resets WorkDate itself);
//   3. the display date to yyyymmdd (its message: stop Date) and CheckDateRange with no end;
//   4. no entry that day: "沒有相關資料可供列印" titled "警告" (stop NoRows);
//   5. a read failure: its text shown, stop Failed.
// The layout: daylistlayout.h. The statement: dayliststore.h.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "books/bookreportparts.h"
#include "books/dayliststore.h"
#include "core/money.h"
#include "core/result.h"

namespace shell {
class Prompter;
struct SessionContext;
} // namespace shell

namespace books {

struct DayListRow {
    QString notedate;
    QString notedate1;   // the date in display form without separators
    QString printedDate; // the date in display form with separators, as the heading prints it
    QString num_1, num_2, CName;
    QString DC;
    core::Money summoney;
    int counts = 0;

    bool isDebit() const { return DC == u"借"; }
    core::Money dmoney() const { return isDebit() ? summoney : core::Money(); }
    core::Money cmoney() const { return isDebit() ? core::Money() : summoney; }
};

core::Result<QList<DayListRow>> readDayList(const DayListStore& store,
                                            const shell::SessionContext& session,
                                            const QString& notedate);

struct DayListInputs {
    QString date; // 日期, display digits
    QString decimals = QStringLiteral("0");
};

struct DayListOutcome {
    BookStop stop = BookStop::None;
    QList<DayListRow> rows;
    QString amountFormat; // what the summary prints its amounts in
};

class DayListRun {
public:
    DayListRun(db::Database& company, const shell::SessionContext& session,
               shell::Prompter& prompter)
        : m_store(company), m_session(session), m_prompter(prompter) {}

    DayListOutcome prepare(const DayListInputs& inputs);

private:
    DayListStore m_store;
    const shell::SessionContext& m_session;
    shell::Prompter& m_prompter;
};

// The report's field names, and a row's values in that order.
QStringList dayListFields();
QVariantList dayListValues(const DayListRow& row);

} // namespace books
