#pragma once
// voucherimport.h: many vouchers from one CSV file, each entered through the voucher service
// as its own transaction.
//
// File: UTF-8 (a file that is not is refused: "not UTF-8 (line N)"), a header row naming the columns key,kind,date,account,dc,num_1,num_2,deptno,
// memo,amount,prjno (any order, letter case ignored; fields may be quoted with "..." and
// "" inside), then one row per voucher line. Consecutive rows with one `key` form one
// voucher; `kind` is D, C or T, `date` yyyymmdd and `account` the header's cash account as
// NUM1/NUM2 (empty: the kind's default) - all three read from the voucher's first row;
// `dc`, `amount` as in linespec.h.
// Contract:
//   - readVoucherCsv() refuses a file that is not UTF-8, without the header row or a
//     column, with a column named twice, an unterminated quote, a row of another width, an
//     unknown kind, a row whose kind, date or account differ from its voucher's first row,
//     an empty or bad amount (ErrorCode::Invalid naming the row or line); nothing is
//     imported then.
//   - importVouchers() enters every voucher; a voucher the system refuses is reported with its
//     key and the system's message (an engine error such as a field too wide with the
//     voucher's row too) and skipped without touching the others. Questions of the
//     service are answered No (the voucher is not saved).
// The steps of one voucher: voucherentry.h.

#include <functional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "core/result.h"
#include "shell/prompter.h"
#include "vouchers/voucherentry.h"


namespace vouchers {

class VoucherService;

struct ImportedVoucher {
    QString key;
    int row = 0; // file row of its first line (the header is row 1)
    VoucherDraft draft;
};

struct ImportOutcome {
    QString key;
    QString number; // empty when refused
    QString message; // the system's message (or the error) when refused
};

core::Result<QList<ImportedVoucher>> readVoucherCsv(const QByteArray& content);

// A prompter between the service and the caller's: every message goes on with the current
// voucher's key in front ("K7: 借貸不平"); a question is not asked but shown that way as a
// warning and answered No (Cancel where offered), so the voucher is not saved.
class KeyedPrompter : public shell::Prompter {
public:
    explicit KeyedPrompter(shell::Prompter& inner) : m_inner(inner) {}
    void setKey(const QString& key) { m_key = key; }

    void show(shell::MessageKind kind, const QString& text, const QString& caption) override;
    shell::Answer ask(const QString& text, shell::Buttons buttons, shell::Answer defaultAnswer,
                      const QString& caption) override;

private:
    shell::Prompter& m_inner;
    QString m_key;
};

// Enters each voucher through `service`, which must report through `keyed`. `progress`
// (optional) is called after each voucher.
QList<ImportOutcome> importVouchers(VoucherService& service, KeyedPrompter& keyed,
                                    const QList<ImportedVoucher>& vouchers,
                                    const std::function<void(const ImportOutcome&)>& progress = {});

} // namespace vouchers
