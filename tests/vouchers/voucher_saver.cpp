// voucher_saver.cpp: a second process for the concurrency tests. It signs nobody in: it opens
// a company directory, reads its settings and saves cash receipt vouchers through the voucher
// service, each on 1111/000 with one "貸" line on 4111/000 (or ACCOUNT, as num_1/num_2) dated
// 2009-03-15, printing every number given.
//     voucher_saver DIR COUNT [ACCOUNT]    COUNT vouchers (0: until killed); exit 0 when all
//                                          were saved

#include <cstdio>

#include <QCoreApplication>
#include <QDate>

#include "db/database.h"
#include "shell/cliprompter.h"
#include "shell/commonroutines.h"
#include "shell/sessioncontext.h"
#include "shell/settingsstore.h"
#include "vouchers/linespec.h"
#include "vouchers/voucherservice.h"

using namespace vouchers;

namespace {

// The amount of the n-th voucher; the tests sum the same sequence.
QString amountOf(long n) {
    return QString::number(n % 7 + 1) + QStringLiteral(".25");
}

bool saveOne(VoucherService& service, const QString& account, long n) {
    auto line = parseLineSpec(QStringLiteral("貸|%1||concurrent|").arg(account) + amountOf(n));
    if (!line || !service.beginAdd() || !service.setDate(QStringLiteral("20090315")) ||
        !service.chooseKind(VoucherKind::Receipt))
        return false;
    auto index = service.appendLine();
    if (!index || !service.setLine(*index, *line))
        return false;
    service.setCurrentLine(-1);
    auto number = service.save();
    if (!number) {
        std::fprintf(stderr, "voucher_saver: %s\n", qPrintable(number.error().detail));
        return false;
    }
    std::printf("%s\n", qPrintable(*number));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: voucher_saver DIR COUNT [NUM_1/NUM_2]\n");
        return 2;
    }
    auto company = db::Database::openCompany(args[1]);
    if (!company) {
        std::fprintf(stderr, "voucher_saver: %s\n", qPrintable(company.error().detail));
        return 1;
    }
    shell::SessionContext session;
    auto settings = shell::readCompanySettings(*company);
    if (!settings)
        return 1;
    session.settings = *settings;
    session.clock.fix(QDate(2009, 3, 20));
    session.CurrentUserId = QStringLiteral("SAVER");
    session.resetWorkDate();
    shell::RefreshDerivedSettings(session);
    shell::CliPrompter prompter(shell::Answer::No);
    VoucherService service(*company, session, prompter);
    const long count = args[2].toLong();
    const QString account = QString(args.value(3, QStringLiteral("4111/000"))).replace(u'/', u'|');
    for (long n = 0; count == 0 || n < count; ++n)
        if (!saveOne(service, account, n))
            return 1;
    return 0;
}
