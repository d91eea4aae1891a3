#pragma once
// scripttext.h: the text rules of the installer's and the uninstaller's scripts (INFO, LIST).
// A script is Big5 text. Characters are collected up to each CR or LF; the collected text is
// trimmed of blanks and control characters; an empty result or one that begins with "'" is
// a comment and dropped; every other line is kept, in order.
// Invariants:
//   (1) The text after the last line break is a line like any other: a script whose last
//       line lacks its line break loses nothing.
//   (2) Fields of a line are separated by blanks (space or tab). A field that begins with a
//       double quote runs to the next double quote and may hold blanks; the quotes are not
//       part of its value. Any other field ends at the next blank: an unquoted field with
//       nothing after it is missing, so a field that ends its line must be quoted. After
//       each field the rest of the line is trimmed.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/result.h"

namespace setup {

// Trims blanks and control characters (every character up to the space) at both ends.
QString trimScript(QStringView text);
bool isBlank(QChar c);

// The kept lines of a script's text.
QStringList scriptLines(QStringView text);
// The kept lines of a Big5 script; Invalid when the bytes are not Big5.
core::Result<QStringList> scriptLinesFromBig5(const QByteArray& bytes);

// Splits at the first blank: the text before it and the trimmed rest. No blank: nullopt.
struct SplitLine {
    QString head;
    QString rest;
};
std::optional<SplitLine> splitAtBlank(const QString& line);

struct Field {
    bool found = false;
    bool quoted = false;
    QString value;
};
// Takes the next field off the front of `rest` (invariant 2).
Field takeField(QString& rest);
// One double quote at each end of `text` removed, each where present.
QString stripOuterQuotes(const QString& text);

} // namespace setup
