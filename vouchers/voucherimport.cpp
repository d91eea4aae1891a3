// voucherimport.cpp: reading the voucher CSV a voucher at a time and entering its vouchers.
// Invariants:
//   (1) The whole file is read and checked before the first voucher is entered, each voucher
//       also against the system's rules; the second reading meets the same rows (a file
//       changed in between fails its own checks there).
//   (2) With atomic the service's transactions join one enclosing transaction
//       (db/transaction.h), committed only when every voucher was saved; the first refused
//       voucher rolls it all back.
//   (3) At most one voucher, one CSV record and one line of the file are held at a time
//       (and the outcomes of one group, (4)).
//   (4) Without atomic each voucher is kept whole or not at all on its own (a unit of the
//       enclosing transaction: a savepoint), and the vouchers of about a second share one
//       commit, so that the disk is flushed once for them instead of once each. A
//       refused voucher leaves the company as it was before it and the import goes on with
//       the next. A voucher is reported (progress) only once its group is committed: what
//       was reported is stored and durable, whenever the program is stopped.
//   (5) No line longer than kMaxLineBytes is held: it is read past in pieces of that size
//       and refused.
//   (6) A field holding a control character other than tab is refused with its row.
//   (7) A fault of a row does not end the reading: the rest of the file is checked too, so
//       that every fault is listed at once.
// The CSV reader handles RFC 4180 quoting; rows end with LF, CRLF or CR. A line is decoded
// on its own: "\n" never occurs inside a multi-byte UTF-8 sequence.

#include "vouchers/voucherimport.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include <QBuffer>
#include <QIODevice>
#include <QStringDecoder>

#include "db/journalmode.h"
#include "db/transaction.h"
#include "vouchers/linespec.h"
#include "vouchers/voucherservice.h"
#include "vouchers/voucherstore.h"

