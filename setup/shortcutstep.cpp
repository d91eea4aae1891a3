// shortcutstep.cpp: step 6, shortcuts. A C line holds a folder code, a subfolder, a link
// name and the target; each becomes a desktop link in the kind's folder.

#include <QFileInfo>

#include "platform/desktoplinks.h"
#include "setup/installlog.h"
#include "setup/installscript.h"
#include "setup/installsteps.h"
#include "setup/scripttext.h"
#include "setup/shortcutnames.h"
#include "setup/stepframe.h"

namespace setup {

bool shortcutStep(InstallContext& ctx) {
    StepFrame step(ctx.log, ctx.script.title, QStringLiteral("捷徑"),
                   QStringLiteral("建立捷徑..."));
    const QString failed = QStringLiteral("捷徑建立失敗! ");
    for (const QString& line : ctx.script.shortcuts) {
        const auto split = splitAtBlank(line);
        if (!split)
            return step.fail(QStringLiteral("捷徑-無效根碼! ") + line);
        QString rest = split->rest;
        const Field subFolder = takeField(rest);
        if (!subFolder.found)
            return step.fail(QStringLiteral("捷徑-無效路徑! ") + rest);
        const Field name = takeField(rest);
        if (!name.found)
            return step.fail(QStringLiteral("捷徑-無效捷徑名! ") + rest);
        const QString written = stripOuterQuotes(rest);
        const auto target = ctx.places.expand(written);
        if (written.isEmpty() || (target && target->isEmpty()))
            return step.fail(QStringLiteral("捷徑-空的目標!"));
        const auto kind = shellFolderFromCode(split->head);
        if (!kind)
            return step.fail(QStringLiteral("捷徑-無效的根!"));
        if (!target || !QFileInfo(*target).isFile())
            return step.fail(failed + QStringLiteral("檔案不存在"));

        const auto folder = platform::shellFolderPath(*kind);
        if (!folder)
            return step.fail(failed + QStringLiteral("缺乏捷徑路徑"));
        platform::DesktopLink link;
        link.name = linkName(name.value);
        if (link.name.isEmpty())
            link.name = QFileInfo(*target).completeBaseName();
        link.target = *target;
        link.workingDir = QFileInfo(*target).absolutePath();
        const auto made = platform::createLink(*folder, linkSubFolder(subFolder.value), link);
        if (!made)
            return step.fail(failed + made.error().detail);
        step.log().line(QStringLiteral("建立捷徑 [%1]").arg(*made));
    }
    return step.succeed(QStringLiteral("建立捷徑-完成"));
}

} // namespace setup
