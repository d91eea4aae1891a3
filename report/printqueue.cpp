// printqueue.cpp: the document as PDF handed to the spooler's `lp` (contract in
// printqueue.h).

#include "report/printqueue.h"

#include <algorithm>

#include <QDir>
#include <QPageSize>
#include <QProcess>
#include <QTemporaryDir>

#include "report/pagepainter.h"

namespace report {

namespace {

// Sixty seconds for lp to finish before it is killed and the job reported as unanswered.
constexpr int kSpoolerTimeoutMs = 60'000;

// Every failure of this file is ErrorCode::Failed; the reason is trimmed so surrounding whitespace
// or a trailing newline from the spooler does not end up in the message.
core::Error notPrinted(const QString& printer, const QString& why) {
    return core::Error{core::ErrorCode::Failed,
                       QStringLiteral("無法列印: %1: %2").arg(printer, why.trimmed())};
}

// The paper of the document as the spooler names it ("Letter", "A4", or a custom size), so
// that a queue whose default paper differs prints the page whole instead of cutting it.
QString mediaOf(const Document& doc) {
    const double w = doc.page.pageWidthMm();
    const double h = doc.page.pageHeightMm();
    // Orders the sides as portrait so a landscape page such as 297 x 210 mm is matched as the same
    // paper as 210 x 297 mm.
    const QSizeF portrait(std::min(w, h), std::max(w, h));
    // FuzzyMatch lets a size close to a standard one take that standard's key.
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    if (size.id() != QPageSize::Custom)
        return size.key();
    // A size with no standard match is named by its sides with one decimal each, e.g. 100 x 150 mm
    // gives "Custom.100.0x150.0mm".
    return QStringLiteral("Custom.%1x%2mm")
        .arg(portrait.width(), 0, 'f', 1)
        .arg(portrait.height(), 0, 'f', 1);
}

} // namespace

bool isQueueName(const QString& name) {
    // A leading '-' is refused so lp cannot read the name as an option; blanks, '/', '#' and
    // unprintable characters end the check at once.
    if (name.isEmpty() || name.startsWith(u'-'))
        return false;
    for (QChar c : name)
        if (!c.isPrint() || c.isSpace() || c == u'/' || c == u'#')
            return false;
    return true;
}

core::Status printOnQueue(const Document& doc, const QString& printer, int copies) {
    if (!isQueueName(printer))
        return notPrinted(printer, QStringLiteral("不是印表機名稱"));
    if (copies < 1 || copies > kMaxCopies)
        return notPrinted(printer, QStringLiteral("份數須在 1 到 %1 之間").arg(kMaxCopies));
    // The temporary folder and the PDF in it are removed when `aside` goes out of scope, which
    // happens only after lp has ended or the job was refused.
    QTemporaryDir aside; // (2)
    if (!aside.isValid())
        return notPrinted(printer, QStringLiteral("cannot create a temporary folder"));
    const QString pdf = QDir(aside.path()).filePath(QStringLiteral("report.pdf"));
    if (auto s = writePdf(doc, pdf); !s)
        return s;
    QProcess lp;
    lp.setProcessChannelMode(QProcess::MergedChannels);
    const QString title = doc.title.isEmpty() ? QStringLiteral("Ledgora") : doc.title;
    // "--" ends lp's options so the PDF path is never taken as one; media and fit-to-page keep the
    // page whole on a queue with other paper.
    lp.start(QStringLiteral("lp"),
             {QStringLiteral("-d"), printer, QStringLiteral("-n"), QString::number(copies),
              QStringLiteral("-t"), title, QStringLiteral("-o"),
              QStringLiteral("media=") + mediaOf(doc), QStringLiteral("-o"),
              QStringLiteral("fit-to-page"), QStringLiteral("--"), pdf});
    if (!lp.waitForStarted())
        return notPrinted(printer, QStringLiteral("找不到列印服務 (lp)"));
    if (!lp.waitForFinished(kSpoolerTimeoutMs)) {
        // After a kill, the second wait lets the process end before the failure is returned.
        lp.kill();
        lp.waitForFinished();
        return notPrinted(printer, QStringLiteral("列印服務沒有回應"));
    }
    // Merged channels make readAll hold both lp's output and its error text, which becomes the
    // reason in the message.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) // (4)
        return notPrinted(printer, QString::fromLocal8Bit(lp.readAll()));
    return {};
}

} // namespace report
