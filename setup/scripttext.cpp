// scripttext.cpp: line and field rules of the installer scripts.

#include "setup/scripttext.h"

#include "platform/big5.h"

namespace setup {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimScript(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

QStringList scriptLines(QStringView text) {
    QStringList lines;
    auto keep = [&lines](QStringView collected) {
        const QString line = trimScript(collected);
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('\'')))
            lines << line;
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            keep(text.mid(start, i - start));
            start = i + 1;
        }
    }
    keep(text.mid(start));
    return lines;
}

core::Result<QStringList> scriptLinesFromBig5(const QByteArray& bytes) {
    const auto text = platform::fromBig5(bytes);
    if (!text)
        return text.error();
    return scriptLines(*text);
}

std::optional<SplitLine> splitAtBlank(const QString& line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (isBlank(line[i]))
            return SplitLine{line.left(i), trimScript(QStringView(line).mid(i + 1))};
    }
    return std::nullopt;
}

Field takeField(QString& rest) {
    Field field;
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
        if (close < 0)
            return field;
        field = {true, true, rest.mid(1, close - 1)};
        rest = trimScript(QStringView(rest).mid(close + 1));
        return field;
    }
    const auto split = splitAtBlank(rest);
    if (!split)
        return field;
    field = {true, false, split->head};
    rest = split->rest;
    return field;
}

QString stripOuterQuotes(const QString& text) {
    QString out = text;
    if (out.startsWith(QLatin1Char('"')))
        out.remove(0, 1);
    if (out.endsWith(QLatin1Char('"')))
        out.chop(1);
    return out;
}

} // namespace setup
