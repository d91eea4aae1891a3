// aliasstep.cpp: step 3, database aliases. Each A line names an alias and its folder; an
// alias of that name is replaced. The engine configuration is saved once, after the last line.

#include "db/engineconfig.h"
#include "setup/installlog.h"
#include "setup/installscript.h"
#include "setup/installsteps.h"
#include "setup/scripttext.h"
#include "setup/stepframe.h"

namespace setup {

bool aliasStep(InstallContext& ctx) {
    if (ctx.script.aliases.isEmpty())
        return true;
    StepFrame step(ctx.log, ctx.script.title, QStringLiteral("BDE別名"),
                   QStringLiteral("BDE別名..."));
    auto config = db::EngineConfig::load();
    if (!config)
        return step.fail(QStringLiteral("儲存別名設定失敗"));
    for (const QString& line : ctx.script.aliases) {
        const auto split = splitAtBlank(line);
        if (!split)
            return step.fail(QStringLiteral("名稱有誤! ") + line);
        const QString name = trimScript(split->head);
        if (name.isEmpty())
            return step.fail(QStringLiteral("名稱有誤!"));
        if (split->rest.isEmpty())
            return step.fail(QStringLiteral("路徑有誤!"));
        const auto folder = ctx.places.expand(split->rest);
        if (!folder)
            return step.fail(QStringLiteral("路徑有誤! ") + split->rest);
        (void)config->deleteAlias(name);
        if (!config->addAlias(name, withoutTrailingSeparator(*folder)))
            return step.fail(QStringLiteral("建立別名失敗 [%1]").arg(name));
        step.log().line(QStringLiteral("建立別名[%1]").arg(name));
    }
    if (!config->save())
        return step.fail(QStringLiteral("儲存別名設定失敗"));
    return step.succeed(QStringLiteral("BDE別名-完成"));
}

} // namespace setup
