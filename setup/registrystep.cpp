// registrystep.cpp: step 5, registry entries. An R line holds a type (P key, S string,
// I integer, 2 binary), a root ("LM" or "CU"), a name and for the value types the value.
// For P the name is the key; otherwise the key is the name up to its last backslash and
// the value's name is the part after it.

#include <QRegularExpression>

#include "platform/registry.h"
#include "setup/installlog.h"
#include "setup/installscript.h"
#include "setup/installsteps.h"
#include "setup/scripttext.h"
#include "setup/stepframe.h"

namespace setup {
namespace {

// "065066" -> "AB": three decimal digits a byte.
std::optional<QByteArray> binaryValue(const QString& digits) {
    if (digits.size() % 3 != 0)
        return std::nullopt;
    static const QRegularExpression group(QStringLiteral("^[0-9]{3}$"));
    QByteArray bytes;
    for (qsizetype i = 0; i < digits.size(); i += 3) {
        const QString part = digits.mid(i, 3);
        if (!group.match(part).hasMatch() || part.toInt() > 255)
            return std::nullopt;
        bytes.append(static_cast<char>(part.toInt()));
    }
    return bytes;
}

} // namespace

bool registryStep(InstallContext& ctx) {
    StepFrame step(ctx.log, ctx.script.title, QStringLiteral("註冊資訊"),
                   QStringLiteral("註冊資訊..."));
    for (const QString& line : ctx.script.registry) {
        const auto split = splitAtBlank(line);
        const QString type = split ? split->head : line;
        QString rest = split ? split->rest : QString();
        if (type.size() != 1 || !QStringLiteral("PSI2").contains(type))
            return step.fail(QStringLiteral("註冊資訊-不支援的型態!"));
        const Field rootField = takeField(rest);
        const auto root = platform::registryRootFromCode(rootField.value);
        if (!rootField.found || !root)
            return step.fail(QStringLiteral("註冊資訊-不支援的根路徑!"));
        const Field nameField = takeField(rest);
        if (!nameField.found || nameField.value.isEmpty())
            return step.fail(QStringLiteral("註冊資訊-無效名稱"));
        const QString& name = nameField.value;
        const QString value = rest;

        const bool keyOnly = type == QLatin1String("P");
        const qsizetype cut = name.lastIndexOf(QLatin1Char('\\'));
        const QString key = keyOnly ? name : name.left(cut + 1);
        const QString valueName = keyOnly ? QString() : name.mid(cut + 1);
        const QString where = rootField.value + QLatin1Char(' ') + key;

        platform::Registry registry(*root);
        if (!registry.createKey(key))
            return step.fail(QStringLiteral("註冊資訊-建立路徑失敗 ") + where);
        const QString written = where + valueName;
        const QString failed = written + QLatin1Char(' ') + value;
        switch (type.at(0).unicode()) {
        case u'P':
            step.log().line(QStringLiteral("建立路徑 ") + where);
            break;
        case u'S':
            if (!registry.writeString(key, valueName, value))
                return step.fail(QStringLiteral("建立字串失敗 ") + failed);
            step.log().line(QStringLiteral("建立字串 ") + written);
            break;
        case u'I': {
            bool number = false;
            const int integer = value.toInt(&number);
            if (!number || !registry.writeInteger(key, valueName, integer))
                return step.fail(QStringLiteral("建立整數失敗 ") + failed);
            step.log().line(QStringLiteral("建立整數 ") + written);
            break;
        }
        default: {
            const auto bytes = binaryValue(value);
            if (!bytes)
                return step.fail(QStringLiteral("註冊資訊-二進制值有誤! ") + value);
            if (!registry.writeBinary(key, valueName, *bytes))
                return step.fail(QStringLiteral("建立二進制值失敗 ") + failed);
            break;
        }
        }
    }
    return step.succeed(QStringLiteral("註冊資訊-完成."));
}

} // namespace setup
