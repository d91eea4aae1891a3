// vouchercommand.cpp: vouchers from the command line, through the voucher service the voucher
// window uses (vouchers/voucherservice.h):
//     voucher add --kind D|C|T --date yyyymmdd [--account NUM1/NUM2] --line SPEC ...
//                                   saves a new voucher and prints its number
//     voucher change NO [--kind K] --line SPEC ...
//                                   replaces the lines of a voucher (line i takes the i-th SPEC)
//     voucher delete NO [--kind K]  deletes (asks "確定刪除此筆記錄?": give --yes)
//     voucher void NO [--kind K]    voids (asks "確定作廢此筆記錄?": give --yes)
//     voucher show NO [--kind K]    the voucher as CSV in the import's columns (key = number)
//                                   plus noteseq and outcode
//     voucher list [--kind K] [--from yyyymmdd] [--to yyyymmdd]
//                                   CSV: kind,noteno,notedate,account,outcode
//     voucher import [--atomic] FILE.csv
//                                   many vouchers (vouchers/voucherimport.h; the file is
//                                   UTF-8, other text is refused); prints
//                                   "KEY<TAB>NUMBER" for each voucher saved; --atomic
//                                   stores the whole file in one transaction or nothing
// SPEC is DC|NUM1|NUM2|DEPT|MEMO|AMOUNT|PRJ (vouchers/linespec.h).
// Invariants:
//   (1) The system's refusals are on standard error through the prompter and exit 1; a
//       refused voucher writes nothing. An import exits 1 when any voucher was refused; the
//       others are saved.
//   (2) A number that several kinds share needs --kind.
//   (3) An import prints a voucher once it is stored and durable and flushes the output
//       then, so a killed import has printed every voucher it stored (but perhaps the last
//       few), never one it did not store, and a rerun of the rest duplicates nothing. With
//       --atomic nothing is stored until the end: the lines wait in a temporary file and
//       are printed after the commit; a refused voucher or a killed run leaves the company
//       as it was and prints none.

#include <cstdio>

#include <QFile>
#include <QTemporaryFile>

#include "cli/command.h"
#include "cli/signin.h"
#include "report/csvfile.h"
#include "shell/dataservices.h"
#include "shell/externallink.h"
#include "vouchers/linespec.h"
#include "vouchers/voucherentry.h"
#include "vouchers/voucherimport.h"
#include "vouchers/voucherservice.h"