namespace vouchers {

namespace {

const QStringList kColumns = {"key",   "kind",   "date", "account", "dc",   "num_1",
                              "num_2", "deptno", "memo", "amount",  "prjno"};

core::Error invalid(const QString& text) {
    return {core::ErrorCode::Invalid, text};
}

// (5) No row of the file comes near this; a longer line is skipped unread.
constexpr qint64 kMaxLineBytes = 64 * 1024;
// (7) The faults listed in full; the rest are counted.
constexpr int kListedFaults = 100;

// (6) Tab is the one control character a text may hold.
bool isControl(QChar c) {
    return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7f;
}

// The faults of a file, in file order: the first kListedFaults in full.
class Faults {
public:
    void add(const QString& text) {
        if (m_listed.size() < kListedFaults)
            m_listed << text;
        ++m_count;
    }
    void add(const QStringList& texts) {
        for (const QString& text : texts)
            add(text);
    }
    bool any() const { return m_count > 0; }
    core::Error error() const {
        QString text = m_count == 1
                           ? m_listed.front()
                           : QStringLiteral("%1 faults:\n").arg(m_count) + m_listed.join(u'\n');
        if (m_count > m_listed.size())
            text += QStringLiteral("\n... %1 more").arg(m_count - m_listed.size());
        return invalid(text + QStringLiteral("\nnothing was entered"));
    }

private:
    QStringList m_listed;
    int m_count = 0;
};

// Keeps the store's look-ups for the length of one import.
class KeptLookups {
public:
    explicit KeptLookups(VoucherStore& store) : m_store(store) { m_store.keepLookups(true); }
    ~KeptLookups() { m_store.keepLookups(false); }
    KeptLookups(const KeptLookups&) = delete;
    KeptLookups& operator=(const KeptLookups&) = delete;

private:
    VoucherStore& m_store;
};

} // namespace

// --- Reading ---

core::Result<bool> VoucherCsvReader::nextLine() {
    m_line.clear();
    m_pos = 0;
    if (m_device.atEnd())
        return false;
    // At most kMaxLineBytes + 1 bytes (readLine() keeps one for a terminating zero).
    QByteArray bytes = m_device.readLine(kMaxLineBytes + 2);
    if (bytes.isEmpty())
        return false;
    ++m_lineNumber;
    if (bytes.size() > kMaxLineBytes) { // (5)
        while (!bytes.endsWith('\n') && !m_device.atEnd())
            bytes = m_device.readLine(kMaxLineBytes + 2);
        ++m_rowNumber;
        return invalid(QStringLiteral("row %1: the line is longer than %2 bytes")
                           .arg(m_lineNumber)
                           .arg(kMaxLineBytes));
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString line = decoder.decode(bytes);
    if (decoder.hasError()) {
        ++m_rowNumber;
        return invalid(QStringLiteral("not UTF-8 (line %1)").arg(m_lineNumber));
    }
    if (m_lineNumber == 1 && line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    m_line = std::move(line);
    return true;
}

core::Result<std::optional<QStringList>> VoucherCsvReader::nextRecord() {
    m_recordRow = m_rowNumber;
    QStringList row;
    QString field;
    bool quoted = false, fieldStarted = false;
    auto endField = [&] {
        row << field;
        field.clear();
        fieldStarted = false;
    };
    for (;;) {
        if (m_pos >= m_line.size()) {
            auto more = nextLine();
            if (!more)
                return more.error();
            if (!*more)
                break;
        }
        const QChar c = m_line[m_pos++];
        if (quoted) {
            if (c == u'"' && m_pos < m_line.size() && m_line[m_pos] == u'"') {
                field += u'"';
                ++m_pos;
            } else if (c == u'"') {
                quoted = false;
            } else {
                // A line break inside quotes still begins a row of the file.
                if (c == u'\n' ||
                    (c == u'\r' && !(m_pos < m_line.size() && m_line[m_pos] == u'\n')))
                    ++m_rowNumber;
                field += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && m_pos < m_line.size() && m_line[m_pos] == u'\n')
                ++m_pos;
            endField();
            ++m_rowNumber;
            if (!(row.size() == 1 && row[0].isEmpty())) // blank lines are skipped
                return std::optional<QStringList>(row);
            row.clear();
            m_recordRow = m_rowNumber;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted)
        return invalid(QStringLiteral("row %1: a quoted field is not closed").arg(m_recordRow));
    if (fieldStarted || !row.isEmpty()) {
        endField();
        return std::optional<QStringList>(row);
    }
    return std::optional<QStringList>();
}

core::Status VoucherCsvReader::readHeader() {
    auto header = nextRecord();
    if (!header)
        return header.error();
    if (!*header)
        return invalid(QStringLiteral("the file has no header row"));
    ++m_records;
    m_width = static_cast<int>((*header)->size());
    for (int i = 0; i < m_width; ++i) {
        const QString name = (**header)[i].trimmed().toLower();
        if (m_column.contains(name))
            return invalid(QStringLiteral("the header row names the column %1 twice").arg(name));
        m_column.insert(name, i);
    }
    for (const QString& name : kColumns)
        if (!m_column.contains(name))
            return invalid(QStringLiteral("the header row has no column %1").arg(name));
    m_started = true;
    return {};
}

core::Result<std::optional<VoucherCsvReader::Row>> VoucherCsvReader::nextRow() {
    if (m_pending)
        return std::exchange(m_pending, std::nullopt);
    auto record = nextRecord();
    if (!record)
        return record.error();
    if (!*record)
        return std::optional<Row>();
    ++m_records;
    Row row{std::move(**record), m_recordRow, {}};
    if (row.fields.size() != m_width) {
        row.fault = QStringLiteral("row %1 has %2 fields, the header %3")
                        .arg(row.number)
                        .arg(row.fields.size())
                        .arg(m_width);
    } else {
        for (auto column = m_column.cbegin(); column != m_column.cend(); ++column) {
            const QString& field = row.fields[column.value()];
            const auto bad = std::find_if(field.cbegin(), field.cend(), isControl);
            if (bad != field.cend()) { // (6)
                row.fault = QStringLiteral("row %1: column %2 holds the control character U+%3")
                                .arg(row.number)
                                .arg(column.key())
                                .arg(bad->unicode(), 4, 16, QLatin1Char('0'));
                break;
            }
        }
    }
    return std::optional<Row>(std::move(row));
}

core::Result<std::optional<ImportedVoucher>> VoucherCsvReader::next() {
    if (!m_started)
        if (auto s = readHeader(); !s)
            return s.error();
    std::optional<ImportedVoucher> voucher;
    // A fault goes with the voucher being read, or with one of its own (7).
    auto fault = [&](const QString& key, int rowNumber, const QString& text) {
        if (!voucher)
            voucher = ImportedVoucher{key, rowNumber, {}, {}};
        voucher->faults << text;
    };
    for (;;) {
        auto row = nextRow();
        if (!row) {
            fault(QString(), m_recordRow, row.error().detail);
            continue;
        }
        if (!*row)
            break;
        const QStringList& fields = (*row)->fields;
        const int rowNumber = (*row)->number;
        auto value = [&](const char* name) {
            return fields.value(m_column.value(QLatin1String(name)));
        };
        const QString key = value("key").trimmed();
        if (voucher && voucher->key != key) {
            m_pending = std::move(*row);
            break;
        }
        if (!(*row)->fault.isEmpty()) {
            fault(key, rowNumber, (*row)->fault);
            continue;
        }
        const auto kind = kindFromCode(value("kind"));
        if (!kind) {
            fault(key, rowNumber,
                  QStringLiteral("row %1: kind \"%2\" is not D, C or T")
                      .arg(rowNumber)
                      .arg(value("kind")));
            continue;
        }
        const VoucherDraft head{*kind, value("date").trimmed(), value("account").trimmed(), {}};
        if (!voucher) {
            voucher = ImportedVoucher{key, rowNumber, head, {}};
        } else if (voucher->faults.isEmpty()) {
            const VoucherDraft& first = voucher->draft;
            if (head.kind != first.kind || head.notedate != first.notedate ||
                head.cashAccount != first.cashAccount) {
                fault(key, rowNumber,
                      QStringLiteral("row %1: kind, date or account differ from row %2 "
                                     "of the same key %3")
                          .arg(rowNumber)
                          .arg(voucher->row)
                          .arg(key));
                continue;
            }
        }
        if (value("amount").trimmed().isEmpty()) {
            fault(key, rowNumber, QStringLiteral("row %1: the amount is empty").arg(rowNumber));
            continue;
        }
        auto line = lineFromFields({value("dc"), value("num_1"), value("num_2"), value("deptno"),
                                    value("memo"), value("amount"), value("prjno")});
        if (!line) {
            fault(key, rowNumber,
                  line.error().within(QStringLiteral("row %1").arg(rowNumber)).detail);
            continue;
        }
        voucher->draft.lines << *line;
    }
    return voucher;
}

namespace {

// Calls `enter` with each voucher left in `reader` (its to keep) while it answers true; a
// reading error or `enter`'s own ends the walk.
core::Status forEachVoucher(VoucherCsvReader& reader,
                            const std::function<core::Result<bool>(ImportedVoucher&)>& enter) {
    for (;;) {
        auto v = reader.next();
        if (!v)
            return v.error();
        if (!*v)
            return {};
        auto goOn = enter(**v);
        if (!goOn)
            return goOn.error();
        if (!*goOn)
            return {};
    }
}

// Calls `enter` with each sound voucher left in `reader` (entering: the file was checked,
// so a fault means that it changed since).
core::Status forEachSoundVoucher(VoucherCsvReader& reader,
                                 const std::function<core::Result<bool>(ImportedVoucher&)>& enter) {
    return forEachVoucher(reader, [&](ImportedVoucher& v) -> core::Result<bool> {
        if (!v.faults.isEmpty())
            return invalid(
                QStringLiteral("the file changed after it was checked (%1)").arg(v.faults.front()));
        return enter(v);
    });
}

} // namespace

core::Result<QList<ImportedVoucher>> readVoucherCsv(const QByteArray& content) {
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    VoucherCsvReader reader(buffer);
    QList<ImportedVoucher> vouchers;
    Faults faults;
    auto read = forEachVoucher(reader, [&](ImportedVoucher& v) -> core::Result<bool> {
        faults.add(v.faults);
        vouchers << std::move(v);
        return true;
    });
    if (!read)
        return read.error();
    if (faults.any())
        return faults.error();
    return vouchers;
}

core::Result<int> checkVoucherCsv(QIODevice& device, VoucherService* service,
                                  KeyedPrompter* keyed) {
    VoucherCsvReader reader(device);
    int count = 0;
    Faults faults;
    auto read = forEachVoucher(reader, [&](ImportedVoucher& v) -> core::Result<bool> {
        ++count;
        if (!v.faults.isEmpty()) {
            faults.add(v.faults);
        } else if (service && keyed) {
            keyed->setKey(v.key);
            if (auto s = checkVoucher(*service, v.draft); !s)
                faults.add(
                    QStringLiteral("row %1: %2: %3").arg(v.row).arg(v.key, s.error().detail));
        }
        return true;
    });
    if (!read)
        return read.error();
    if (faults.any())
        return faults.error();
    return count;
}

void KeyedPrompter::show(shell::MessageKind kind, const QString& text, const QString& caption) {
    if (!m_quiet)
        m_inner.show(kind, m_key + QStringLiteral(": ") + text, caption);
}

shell::Answer KeyedPrompter::ask(const QString& text, shell::Buttons buttons, shell::Answer,
                                 const QString& caption) {
    show(shell::MessageKind::Warning, text, caption);
    return buttons == shell::Buttons::YesNo ? shell::Answer::No : shell::Answer::Cancel;
}

namespace {

bool isRefusal(const core::Error& e) {
    return e.code == core::ErrorCode::Refused || e.code == core::ErrorCode::Cancelled;
}

// Enters one voucher; its refusal or error has been shown (with quietErrors, only the system's
// refusals: an engine error is shown by the caller's later try).
core::Result<QString> enterOne(VoucherService& service, KeyedPrompter& keyed,
                               const ImportedVoucher& v, bool quietErrors = false) {
    keyed.setKey(v.key);
    auto number = enterVoucher(service, v.draft);
    // The system's refusals showed their message; other errors (a field too wide, a
    // character Big5 cannot hold) are shown here, as a single voucher shows them.
    if (!number && !quietErrors && !isRefusal(number.error()))
        keyed.error(QStringLiteral("row %1: %2").arg(v.row).arg(number.error().detail));
    return number;
}

ImportOutcome outcomeOf(const ImportedVoucher& v, const core::Result<QString>& number) {
    return ImportOutcome{v.key, number ? *number : QString(),
                         number ? QString() : number.error().detail};
}

void count(ImportSummary& summary, const ImportOutcome& outcome) {
    outcome.number.isEmpty() ? ++summary.refused : ++summary.saved;
}

// (4) A group is committed after this many vouchers or this long, whichever comes first.
// Each commit writes every page its group changed to the log, so a group of a second costs
// about a third of the import's time less than one of a fifth of a second on a company of a
// million entries; a stopped import has reported all but at most that second's vouchers.
constexpr int kGroupVouchers = 5000;
constexpr std::chrono::seconds kGroupTime{1};

// Enters the rest of `reader` in groups (4).
core::Status importInGroups(VoucherService& service, KeyedPrompter& keyed, VoucherCsvReader& reader,
                            ImportSummary& summary, const ImportProgress& progress,
                            const std::function<void()>& committed) {
    db::Database& company = service.store().database();
    std::optional<db::EnclosingTransaction> group;
    std::chrono::steady_clock::time_point begun;
    QList<ImportOutcome> stored; // entered in the open group, reported once it is committed
    auto report = [&](const ImportOutcome& outcome) {
        count(summary, outcome);
        if (progress)
            progress(outcome);
    };
    // Commits the open group, if any, and reports what is stored.
    auto commit = [&]() -> core::Status {
        if (group) {
            auto done = group->commit();
            group.reset();
            if (!done) {
                const auto lost =
                    std::count_if(stored.cbegin(), stored.cend(),
                                  [](const ImportOutcome& o) { return !o.number.isEmpty(); });
                return done.error().within(
                    QStringLiteral("the last %1 vouchers were not stored").arg(lost));
            }
        }
        for (const ImportOutcome& outcome : std::exchange(stored, {}))
            report(outcome);
        if (committed)
            committed();
        return {};
    };
    auto entered = forEachSoundVoucher(reader, [&](const ImportedVoucher& v) -> core::Result<bool> {
        if (!group) {
            group.emplace(company);
            if (auto s = group->begin(); !s)
                return s.error();
            begun = std::chrono::steady_clock::now();
        }
        if (auto s = group->beginUnit(); !s)
            return s.error();
        auto number = enterOne(service, keyed, v, true);
        if (auto s = group->endUnit(bool(number)); !s)
            return s.error();
        if (!number && !isRefusal(number.error())) {
            // An engine error (a server ending the transaction to break a deadlock, a field
            // too wide): the voucher is entered again on its own, as a single save is, with
            // the service's retries and its message.
            if (auto s = commit(); !s)
                return s.error();
            stored << outcomeOf(v, enterOne(service, keyed, v)); // committed on its own
            if (auto s = commit(); !s)
                return s.error();
            return true;
        }
        stored << outcomeOf(v, number);
        if (stored.size() >= kGroupVouchers ||
            std::chrono::steady_clock::now() - begun >= kGroupTime)
            if (auto s = commit(); !s)
                return s.error();
        return true;
    });
    if (!entered)
        return entered;
    return commit();
}

// Enters the rest of `reader` in one transaction (2).
core::Status importWhole(VoucherService& service, KeyedPrompter& keyed, VoucherCsvReader& reader,
                         ImportSummary& summary, const ImportProgress& progress) {
    db::EnclosingTransaction whole(service.store().database());
    if (auto s = whole.begin(); !s)
        return s.error();
    auto entered = forEachSoundVoucher(reader, [&](const ImportedVoucher& v) -> core::Result<bool> {
        const ImportOutcome outcome = outcomeOf(v, enterOne(service, keyed, v));
        count(summary, outcome);
        if (progress)
            progress(outcome);
        return summary.refused == 0;
    });
    if (!entered)
        return entered;
    if (summary.refused > 0) {
        whole.rollback();
        summary.saved = 0;
        summary.rolledBack = true;
        return {};
    }
    return whole.commit();
}

} // namespace

QList<ImportOutcome> importVouchers(VoucherService& service, KeyedPrompter& keyed,
                                    const QList<ImportedVoucher>& vouchers,
                                    const ImportProgress& progress) {
    KeptLookups kept(service.store());
    QList<ImportOutcome> outcomes;
    for (const ImportedVoucher& v : vouchers) {
        outcomes << outcomeOf(v, enterOne(service, keyed, v));
        if (progress)
            progress(outcomes.last());
    }
    return outcomes;
}

core::Result<ImportSummary> importVoucherFile(VoucherService& service, KeyedPrompter& keyed,
                                              QIODevice& file, bool atomic,
                                              const ImportProgress& progress,
                                              const std::function<void()>& committed) {
    KeptLookups kept(service.store());
    {
        // (1) The system's messages of the check go into the list of faults, not on screen.
        keyed.setQuiet(true);
        auto checked = checkVoucherCsv(file, &service, &keyed);
        keyed.setQuiet(false);
        if (!checked)
            return checked.error();
    }
    if (!file.seek(0))
        return core::Error{core::ErrorCode::Io, QStringLiteral("cannot read the file again")};
    db::BulkWriting bulk(service.store().database());
    ImportSummary summary;
    VoucherCsvReader reader(file);
    const core::Status entered =
        atomic ? importWhole(service, keyed, reader, summary, progress)
               : importInGroups(service, keyed, reader, summary, progress, committed);
    if (!entered)
        return entered.error();
    // What the import wrote is folded into the database now rather than in a later save.
    (void)db::checkpoint(service.store().database(), db::CheckpointMode::Passive);
    return summary;
}

} // namespace vouchers
