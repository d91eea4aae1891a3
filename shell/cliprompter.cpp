// cliprompter.cpp: messages on standard error, questions answered from the command line.
// The system's texts may carry "\r" as a line break (a habit of its message boxes); it is
// printed as a newline.

#include "shell/cliprompter.h"

namespace shell {
namespace {

QByteArray printable(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.toUtf8();
}

} // namespace

void CliPrompter::show(MessageKind kind, const QString& text, const QString&) {
    if (kind != MessageKind::Information)
        ++m_refusals;
    std::fprintf(m_out, "%s\n", printable(text).constData());
    std::fflush(m_out);
}

Answer CliPrompter::ask(const QString& text, Buttons buttons, Answer, const QString&) {
    Answer a = buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    if (m_fixed && *m_fixed == Answer::Yes)
        a = Answer::Yes;
    else if (m_fixed && buttons != Buttons::OkCancel)
        a = Answer::No;
    const char* said = a == Answer::Yes ? "是" : a == Answer::No ? "否" : "取消";
    std::fprintf(m_out, "%s [%s]\n", printable(text).constData(), said);
    std::fflush(m_out);
    return a;
}

} // namespace shell
