// filestep.cpp: step 2, files. Each LIST line names a payload entry and its destination; a
// destination that ends with a separator names a folder only. Destinations stay inside the
// installation folder.

#include <QDir>
#include <QFileInfo>

#include "setup/installlog.h"
#include "setup/installscript.h"
#include "setup/installsteps.h"
#include "setup/payload.h"
#include "setup/scripttext.h"
#include "setup/stepframe.h"

namespace setup {

bool engineStep(InstallContext& ctx) {
    return true;
}

bool fileStep(InstallContext& ctx) {
    StepFrame step(ctx.log, ctx.script.title, QStringLiteral("檔案複製"),
                   QStringLiteral("檔案複製..."));
    // The file list is the payload's "list" script, not a line kind of the INFO script. A read
    // error fails the step with its detail.
    const auto lines = ctx.payload.readScript(QStringLiteral("list"));
    if (!lines)
        return step.fail(lines.error().detail);
    for (const QString& line : *lines) {
        const auto split = splitAtBlank(line);
        if (!split)
            return step.fail(QStringLiteral("檔案複製-無效的資訊!"));
        // The entry name is trimmed, but the destination is used as split.
        const QString name = trimScript(split->head);
        const QString target = split->rest;
        if (name.isEmpty())
            return step.fail(QStringLiteral("檔案複製-無效的項目名!"));
        if (target.isEmpty())
            return step.fail(QStringLiteral("檔案複製-無效的檔案名!"));
        const auto dest = ctx.places.expand(target);
        // The destination is checked after expansion. A failed expansion, or a path outside the
        // installation folder, fails the whole step, and the message shows the unexpanded target.
        if (!dest || !isInsideFolder(*dest, ctx.places.installDir()))
            return step.fail(QStringLiteral("檔案複製-無效的檔案名! ") + target);

        // A destination ending in '/' only creates its folder. "/opt/app/data/" creates that
        // folder. "/opt/app/data/x.dat" creates "/opt/app/data/" and then writes x.dat into it.
        const bool folderOnly = dest->endsWith(QLatin1Char('/'));
        const QString folder = folderOnly ? *dest : QFileInfo(*dest).path() + QLatin1Char('/');
        // mkpath() also succeeds when the folder already exists, so several files can share one
        // folder.
        if (!QDir().mkpath(folder))
            return step.fail(QStringLiteral("建立資料夾失敗: ") + folder);
        if (folderOnly) {
            step.log().line(QStringLiteral("建立資源夾 ") + *dest);
            continue;
        }
        // Payload bytes are read only for file lines, after the folder exists. A read or write
        // failure stops the step: later lines are not processed, and files already written stay.
        const auto bytes = ctx.payload.readPayload(name);
        if (!bytes)
            return step.fail(bytes.error().detail);
        if (auto written = writePayloadFile(*dest, *bytes); !written)
            return step.fail(written.error().detail);
        step.log().line(QStringLiteral("複製檔案 ") + *dest);
    }
    return step.succeed(QStringLiteral("檔案複製-完成."));
}

} // namespace setup
