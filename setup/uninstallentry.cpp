// uninstallentry.cpp: step 7, the uninstall entry. The U line holds three quoted fields:
// the product code, the display name and the uninstaller command. The entry is a key of the
// local-machine root named after the product code.

#include "platform/registry.h"
#include "setup/installlog.h"
#include "setup/installscript.h"
#include "setup/installsteps.h"
#include "setup/scripttext.h"
#include "setup/stepframe.h"

namespace setup {

// Builds the entry's key by appending the product code unchanged to the Uninstall key path. The
// Uninstaller looks up and deletes its entry through this same function, so both sides must pass
// identical code text.
QString uninstallKey(const QString& productCode) {
    return QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") +
           productCode;
}

// Parses the U line from left to right: each takeField consumes one field from `rest`. Every parse
// error fails the step before the registry is touched.
bool uninstallEntryStep(InstallContext& ctx) {
    StepFrame step(ctx.log, ctx.script.title, QStringLiteral("完成安裝"),
                   QStringLiteral("完成安裝..."));
    const QString broken = QStringLiteral("反安裝資訊-有誤!");
    QString rest = ctx.script.uninstall;
    if (rest.isEmpty())
        return step.fail(broken);
    const Field code = takeField(rest);
    if (!code.quoted)
        return step.fail(QStringLiteral("軟體代碼有誤!"));
    if (rest.isEmpty())
        return step.fail(broken);
    const Field name = takeField(rest);
    if (!name.quoted)
        return step.fail(QStringLiteral("軟體名稱有誤!"));
    // The command needs its two quotes plus at least one character. A `rest` of `""` (size 2)
    // would leave nothing after the quotes are stripped.
    if (rest.size() <= 2)
        return step.fail(broken);
    const bool quoted = rest.startsWith(QLatin1Char('"')) && rest.endsWith(QLatin1Char('"'));
    // The inner text is cut and expanded before the quote test, but it is only used when both
    // quotes are present. A placeholder that cannot be expanded yields no value and fails the
    // step.
    const auto command = ctx.places.expand(trimScript(QStringView(rest).mid(1, rest.size() - 2)));
    if (!quoted || !command || command->isEmpty())
        return step.fail(QStringLiteral("移除程式有誤!"));

    const QString key = uninstallKey(trimScript(code.value));
    platform::Registry registry(platform::RegistryRoot::LocalMachine);
    // The key is created before any value is written, so a failure here leaves nothing written.
    if (!registry.createKey(key))
        return step.fail(QStringLiteral("建立項目失敗"));
    // InstallPath is the value the Uninstaller constructor reads back as its installation folder.
    const struct {
        const char* name;
        QString value;
    } values[] = {
        {"DisplayName", trimScript(name.value)},
        {"InstallDate", ctx.today.toString(QStringLiteral("yyyyMMdd"))},
        {"UninstallString", *command},
        {"InstallPath", ctx.places.installDir()},
    };
    // The values are written in table order, so a failure partway leaves the earlier ones in the
    // key.
    for (const auto& value : values) {
        if (!registry.writeString(key, QString::fromLatin1(value.name), value.value))
            return step.fail(QStringLiteral("建立項目失敗"));
    }
    return step.succeed(QStringLiteral("完成安裝-OK"));
}

} // namespace setup
