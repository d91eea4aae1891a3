// settingsstore.cpp: the AcParam and AcShare records <-> CompanySettings.
// Invariants:
//   (1) Every member of CompanySettings maps to exactly one field of the same name, listed once
//       below; reading and writing walk the same lists, so nothing is read that is not written.
//   (2) A write changes both records in one transaction or neither (db/transaction.h).
//   (3) Values reach the engine through the row writers of db/database.h (bound, checked).
// The value type: companysettings.h.

#include "shell/settingsstore.h"

#include <QSqlRecord>
#include <QTime>
#include <QVariantMap>

#include "db/database.h"
#include "db/transaction.h"
#include "shell/sessioncontext.h"

namespace shell {

namespace {

constexpr auto kParamTable = "AcParam";
constexpr auto kShareTable = "AcShare";
// Each statement asks for one row only, and readRecord looks at nothing past the first row
// returned.
constexpr auto kSelectParam = "SELECT * FROM AcParam LIMIT 1";
constexpr auto kSelectShare = "SELECT * FROM AcShare LIMIT 1";

// Pairs a stored field name with a pointer to the CompanySettings member of the same name, so one
// list drives both reading (out.*member = value) and writing (row[field] = s.*member).
template <typename T> struct Member {
    const char* field;
    T CompanySettings::*member;
};

// One table's fields, grouped by stored kind.
struct TableMembers {
    std::initializer_list<Member<QString>> texts;
    std::initializer_list<Member<int>> integers;
    std::initializer_list<Member<bool>> logicals;
    std::initializer_list<Member<double>> numbers;
};

using S = CompanySettings;

// AcParam holds only texts and integers; its logical and number lists are empty, so those loops do
// nothing for this table.
const TableMembers kParamMembers{
    {{"CloseY", &S::CloseY},   {"CloseM", &S::CloseM}, {"NowY", &S::NowY},
     {"StartM", &S::StartM},   {"PAtype", &S::PAtype}, {"Atype", &S::Atype},
     {"RAtype", &S::RAtype},   {"Rtype", &S::Rtype},   {"Dnum1", &S::Dnum1},
     {"Dnum2", &S::Dnum2},     {"Cnum1", &S::Cnum1},   {"Cnum2", &S::Cnum2},
     {"Ttype", &S::Ttype},     {"Dtype", &S::Dtype},   {"Ctype", &S::Ctype},
     {"BE", &S::BE},           {"LBE", &S::LBE},       {"BEnum2", &S::BEnum2},
     {"LBEnum2", &S::LBEnum2}, {"star", &S::star},     {"send", &S::send}},
    {{"PAcode", &S::PAcode},
     {"Pcode", &S::Pcode},
     {"RAcode", &S::RAcode},
     {"Rcode", &S::Rcode},
     {"Year", &S::Year},
     {"Tcode", &S::Tcode},
     {"Dcode", &S::Dcode},
     {"Ccode", &S::Ccode},
     {"flag", &S::flag}},
    {},
    {}};

// AcShare has four texts, two integers, four logicals stored as integers and one number.
const TableMembers kShareMembers{{{"DateSign", &S::DateSign},
                                  {"Dollar", &S::Dollar},
                                  {"NGBill", &S::NGBill},
                                  {"NPBill", &S::NPBill}},
                                 {{"Fdate", &S::Fdate}, {"GoodsItem", &S::GoodsItem}},
                                 {{"Fyear", &S::Fyear},
                                  {"TaxComp", &S::TaxComp},
                                  {"NoteUpdate", &S::NoteUpdate},
                                  {"LedgoraMode", &S::LedgoraMode}},
                                 {{"Tax", &S::Tax}}};

// Fills only the members listed for this table and leaves the rest of `out` as it was, which lets
// readCompanySettings fill one value from two tables in turn. An engine failure returns that
// error, and an empty result is NotFound, for example "AcShare holds no record".
core::Status readRecord(db::Database& db, const char* statement, const char* table,
                        const TableMembers& members, CompanySettings& out) {
    auto query = db.exec(QString::fromLatin1(statement));
    if (!query)
        return query.error();
    if (!query->next())
        return core::Error{core::ErrorCode::NotFound,
                           QStringLiteral("%1 holds no record").arg(QLatin1String(table))};
    const QSqlRecord row = query->record();
    auto value = [&row](const char* field) { return row.value(QLatin1String(field)); };
    for (const auto& m : members.texts)
        out.*m.member = value(m.field).toString();
    for (const auto& m : members.integers)
        out.*m.member = value(m.field).toInt();
    for (const auto& m : members.logicals)
        out.*m.member = value(m.field).toInt() != 0;
    for (const auto& m : members.numbers)
        out.*m.member = value(m.field).toDouble();
    return {};
}

QVariantMap valuesOf(const TableMembers& members, const CompanySettings& s) {
    QVariantMap row;
    for (const auto& m : members.texts)
        row.insert(QLatin1String(m.field), s.*m.member);
    for (const auto& m : members.integers)
        row.insert(QLatin1String(m.field), s.*m.member);
    // Logicals are stored as 1 or 0, so a value written here reads back unchanged through
    // readRecord's non-zero test.
    for (const auto& m : members.logicals)
        row.insert(QLatin1String(m.field), s.*m.member ? 1 : 0);
    for (const auto& m : members.numbers)
        row.insert(QLatin1String(m.field), s.*m.member);
    return row;
}

// `row` is taken by value so the stamp fields can be added without changing the caller's map. The
// update runs first. When it reports no affected row, the record is taken to be missing and is
// inserted with the same values; with a stamp it also carries Udate, Uuser, Utime, Cdate and
// Cuser.
core::Status writeRecord(db::Database& db, const char* table, QVariantMap row,
                         const std::optional<SettingsStamp>& stamp) {
    const QString name = QLatin1String(table);
    if (stamp) {
        row.insert(QStringLiteral("Udate"), stamp->date);
        row.insert(QStringLiteral("Uuser"), stamp->user);
        row.insert(QStringLiteral("Utime"), stamp->time);
    }
    int affected = 0;
    if (auto s = db.update(name, row, {}, &affected); !s)
        return s;
    if (affected > 0)
        return {};
    // Creation stamps are added only on this insert path, so an update made here never writes
    // Cdate or Cuser.
    if (stamp) {
        row.insert(QStringLiteral("Cdate"), stamp->date);
        row.insert(QStringLiteral("Cuser"), stamp->user);
    }
    auto inserted = db.insert(name, row);
    if (!inserted)
        return inserted.error();
    return {};
}

} // namespace

core::Result<CompanySettings> readCompanySettings(db::Database& db) {
    CompanySettings settings;
    // AcParam is read before AcShare. If either read fails, its error is returned and no partly
    // filled value leaves this function.
    if (auto s = readRecord(db, kSelectParam, kParamTable, kParamMembers, settings); !s)
        return s.error();
    if (auto s = readRecord(db, kSelectShare, kShareTable, kShareMembers, settings); !s)
        return s.error();
    return settings;
}

core::Status writeCompanySettings(db::Database& db, const CompanySettings& settings,
                                  const std::optional<SettingsStamp>& stamp) {
    // Both writes run inside tx. An error from begin() or from either write returns before
    // commit() is reached; on success the result is commit's own status.
    db::Transaction tx(db);
    if (auto s = tx.begin(); !s)
        return s;
    if (auto s = writeParamSettings(db, settings, stamp); !s)
        return s;
    if (auto s = writeShareSettings(db, settings, stamp); !s)
        return s;
    return tx.commit();
}

// Writes one record with no transaction of its own. Called from writeCompanySettings, it runs
// inside that function's transaction.
core::Status writeParamSettings(db::Database& db, const CompanySettings& settings,
                                const std::optional<SettingsStamp>& stamp) {
    return writeRecord(db, kParamTable, valuesOf(kParamMembers, settings), stamp);
}

core::Status writeShareSettings(db::Database& db, const CompanySettings& settings,
                                const std::optional<SettingsStamp>& stamp) {
    return writeRecord(db, kShareTable, valuesOf(kShareMembers, settings), stamp);
}

// The date is the session's working date, taken from WorkDateText, so refreshWorkDateText must
// have run first. The time is the current wall-clock time and is not taken from the session's
// clock, so a past working date still pairs with the present time.
SettingsStamp stampOf(const SessionContext& session) {
    return SettingsStamp{session.WorkDateText, session.CurrentUserId,
                         QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))};
}

} // namespace shell
