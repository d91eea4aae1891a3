// actionstep.cpp: step 4, other actions. Code 1 starts a program, lets it settle and ends
// it; 2 starts one and waits for it; 3 starts one; 4 deletes a file of the installation
// folder; 5 (registering a library) has no counterpart here and is logged as not supported.
// Only a malformed line fails the step; the outcome of an action is only logged.

#include <QFile>
#include <QFileInfo>

#include "setup/installlog.h"
#include "setup/installscript.h"
#include "setup/installsteps.h"
#include "setup/programstart.h"
#include "setup/scripttext.h"
#include "setup/stepframe.h"

namespace setup {
namespace {

constexpr int kWaitSeconds = 30;

void runAction(QChar code, const QString& target, const QString& installDir, InstallLog& log) {
    const QString failed = QStringLiteral("執行失敗");
    switch (code.unicode()) {
    case u'1': {
        log.line(QStringLiteral("執行並終止[%1]...").arg(target));
        auto process = startProgram(target);
        if (!process)
            return log.line(failed);
        settleAndEndProgram(**process);
        return;
    }
    case u'2': {
        log.line(QStringLiteral("執行並等待結束[%1]").arg(target));
        auto process = startProgram(target);
        if (!process)
            return log.line(failed);
        waitForProgram(**process, kWaitSeconds);
        // A program still running after the wait keeps running on its own.
        if ((*process)->state() != QProcess::NotRunning)
            (void)process->release();
        return;
    }
    case u'3':
        log.line(QStringLiteral("執行[%1]").arg(target));
        if (!startDetachedProgram(target))
            log.line(failed);
        return;
    case u'4':
        log.line(QStringLiteral("刪除檔案[%1]").arg(target));
        if (!isInsideFolder(target, installDir) ||
            (QFileInfo::exists(target) && !QFile::remove(target)))
            log.line(QStringLiteral("刪除檔案-失敗"));
        return;
    default:
        log.line(QStringLiteral("註冊DLL[%1]").arg(target));
        log.line(QStringLiteral("註冊DLL-不支援"));
        return;
    }
}

} // namespace

bool actionStep(InstallContext& ctx) {
    StepFrame step(ctx.log, ctx.script.title, QStringLiteral("其他"), QStringLiteral("其他..."));
    for (const QString& line : ctx.script.actions) {
        const auto split = splitAtBlank(line);
        if (!split)
            return step.fail(QStringLiteral("其他-無效動作碼! ") + line);
        if (split->head.size() != 1)
            return step.fail(QStringLiteral("其他-無效動作碼! ") + split->head);
        if (split->rest.isEmpty())
            return step.fail(QStringLiteral("其他-未指定執行目標"));
        const QChar code = split->head.at(0);
        if (!QStringLiteral("12345").contains(code))
            return step.fail(QStringLiteral("其他-無效動作碼 ") + code);
        const auto target = ctx.places.expand(stripOuterQuotes(split->rest));
        if (!target) {
            step.log().line(QStringLiteral("執行失敗"));
            continue;
        }
        runAction(code, *target, ctx.places.installDir(), ctx.log);
    }
    return step.succeed(QStringLiteral("其他-完成"));
}

} // namespace setup