namespace {

using namespace vouchers;

// Refusals and cancelled questions have shown their message already.
int refused(const core::Error& error, shell::Prompter& prompter) {
    if (error.code != core::ErrorCode::Refused && error.code != core::ErrorCode::Cancelled)
        prompter.error(error.detail);
    return cli::kExitRefused;
}

// A memo holding a line break or a carriage return is quoted too, so that the output reads
// back through voucher import.
void printCsv(const QStringList& fields) {
    cli::printLine(report::csvLine(fields));
}

// A signed-in voucher service over the company, with the external link for deletions.
struct Session {
    cli::SignedIn signedIn;
    std::unique_ptr<VoucherService> service;
};

std::optional<Session> open(cli::Invocation& inv, int* code, shell::Prompter* prompter = nullptr) {
    auto signedIn = cli::signIn(inv, code);
    if (!signedIn)
        return std::nullopt;
    shell::DataServices* data = signedIn->services.get();
    Session s{std::move(*signedIn), nullptr};
    s.service = std::make_unique<VoucherService>(
        data->company(), inv.session, prompter ? *prompter : inv.prompter,
        [data]() { return data->external().connection(); });
    return s;
}

// The kind of voucher NO: --kind, or the one kind stored under that number.
std::optional<QString> kindOf(VoucherService& service, const QString& number,
                              const std::optional<QString>& wanted, shell::Prompter& prompter) {
    auto kinds = service.kindsOfNumber(number);
    if (!kinds) {
        prompter.error(kinds.error().detail);
        return std::nullopt;
    }
    if (wanted) {
        const auto kind = kindFromCode(*wanted);
        if (kind && kinds->contains(*kind))
            return kindCode(*kind);
    } else if (kinds->size() == 1) {
        return kindCode(kinds->front());
    }
    prompter.error(
        kinds->isEmpty() || wanted
            ? QStringLiteral("voucher %1 does not exist").arg(number)
            : QStringLiteral("voucher %1 exists for several kinds; give --kind").arg(number));
    return std::nullopt;
}

int addVoucher(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const auto kindText = args.take(QStringLiteral("--kind"));
    const auto date = args.take(QStringLiteral("--date"));
    const auto account = args.take(QStringLiteral("--account"));
    const auto lines = parseLineSpecs(args.takeAll(QStringLiteral("--line")));
    const auto kind = kindText ? kindFromCode(*kindText) : std::nullopt;
    const QString problem = !kind    ? QStringLiteral("--kind D, C or T is required")
                            : !date  ? QStringLiteral("--date yyyymmdd is required")
                            : !lines ? lines.error().detail
                                     : QString();
    if (!args.finish(inv, 0, problem))
        return cli::kExitUsage;

    int code = cli::kExitOk;
    auto s = open(inv, &code);
    if (!s)
        return code;
    auto number =
        enterVoucher(*s->service, VoucherDraft{*kind, *date, account.value_or(QString()), *lines});
    if (!number)
        return refused(number.error(), inv.prompter);
    cli::printLine(*number);
    return cli::kExitOk;
}

// change, delete, void and show share: NO [--kind K] and, for change, --line.
struct NumberedArgs {
    QString number;
    std::optional<QString> kind;
    QList<VoucherLine> lines;
};

std::optional<NumberedArgs> numberedArgs(cli::Invocation& inv, bool withLines) {
    cli::ArgReader args(inv.args);
    NumberedArgs n;
    n.kind = args.take(QStringLiteral("--kind"));
    const auto lines =
        parseLineSpecs(withLines ? args.takeAll(QStringLiteral("--line")) : QStringList());
    const auto rest = args.finish(inv, 1, lines ? QString() : lines.error().detail);
    if (!rest)
        return std::nullopt;
    n.number = rest->front();
    n.lines = *lines;
    return n;
}

template <typename Action>
int onStoredVoucher(cli::Invocation& inv, bool withLines, Action action) {
    auto n = numberedArgs(inv, withLines);
    if (!n)
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto s = open(inv, &code);
    if (!s)
        return code;
    const auto kind = kindOf(*s->service, n->number, n->kind, inv.prompter);
    if (!kind)
        return cli::kExitRefused;
    return action(*s->service, *kind, n->number, n->lines);
}

int changeVoucher(cli::Invocation& inv) {
    return onStoredVoucher(inv, true,
                           [&](VoucherService& service, const QString& kind, const QString& number,
                               const QList<VoucherLine>& lines) {
                               auto saved = vouchers::changeVoucher(service, kind, number, lines);
                               if (!saved)
                                   return refused(saved.error(), inv.prompter);
                               cli::printLine(*saved);
                               return cli::kExitOk;
                           });
}

int deleteVoucher(cli::Invocation& inv) {
    return onStoredVoucher(inv, false,
                           [&](VoucherService& service, const QString& kind, const QString& number,
                               const QList<VoucherLine>&) {
                               auto done = service.remove(kind, number);
                               return done ? cli::kExitOk : refused(done.error(), inv.prompter);
                           });
}

int voidVoucher(cli::Invocation& inv) {
    return onStoredVoucher(inv, false,
                           [&](VoucherService& service, const QString& kind, const QString& number,
                               const QList<VoucherLine>&) {
                               auto done = service.voidVoucher(kind, number);
                               return done ? cli::kExitOk : refused(done.error(), inv.prompter);
                           });
}

QString accountText(const VoucherHeader& h) {
    return h.num_1.isEmpty() ? QString() : h.num_1 + u'/' + h.num_2;
}

int showVoucher(cli::Invocation& inv) {
    return onStoredVoucher(inv, false,
                           [&](VoucherService& service, const QString& kind, const QString& number,
                               const QList<VoucherLine>&) {
                               if (auto shown = service.show(kind, number); !shown)
                                   return refused(shown.error(), inv.prompter);
                               const Voucher& v = service.current();
                               printCsv({"key", "kind", "date", "account", "dc", "num_1", "num_2",
                                         "deptno", "memo", "amount", "prjno", "noteseq",
                                         "outcode"});
                               for (const VoucherLine& l : v.lines)
                                   printCsv({v.header.noteno, v.header.notedef, v.header.notedate,
                                             accountText(v.header), l.DC, l.num_1, l.num_2,
                                             l.deptno, l.memo, l.Moneys.toPlainText(), l.prjno,
                                             l.noteseq, v.header.outcode ? "1" : "0"});
                               return cli::kExitOk;
                           });
}

int listVouchers(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const auto kindText = args.take(QStringLiteral("--kind"));
    HeaderFilter filter;
    filter.from = args.take(QStringLiteral("--from")).value_or(QString());
    filter.to = args.take(QStringLiteral("--to")).value_or(QString());
    if (kindText)
        filter.kind = kindFromCode(*kindText);
    const QString problem =
        kindText && !filter.kind ? QStringLiteral("--kind is D, C or T") : QString();
    if (!args.finish(inv, 0, problem))
        return cli::kExitUsage;
    int code = cli::kExitOk;
    auto s = open(inv, &code);
    if (!s)
        return code;
    auto headers = s->service->store().headers(filter);
    if (!headers)
        return refused(headers.error(), inv.prompter);
    printCsv({"kind", "noteno", "notedate", "account", "outcode"});
    for (const VoucherHeader& h : *headers)
        printCsv({h.notedef, h.noteno, h.notedate, accountText(h), h.outcode ? "1" : "0"});
    return cli::kExitOk;
}

int importVoucherFile(cli::Invocation& inv) {
    cli::ArgReader args(inv.args);
    const bool atomic = args.takeFlag(QStringLiteral("--atomic"));
    const auto rest = args.finish(inv, 1);
    if (!rest)
        return cli::kExitUsage;
    const QString& path = rest->front();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        inv.prompter.error(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return cli::kExitRefused;
    }
    KeyedPrompter keyed(inv.prompter);
    int code = cli::kExitOk;
    auto s = open(inv, &code, &keyed);
    if (!s)
        return code;
    QTemporaryFile waiting; // (3) --atomic: the lines until the commit
    if (atomic && !waiting.open()) {
        inv.prompter.error(QStringLiteral("%1: %2").arg(waiting.fileName(), waiting.errorString()));
        return cli::kExitRefused;
    }
    QByteArray group; // (3) the lines of a group, written at once when it is committed
    auto print = [&](const ImportOutcome& o) {
        if (o.number.isEmpty())
            return;
        const QByteArray line = (o.key + u'\t' + o.number).toUtf8() + '\n';
        if (atomic)
            waiting.write(line);
        else
            group += line;
    };
    auto committed = [&] {
        std::fwrite(group.constData(), 1, size_t(group.size()), stdout);
        std::fflush(stdout);
        group.clear();
    };
    auto done = importVoucherFile(*s->service, keyed, file, atomic, print, committed);
    if (!done) {
        inv.prompter.error(QStringLiteral("%1: %2").arg(path, done.error().detail));
        return cli::kExitRefused;
    }
    if (atomic && !done->rolledBack) {
        if (waiting.error() != QFileDevice::NoError || !waiting.flush() || !waiting.seek(0)) {
            inv.prompter.error(QStringLiteral("%1: the vouchers were stored; their numbers "
                                              "cannot be listed (%2)")
                                   .arg(path, waiting.errorString()));
            return cli::kExitRefused;
        }
        while (!waiting.atEnd())
            cli::printLine(QString::fromUtf8(waiting.readLine()).chopped(1));
    }
    if (done->rolledBack)
        inv.prompter.error(QStringLiteral("%1: a voucher was refused; --atomic entered none of "
                                          "the file's vouchers")
                               .arg(path));
    return done->refused > 0 ? cli::kExitRefused : cli::kExitOk;
}

const QString kSpec = QStringLiteral("'DC|NUM1|NUM2|DEPT|MEMO|AMOUNT|PRJ'");

const cli::Registrar kAdd{
    {QStringLiteral("voucher add"),
     QStringLiteral("--kind D|C|T --date yyyymmdd [--account NUM1/NUM2] --line ") + kSpec +
         QStringLiteral(" ..."),
     QStringLiteral("save a new voucher and print its number"), addVoucher,
     cli::Needs::entry(cli::entry::kVouchers)}};
const cli::Registrar kChange{
    {QStringLiteral("voucher change"),
     QStringLiteral("NO [--kind K] --line ") + kSpec + QStringLiteral(" ..."),
     QStringLiteral("replace the lines of a voucher"), changeVoucher,
     cli::Needs::entry(cli::entry::kVouchers)}};
const cli::Registrar kDelete{{QStringLiteral("voucher delete"), QStringLiteral("NO [--kind K]"),
                              QStringLiteral("delete a voucher (with --yes)"), deleteVoucher,
                              cli::Needs::entry(cli::entry::kVouchers)}};
const cli::Registrar kVoid{{QStringLiteral("voucher void"), QStringLiteral("NO [--kind K]"),
                            QStringLiteral("void a voucher (with --yes)"), voidVoucher,
                            cli::Needs::entry(cli::entry::kVouchers)}};
const cli::Registrar kShow{{QStringLiteral("voucher show"), QStringLiteral("NO [--kind K]"),
                            QStringLiteral("print a voucher's lines as CSV"), showVoucher,
                            cli::Needs::entry(cli::entry::kVouchers)}};
const cli::Registrar kList{{QStringLiteral("voucher list"),
                            QStringLiteral("[--kind K] [--from yyyymmdd] [--to yyyymmdd]"),
                            QStringLiteral("list voucher headers as CSV"), listVouchers,
                            cli::Needs::entry(cli::entry::kVouchers)}};
const cli::Registrar kImport{
    {QStringLiteral("voucher import"), QStringLiteral("[--atomic] FILE.csv"),
     QStringLiteral("import vouchers from a UTF-8 CSV, each in its own transaction "
                    "(--atomic: all in one)"),
     importVoucherFile, cli::Needs::entry(cli::entry::kVouchers)}};

} // namespace
