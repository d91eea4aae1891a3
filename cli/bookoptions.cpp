// bookoptions.cpp: the shared options of the book commands (contract in bookoptions.h).

#include "cli/bookoptions.h"

#include <QDate>
#include <QStringList>

#include "report/signaturestore.h"
#include "shell/sessioncontext.h"

namespace cli {

bool isStoredDate(const QString& text) {
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

bool isPrintPaper(const QString& text) {
    const std::optional<report::PaperChoice> choice = report::paperChoiceFrom(text);
    return choice && *choice != report::PaperChoice::Excel;
}

std::optional<report::SignatureBlock> loadBookSignature(Invocation& inv, db::Database& company,
                                                        const QString& reportId) {
    report::SignatureStore signatures(company);
    report::SignatureSettings settings(signatures, inv.prompter,
                                       {reportId, 4, inv.session.CurrentUserName, false});
    return settings.load();
}

namespace {

void fail(QString* error, const QString& text) {
    if (error->isEmpty())
        *error = text;
}

} // namespace

BookOptions takeBookOptions(ArgReader& reader, QString* error) {
    BookOptions o;
    o.from = reader.take(QStringLiteral("--from")).value_or(QString());
    o.to = reader.take(QStringLiteral("--to")).value_or(QString());
    if (const auto decimals = reader.take(QStringLiteral("--decimals")))
        o.decimals = *decimals;
    const std::optional<QString> paper = reader.take(QStringLiteral("--paper"));
    const std::optional<QString> margins = reader.take(QStringLiteral("--margins"));
    o.out = reader.take(QStringLiteral("--out")).value_or(QString());
    if (!isStoredDate(o.from) || !isStoredDate(o.to))
        fail(error, QStringLiteral("--from and --to want dates as yyyymmdd"));
    if (paper) {
        if (!isPrintPaper(*paper))
            fail(error, QStringLiteral("--paper wants A4, Letter or Mid"));
        else
            o.paper = *report::paperChoiceFrom(*paper);
    }
    if (margins) {
        const QStringList parts = margins->split(u',');
        std::optional<double> values[4];
        bool ok = parts.size() == 4;
        for (int i = 0; ok && i < 4; ++i)
            ok = (values[i] = books::marginFrom(parts[i])).has_value();
        if (ok)
            o.margins = {*values[0], *values[1], *values[2], *values[3]};
        else
            fail(error, QStringLiteral(
                            "--margins wants four numbers of at least 0: TOP,BOTTOM,LEFT,RIGHT"));
    }
    return o; // --out or --printer: takeBookTarget()
}

} // namespace cli
