#pragma once
// voucherimport.h: many vouchers from one CSV file, each entered through the voucher service
// and kept whole or not at all on its own.
//
// File: UTF-8 (a file that is not is refused: "not UTF-8 (line N)"), a header row naming the
// columns key,kind,date,account,dc,num_1,num_2,deptno, memo,amount,prjno (any order, letter case
// ignored; fields may be quoted with "..." and
// "" inside), then one row per voucher line. Consecutive rows with one `key` form one
// voucher; `kind` is D, C or T, `date` yyyymmdd and `account` the header's cash account as
// NUM1/NUM2 (empty: the kind's default) - all three read from the voucher's first row;
// `dc`, `amount` as in linespec.h.
// Contract:
//   - The file is read twice and never held whole: importVoucherFile() first reads and checks
//     all of it (checkVoucherCsv), then reads it again and enters it voucher by voucher, so
//     memory follows the largest voucher, not the file.
//   - The check lists every fault of the file with its row (the file's line; the header is
//     row 1), the first 100 in full, and then nothing is entered (ErrorCode::Invalid): a file
//     that is not UTF-8, without the header row or a column, with a column named twice, an
//     unterminated quote, a row of another width, a line longer than 64 KiB (skipped without
//     being held), a field holding a control character other than tab (NUL, line breaks), an
//     unknown kind, a row whose kind, date or account differ from its voucher's first row, an
//     empty or bad amount; and, with the service, every voucher that the system would refuse
//     (its key and the system's message: unbalanced, an unknown account, a closed period, a
//     text too wide...). The service's messages of the check are not shown, only listed.
//   - Each voucher is stored whole or not at all on its own: a voucher the system refuses
//     all the same (another workstation closed the period or changed the chart meanwhile) is
//     reported with its key and the system's message and skipped without touching the
//     others. The vouchers entered in about a second share one commit (one flush of the
//     disk), and each is reported to `progress` only after that commit: what was reported is
//     stored, even if the program is stopped. With `atomic` the whole file is one
//     transaction: the first refused voucher rolls every voucher back and ends the import;
//     `progress` then hears of each voucher before the commit. Questions of the service are
//     answered No (the voucher is not saved).
//   - Accounts, departments and projects are looked up once per import (VoucherStore::
//     keepLookups); the settings are the session's, read at sign-in (each save checks the
//     period rules again inside its transaction).
// The steps of one voucher: voucherentry.h.

#include <functional>
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/result.h"
#include "shell/prompter.h"
#include "vouchers/voucherentry.h"

class QIODevice;

namespace vouchers {

class KeyedPrompter;
class VoucherService;

struct ImportedVoucher {
    QString key;
    int row = 0; // file row of its first line (the header is row 1)
    VoucherDraft draft;
    QStringList faults; // the file's faults in its rows ("row N: ..."); none: it can be entered
};

struct ImportOutcome {
    QString key;
    QString number;  // empty when refused
    QString message; // the system's message (or the error) when refused
};

// Reads the voucher CSV from `device` one voucher at a time, checking each row as it goes.
class VoucherCsvReader {
public:
    explicit VoucherCsvReader(QIODevice& device) : m_device(device) {}
    // The next voucher; nullopt at the end of the file. The first call reads the header row;
    // a fault of the header ends the reading (an Error), a fault of a row goes with the
    // voucher (ImportedVoucher::faults) and the reading goes on.
    core::Result<std::optional<ImportedVoucher>> next();

private:
    struct Row {
        QStringList fields;
        int number = 0; // file row (the header is row 1)
        QString fault;  // a row of another width or with a control character
    };
    core::Result<std::optional<QStringList>> nextRecord();
    core::Result<bool> nextLine();
    core::Status readHeader();
    core::Result<std::optional<Row>> nextRow();

    QIODevice& m_device;
    QString m_line;       // the decoded line being split
    qsizetype m_pos = 0;  // next character of m_line
    int m_lineNumber = 0; // lines read (for the UTF-8 check)
    int m_rowNumber = 1;  // the file's line being read (line breaks in quotes counted)
    int m_recordRow = 1;  // the row the record being read began on
    int m_records = 0;    // records read, the header included
    bool m_started = false;
    QHash<QString, int> m_column;
    int m_width = 0;
    std::optional<Row> m_pending; // the first row of the next voucher
};

// The whole file at once (small files, the tests); every fault listed.
core::Result<QList<ImportedVoucher>> readVoucherCsv(const QByteArray& content);
// Reads and checks all of `device` and, given the service and its prompter, every voucher
// against the system's rules (nothing written); the number of vouchers, or every fault.
core::Result<int> checkVoucherCsv(QIODevice& device, VoucherService* service = nullptr,
                                  KeyedPrompter* keyed = nullptr);

// A prompter between the service and the caller's: every message goes on with the current
// voucher's key in front ("K7: 借貸不平"); a question is not asked but shown that way as a
// warning and answered No (Cancel where offered), so the voucher is not saved.
class KeyedPrompter : public shell::Prompter {
public:
    explicit KeyedPrompter(shell::Prompter& inner) : m_inner(inner) {}
    void setKey(const QString& key) { m_key = key; }
    // While quiet, messages are dropped (their text comes back in the Error as well).
    void setQuiet(bool quiet) { m_quiet = quiet; }

    void show(shell::MessageKind kind, const QString& text, const QString& caption) override;
    shell::Answer ask(const QString& text, shell::Buttons buttons, shell::Answer defaultAnswer,
                      const QString& caption) override;

private:
    shell::Prompter& m_inner;
    QString m_key;
    bool m_quiet = false;
};

using ImportProgress = std::function<void(const ImportOutcome&)>;

// Enters each voucher through `service`, which must report through `keyed`. `progress`
// (optional) is called after each voucher.
QList<ImportOutcome> importVouchers(VoucherService& service, KeyedPrompter& keyed,
                                    const QList<ImportedVoucher>& vouchers,
                                    const ImportProgress& progress = {});

struct ImportSummary {
    int saved = 0;           // vouchers stored (with atomic: 0 when rolled back)
    int refused = 0;         // vouchers the system refused
    bool rolledBack = false; // atomic: a refusal undid the whole import
};

// Checks all of `file` (positioned at its start, seekable) against the file's rules and the
// system's, then enters it voucher by voucher through `service` (see the contract). A file
// that fails the check enters nothing.
// `committed` (optional, not with `atomic`) is called after the outcomes of each committed
// group went to `progress`: the moment to make them durable on the caller's side too.
core::Result<ImportSummary> importVoucherFile(VoucherService& service, KeyedPrompter& keyed,
                                              QIODevice& file, bool atomic,
                                              const ImportProgress& progress = {},
                                              const std::function<void()>& committed = {});

} // namespace vouchers
