// catalogue.cpp: the table catalogue as data, one entry per table.
// Invariants: those of catalogue.h; (5) every entry parses (a broken entry is a programming
// error and stops the program at the first look-up, which the catalogue test catches).
// Field lists use a short notation, close to the documented tables:
//   "name TYPE [K] [R], ..." with TYPE A<width> (text), N (number), S (short), I (long),
//   L (logical); K marks a primary-key field (in key order), R a required field.
// DDL from these entries: schema.cpp. Row writing: database.cpp.

#include "db/catalogue.h"

#include <QHash>

namespace db {

namespace {

// One catalogue entry before parsing: the table name, its scope, its field list in the short
// notation and its indexes. build() turns it into a TableDef. `indexes` defaults to empty, so an
// entry without indexes can stop after the field list.
struct RawTable {
    const char* name;
    TableScope scope;
    QString fields;
    QList<IndexDef> indexes = {};
};

// Audit stamps; tables that spell them differently list them in full.
const QString kStamps = QStringLiteral("Cdate A8, Cuser A10, Udate A8, Uuser A10");

// Shared field runs (documented as "then the fields of ...").
const QString kIEFields = QStringLiteral(
    "Num_P A5 K, Num_0 A5 K, Num_1 A6 K, Num_2 A10 K, PName A30, Moneys N, Money1 N, CName A30");
// Asset fields after the asset number. AcAsst puts them after its key "Assno A19 K", and QdelTemp
// after a keyless "Assno A19" with more fields following. The run therefore starts without a
// comma, and each user supplies the ", " before it.
const QString kAssetFieldsAfterKey = QStringLiteral(
    "Num_1 A6, Num_2 A10, AssNa A30, Deptno A3, DeptName A16, UnitA A4, Inday A8, Gmoney N, "
    "Qyear A2, Noteno1 A9, Now A2, NowNoteno A9, Dnum_1 A6, Dnum_2 A10, Cnum_1 A6, Cnum_2 A10, "
    "Outday A8, Checkno L");

// Builds a non-unique index, since `unique` is always false here. The braces fill IndexDef in
// declaration order: name, fields, unique, caseInsensitive. Most indexes leave caseInsensitive at
// its default of false; the "_ci" ones pass true.
IndexDef index(const char* name, QStringList fields, bool caseInsensitive = false) {
    return IndexDef{QString::fromLatin1(name), std::move(fields), false, caseInsensitive};
}

// Builds a new list on every call; allTables() calls it once. Joining the field text with `st`
// appends the four stamp fields. For example, "Deptno A6 K R, DeptName A12, " + st yields six
// fields for Depart. The entries' order here becomes catalogue order, which is the order
// tablesOf() returns.
QList<RawTable> rawTables() {
    using S = TableScope;
    const QString& st = kStamps;
    return {
        // --- Company tables: chart of accounts ---
        {"AcSBJH", S::Company, "num_p A5 K, num_0 A5 K, CName A30, FName A40, Memo A20"},
        {"AcSBJD",
         S::Company,
         "num_0 A5 K, num_1 A6 K, num_2 A10 K, CName A30, FName A40, dptma L, detail L, "
         "memo A20, code L, " +
             st,
         {index("AcSBJD_num_1", {"num_1", "num_2"}),
          index("AcSBJD_num_1_ci", {"num_1", "num_2"}, true)}},
        // --- Vouchers ---
        {"AcNOTH",
         S::Company,
         "notedef A1 K, noteno A9 K, notedate A8, num_1 A6, num_2 A10, outcode L, " + st,
         {index("AcNOTH_noteno_ci", {"noteno"}, true),
          // dates, and each day's smallest number (where the voucher list of a date range
          // begins its walk)
          index("AcNOTH_dated", {"notedate", "noteno"}),
          // voucher numbering (the largest number with a prefix) and the voucher list, which
          // walks it in number order and reads kind and date from it
          index("AcNOTH_list", {"noteno", "notedef", "notedate"})}},
        {"AcNOTD",
         S::Company,
         "notedef A1 K, noteno A9 K, noteseq A4 K, num_1 A6 R, num_2 A10, deptno A6, memo A40, "
         "DC A2, Moneys N, prjno A10, notedate A8, " +
             st + ", Acmoney N, Rotate A20",
         {index("AcNOTD_prjno", {"prjno"}), index("AcNOTD_deptno", {"deptno"}),
          index("AcNOTD_noteno", {"noteno"}), index("AcNOTD_account", {"num_1", "num_2"})}},
        // --- Posting tables ---
        {"AcACC",
         S::Company,
         "num_1 A6 K, num_2 A10 K, notedate A8 K, notedef A1 K, noteno A9 K, noteseq A4 K, "
         "memo A40, DC A2, Moneys N, deptno A6, prjno A10, " +
             st + ", Acmoney N, Acmoney1 N",
         {index("AcACC_voucher", {"notedef", "noteno"}), index("AcACC_notedate", {"notedate"}),
          // the ledgers: every entry in account order without reading the table
          index("AcACC_ledger", {"num_1", "num_2", "notedate", "notedef", "DC", "Moneys"})}},
        {"AcBLCE",
         S::Company,
         "num_1 A6 K, num_2 A10 K, Years A4 K, Months A2 K, acyear A4, acmonth A2, Dmoney N, "
         "debtno N, Cmoney N, creditno N, CDate A8, Cuser A10, Udate A8, Uuser A10",
         {index("AcBLCE_period", {"Years", "Months"}),
          // posting: the month row of an account, compared ignoring case
          index("AcBLCE_account_ci", {"num_1", "num_2"}, true)}},
        {"AcDEPT",
         S::Company,
         "deptno A6 K, num_1 A6 K, num_2 A10 K, Years A4 K, Months A2 K, acyear A4, acmonth A2, "
         "Dmoney N, Cmoney N, " +
             st,
         {index("AcDEPT_account", {"num_1", "num_2", "Years", "Months"}),
          // posting: the month row of a department and account, compared ignoring case
          index("AcDEPT_dept_account_ci", {"deptno", "num_1", "num_2"}, true)}},
        {"AcCounter",
         S::Company,
         "Notedef A1 K, Noteno A9 K, Noteseq A4 K, Dnotedef A1 K, Dnoteno A9 K, Dnoteseq A4 K, "
         "Acmoney N, Notedate A8",
         {index("AcCounter_target", {"Dnotedef", "Dnoteno", "Dnoteseq"}),
          // voiding: links of a voucher number on either side
          index("AcCounter_Noteno", {"Noteno"}), index("AcCounter_Dnoteno", {"Dnoteno"})}},
        // --- Voucher templates ---
        {"AcNOUH", S::Company,
         "notedef A1 K, noteco A10 K, num_1 A6, num_2 A10, cdate A8, cuser A10, udate A8, "
         "uuser A10"},
        {"AcNOUD", S::Company,
         "notedef A1 K, noteco A10 K, noteseq A4 K, num_1 A6, num_2 A10, dptno A6, memo A40, "
         "DC A2, moneys N, prjno A10, cdate A8, cuser A10, udate A8, uuser A10"},
        // --- Settings ---
        {"AcParam", S::Company,
         "CloseY A4, CloseM A2, NowY A4, StartM A2 R, PAcode S, PAtype A3, Pcode S, Atype A3, "
         "RAcode S, RAtype A3, Rcode S, Rtype A3, Year S, Tcode S, Dcode S, Dnum1 A6, Dnum2 A10, "
         "Ccode S, Cnum1 A6, Cnum2 A10, Ttype A3, Dtype A3, Ctype A3, BE A6, LBE A6, " +
             st + ", Utime A8, flag S, BEnum2 A10, LBEnum2 A10, star A8, send A8"},
        {"AcShare", S::Company,
         "Fyear L, Fdate S, DateSign A1, Dollar A4 R, Tax N, TaxComp L, NoteUpdate L, "
         "GoodsItem S, LedgoraMode L, " +
             st + ", Utime A8, NGBill A20, NPBill A20"},
        {"SysID", S::Company, "Id A6, Ver A6"},
        // --- Users and rights ---
        // PsWd holds a salted hash ("pbkdf2-sha256$<iterations>$<salt>$<hash>", about 91
        // bytes; see passwordhash.h), never the password itself, so it is wider than the
        // 10 characters a typed password may have; that limit is checked where it is typed.
        {"User",
         S::Company,
         "Sys A1 K, ID A10 K, PsWd A120, Name A20, Name1 A20, Title A20, CDate A8, CUser A10, "
         "UDate A8, UUser A10, DataType A1",
         {index("User_ID_ci", {"ID"}, true)}},
        {"Powr",
         S::Company,
         "Id A10 K, SID A2 K, PF L, PU L, PR L, PQ L, PC L, PM L",
         {index("Powr_Id_ci", {"Id", "SID"}, true)}},
        // --- Master data ---
        {"Depart",
         S::Company,
         "Deptno A6 K R, DeptName A12, " + st,
         {index("Depart_Deptno_ci", {"Deptno"}, true)}},
        {"project",
         S::Company,
         "Prjno A10 K R, Prjname A12, " + st,
         {index("project_Prjno_ci", {"Prjno"}, true)}},
        {"Rpsign", S::Company,
         "ID A10 K, Caption1 A16, Caption2 A16, Caption3 A16, Caption4 A16, Caption5 A16, "
         "Name1 A12, Name2 A12, Name3 A12, Name4 A12, Name5 A12"},
        // --- Tables without a function in this system ---
        {"AcBUDH", S::Company, "num_1 A6 K, num_2 A10 K, Deptno A6 K, years A4 K, " + st},
        {"AcBUDD",
         S::Company,
         "num_1 A6 K, num_2 A10 K, Deptno A6 K, years A4 K, months A2 K, acyear A4, acmonth A2, "
         "amount N, " +
             st,
         {index("AcBUDD_Deptno", {"Deptno"})}},
        {"AcAsst",
         S::Company,
         "Assno A19 K, " + kAssetFieldsAfterKey,
         {index("AcAsst_Noteno1", {"Noteno1"}), index("AcAsst_NowNoteno", {"NowNoteno"})}},
        {"AcAsstD", S::Company, "Aono A9 K, Assno A19, Inmoney N, Inday A8, Aoday A8, AoMoney N"},
        {"CusData", S::Company,
         "CusNo A10 K, CusName A60, BiCusName A60, PayBkID A20, PayBkNo A20, PayBkName A30, "
         "Tel A20, Fax A20, Address A60, Uniform A8"},
        {"NBank", S::Company,
         "IDNO A20 K, Name A30, Bank A30, Kind A4, Call A10, TelP A20, Fax A20, IsFar A2, "
         "Account A10"},
        {"NBKNM", S::Company, "BKID A6 K, BKNo A10 K, BKName A30 K, BKName1 A30"},
        {"NGetD", S::Company,
         "IDNo A20 K, CKNo A20 K, CKMo N, RCDT A10, EDDT A10, PADT A10, Stus A2, Note A120, "
         "AcNo1 A9, AcNo2 A9, DAcNo1 A17, DAcNo2 A17, CAcNo1 A17, CAcNo2 A17, PayBkID A6, "
         "PayBkName A50, PayBkNo A20, TrIDNo A20, TryN A1, IsPrint A1, CusNo A10, CusName A50, "
         "Type A10, CDate A10, CUser A10, UDate A10, UUser A10"},
        {"NPayD", S::Company,
         "IDNo A20 K, CKNo A20 K, WRDT A10, ARDT A10, PADT A10, CKMo N, Note A120, Stus A2, "
         "AcNo1 A10, AcNo2 A10, DAcNo1 A17, DAcNo2 A17, CAcNo1 A17, CAcNo2 A17, ChNo A20, "
         "CusNo A10, CusName A50, CusName1 A50, IsPrint A1, Type A10, TrIDNo A20, TryN A1, "
         "TrDate A10, CDate A10, CUser A10, UDate A10, UUser A10"},

        // --- Report work tables ---
        {"LedTemp", S::Work,
         "num_1 A6 K, num_2 A10 K, Notedate A8 K, Noteno A10 K, Noteseq A4 K, ANoteno A9 K, "
         "Anoteseq A4 K, Cname A30, memo A40, LMoney N, Cmoney N, Dmoney N, Deptno A12, "
         "Anotedate A8, ADmoney N, ACmoney N, ADCmoney N, ADnoteno A10, ADnoteseq A4, "
         "Amemo A40, Adeptno A12"},
        {"rpBE1", S::Work, "Num_1 A6 K, Num_2 A10 K, Num_p A1, Num_0 A2, CName A30, Moneys N"},
        {"rpBE3", S::Work,
         "CName1 A37, Money1 N, Money2 N, Money3 N, CName2 A37, Money4 N, Money5 N, Money6 N"},
        {"IEtemp", S::Work, kIEFields},
        {"BEtemp", S::Work, kIEFields},
        {"CashTemp", S::Work,
         "Seqno N K, Notedef A1, Noteno A9, DCName A50, Memo A40, Deptno A6, Dmoney N, "
         "Cmoney N, Moneys N, Prjno A10, Notedate A20"},
        {"rpJournal01", S::Work,
         "NoteDate A8, NoteNo A9, Nums A17, CName A30, Memo A40, DMoney N, CMoney N"},
        {"rpLedger1", S::Work,
         "Num_1 A6, Num_2 A10, CName A30, MoneyF N, MoneyD N, MoneyC N, MoneyL N"},
        {"rpLedger3", S::Work,
         "Num_1 A6 K, Num_2 A10 K, ID I K, NoteDate A10, NoteNo A9, NoteSeq A4, Memo A40, "
         "DeptName A12, MoneyD N, MoneyC N, MoneyL N, YM A6"},
        {"rpLedger2", S::Work, "Num_1 A6, Num_2 A10, NoteDate A8, DC A2, YM A6, Moneys N, DT A1"},
        {"rpLedger22", S::Work, "DT A1, Num_1 A6, Num_2 A10, DC A2, YM A6, Moneys N"},
        {"DptIEtemp", S::Work, "Deptno A6 K, " + kIEFields},
        {"DptChartTemp", S::Work, "Deptno A6 K, DeptName A12, Moneys N"},
        {"PrjTemp", S::Work, "Prjno A10 K, " + kIEFields},
        {"PrjChartTemp", S::Work, "Prjno A10 K, PrjName A12, Moneys N"},
        {"rpCounter1", S::Work,
         "Num_1 A6, CName A30, FMoney N, DMoney N, CMoney N, AcMoney N, LMoney N"},
        {"rpCounter2", S::Work,
         "Num_1 A6, Num_2 A10, CName A30, FMoney N, DMoney N, CMoney N, AcMoney1 N, "
         "AcMoney2 N, LMoney N"},
        {"rpCounter3", S::Work,
         "Num_1 A6 K, Num_2 A10 K, ID I K, NoteDate A10, NoteNo A9, NoteSeq A4, Memo A40, "
         "DeptName A12, DMoney N, CMoney N, LMoney N, AcType A8, AcNoteNo A9, AcNoteSeq A4, "
         "AcMoney N, AcMoneyL N"},
        {"QdelTemp", S::Work,
         "Assno A19, " + kAssetFieldsAfterKey + ", Inday1 A8, LMoney N, LDel N, LSec I, GMoney1 N"},
        {"TransTemp", S::Work, "No A10 K, NoteNo A9"},
        {"GmoneyTemp", S::Work, "MoneyNo A10 K, MoneyDate A10, Cusfac A30, GetMoney N, PayMoney N"},

        // --- System directory ---
        {"Company", S::System,
         "ID A8 K R, Name A36 R, Directory A72 R, Tel A15, Fax A15, Uniform A8, TaxNum A9, "
         "Email A36, Addr A72, Name1 A36, Addr1 A72, " +
             st},
    };
}

// qFatal ends the process, so parseField() and build() can carry on as if every check passed. A
// message reads, for example, "table catalogue: AcNOTD: bad width: num_1 A R".
[[noreturn]] void brokenEntry(const QString& table, const QString& what) {
    qFatal("table catalogue: %s: %s", qPrintable(table), qPrintable(what));
}

// Parses one comma-separated piece such as " num_1 A6 K" into ["num_1", "A6", "K"], giving Text of
// width 6 with isKey set. Key membership comes back through `isKey` because FieldDef has no key
// flag. Key order is set by the order in which the K fields appear.
FieldDef parseField(const QString& table, const QString& text, bool* isKey) {
    const QStringList parts = text.simplified().split(u' ');
    // Catches a name with no type. It also catches an empty piece, such as one left by a trailing
    // comma, because "" splits into a single empty part.
    if (parts.size() < 2)
        brokenEntry(table, QStringLiteral("field without type: ") + text);
    FieldDef f;
    f.name = parts[0];
    const QString& type = parts[1];
    // The width follows the letter. "A" alone or "Ax" fails toInt, and "A0" gives width 0; all
    // three stop the program.
    if (type.startsWith(u'A')) {
        bool ok = false;
        f.type = FieldType::Text;
        f.width = type.mid(1).toInt(&ok);
        if (!ok || f.width <= 0)
            brokenEntry(table, QStringLiteral("bad width: ") + text);
    } else if (type == u"N") {
        f.type = FieldType::Number;
    } else if (type == u"S") {
        f.type = FieldType::Short;
    } else if (type == u"I") {
        f.type = FieldType::Long;
    } else if (type == u"L") {
        f.type = FieldType::Logical;
    } else {
        brokenEntry(table, QStringLiteral("bad type: ") + text);
    }
    *isKey = false;
    // Flags may come in any order after the type, as in "Deptno A6 K R" (key and required). Any
    // other token stops the program.
    for (qsizetype i = 2; i < parts.size(); ++i) {
        if (parts[i] == u"K")
            *isKey = true;
        else if (parts[i] == u"R")
            f.required = true;
        else
            brokenEntry(table, QStringLiteral("bad flag: ") + text);
    }
    return f;
}

// Fields keep their listed order, which is the column order of the created table. The primary key
// collects the K fields in that same order. For AcACC this gives num_1, num_2, notedate, notedef,
// noteno, noteseq.
TableDef build(const RawTable& raw) {
    TableDef t;
    t.name = QString::fromLatin1(raw.name);
    t.scope = raw.scope;
    t.indexes = raw.indexes;
    // Splitting on ',' works because no field text contains a comma.
    for (const QString& text : raw.fields.split(u',')) {
        bool isKey = false;
        FieldDef f = parseField(t.name, text, &isKey);
        // field() ignores letter case, so "Num_1" and "num_1" in one entry count as the same field
        // twice.
        if (t.field(f.name))
            brokenEntry(t.name, QStringLiteral("field twice: ") + f.name);
        if (isKey)
            t.primaryKey << f.name;
        t.fields << f;
    }
    // Checked only after every field is parsed, so an index may name a field listed anywhere in
    // the entry. The match ignores case: AcBLCE's index field "num_1" matches its field "num_1",
    // and would match "NUM_1" too.
    for (const IndexDef& ix : t.indexes)
        for (const QString& name : ix.fields)
            if (!t.field(name))
                brokenEntry(t.name, QStringLiteral("index field: ") + name);
    return t;
}

} // namespace

// A linear search that returns the first field whose name matches, ignoring case. The pointer
// points into `fields`, so it stays valid only while this TableDef is neither changed nor
// destroyed. For catalogue tables that means the whole run.
const FieldDef* TableDef::field(QStringView fieldName) const {
    for (const FieldDef& f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Names in column order with the catalogue's spelling, e.g. "CName" rather than "cname".
QStringList TableDef::fieldNames() const {
    QStringList names;
    for (const FieldDef& f : fields)
        names << f.name;
    return names;
}

// A function-local static, built on first use, with initialization that C++ makes thread-safe. A
// broken entry therefore stops the program at the first look-up. The list is never changed
// afterwards, so the pointers that findTable() and tablesOf() hand out into it stay valid.
const QList<TableDef>& allTables() {
    static const QList<TableDef> tables = [] {
        QList<TableDef> built;
        for (const RawTable& raw : rawTables())
            built << build(raw);
        return built;
    }();
    return tables;
}

// Keys are upper-cased table names, and the argument is upper-cased too, so "acnoth" finds AcNOTH.
// An unknown name gives nullptr. The map is built on first use, after allTables(), and points into
// that static list.
const TableDef* findTable(QStringView name) {
    static const QHash<QString, const TableDef*> byName = [] {
        QHash<QString, const TableDef*> map;
        for (const TableDef& t : allTables())
            map.insert(t.name.toUpper(), &t);
        return map;
    }();
    return byName.value(name.toString().toUpper(), nullptr);
}

// Converts the Latin-1 name and takes the same case-insensitive path.
const TableDef* findTable(QLatin1String name) {
    return findTable(QString(name));
}

// A linear scan that keeps catalogue order. The Company scope, for example, starts with AcSBJH and
// AcSBJD.
QList<const TableDef*> tablesOf(TableScope scope) {
    QList<const TableDef*> list;
    for (const TableDef& t : allTables())
        if (t.scope == scope)
            list << &t;
    return list;
}

} // namespace db
