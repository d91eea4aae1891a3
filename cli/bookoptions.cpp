// bookoptions.cpp: the shared options of the book commands (contract in bookoptions.h).

#include "cli/bookoptions.h"

#include <QDate>
#include <QStringList>

#include "report/signaturestore.h"
#include "shell/sessioncontext.h"

namespace cli {

bool isStoredDate(const QString& text) {
    // Both the length and the calendar are checked: a text longer or shorter than eight
    // characters, or eight digits that are not a real day, is refused.
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

std::optional<report::SignatureBlock> loadBookSignature(Invocation& inv, db::Database& company,
                                                        const QString& reportId) {
    report::SignatureStore signatures(company);
    // The options are the same shape the report windows use (four signatures, the signed-in user,
    // false), with only the report id varying.
    report::SignatureSettings settings(signatures, inv.prompter,
                                       {reportId, 4, inv.session.CurrentUserName, false});
    return settings.load();
}

namespace {

// Only the first problem is kept, so finish() reports the earliest one found.
void fail(QString* error, const QString& text) {
    if (error->isEmpty())
        *error = text;
}

} // namespace

DateRange takeDateRange(ArgReader& reader, QString* error) {
    DateRange range;
    range.from = reader.take(QStringLiteral("--from")).value_or(QString());
    range.to = reader.take(QStringLiteral("--to")).value_or(QString());
    // A missing option yields an empty text, which fails the same check as a malformed one. The
    // order of the two dates is not compared.
    if (!isStoredDate(range.from) || !isStoredDate(range.to))
        fail(error, QStringLiteral("--from and --to want dates as yyyymmdd"));
    return range;
}

books::BookMargins takeMargins(ArgReader& reader, books::BookMargins margins, QString* error) {
    const std::optional<QString> text = reader.take(QStringLiteral("--margins"));
    if (!text)
        return margins;
    // Exactly four comma-separated parts are needed: "10,10,5" fails on the count. The loop stops
    // at the first part marginFrom rejects, and any failure returns the given margins unchanged.
    const QStringList parts = text->split(u',');
    std::optional<double> values[4];
    bool ok = parts.size() == 4;
    for (int i = 0; ok && i < 4; ++i)
        ok = (values[i] = books::marginFrom(parts[i])).has_value();
    if (ok)
        return {*values[0], *values[1], *values[2], *values[3]};
    fail(error,
         QStringLiteral("--margins wants four numbers of at least 0: TOP,BOTTOM,LEFT,RIGHT"));
    return margins;
}

} // namespace cli
