// registry.cpp: the registry roots over QSettings: an INI file per root, or the Windows
// registry.
// Invariants (numbers as in registry.h):
//   (2) Every look-up walks the stored key parts and value names case-insensitively and
//       continues with the stored spelling; parts that do not exist yet keep the caller's.
//   (3) In an INI file a key without values has no section of its own, so every created key
//       and each of its ancestors holds the marker value "." (empty). The Windows registry
//       keeps empty keys itself; there the marker is written and removed again, which
//       leaves the key created.
//   (4) flush() syncs after every write and turns a QSettings status other than NoError
//       into ErrorCode::Io.
// The installer and uninstaller scripts (setup/) and the print settings (vouchers/) use it.

#include "platform/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMetaType>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

namespace platform {
namespace {

// The value name "." that marks a key existing without values; checkValueName refuses it and
// childKeysOf hides it, so callers never see it as a value.
const QString kMarker = QStringLiteral(".");

QString configHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The engine configuration's path as the architecture fixes it; LM lives beside it.
QString engineConfigPath() {
    const QString fromEnv = qEnvironmentVariable("LEDGORA_ENGINE_CONFIG");
    // An empty environment value counts as unset and falls back to the default engine
    // configuration path under the generic config location.
    return fromEnv.isEmpty() ? configHome() + QStringLiteral("/ledgora/engine.ini") : fromEnv;
}

core::Error invalid(const QString& detail) {
    return core::makeError(core::ErrorCode::Invalid, detail);
}

core::Result<QStringList> splitKey(const QString& key) {
    // SkipEmptyParts drops the parts made by leading, trailing or doubled backslashes, so
    // "\Software\X\" gives ["Software", "X"]; a key of backslashes only gives no parts and is
    // refused as empty.
    const QStringList parts = key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return invalid(QStringLiteral("空的登錄機碼「%1」").arg(key));
    // QSettings uses '/' as its group separator, so a part holding it would silently become extra
    // levels; it is refused, not escaped.
    for (const QString& part : parts)
        if (part.contains(QLatin1Char('/')))
            return invalid(QStringLiteral("登錄機碼不可含「/」: %1").arg(key));
    return parts;
}

core::Status checkValueName(const QString& name) {
    // QSettings treats both '/' and '\' in a key as separators, so a value name holding either
    // would land in a subgroup.
    if (name.isEmpty() || name == kMarker || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return invalid(QStringLiteral("無效的登錄值名稱「%1」").arg(name));
    return {};
}

// The stored spelling of `wanted` among `names`, if there is one (invariant 2).
std::optional<QString> findIgnoringCase(const QStringList& names, const QString& wanted) {
    // Returns the first case-insensitive match in list order; if two stored names differ only in
    // case, the first one listed wins.
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    return std::nullopt;
}

// beginGroup and endGroup bracket the query so the settings object is back at its root group
// afterwards; every join() below builds full paths from the root and relies on that.
QStringList childGroupsOf(QSettings& settings, const QString& group) {
    settings.beginGroup(group);
    const QStringList groups = settings.childGroups();
    settings.endGroup();
    return groups;
}

QStringList childKeysOf(QSettings& settings, const QString& group) {
    settings.beginGroup(group);
    QStringList keys = settings.childKeys();
    settings.endGroup();
    keys.removeAll(kMarker);
    return keys;
}

// An empty group is the root, so join("", "Software") gives "Software", not "/Software".
QString join(const QString& group, const QString& name) {
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

} // namespace

// A key path as stored: the '/'-joined group, every prefix of it, and whether it exists.
struct Registry::Resolved {
    // The path in stored spelling, e.g. "Software/X/frmNoteP" for a key asked as
    // "software\x\frmNoteP".
    QString group;
    // Every ancestor path and the key itself, shortest first: "Software", "Software/X",
    // "Software/X/frmNoteP"; createKey marks each of them.
    QStringList prefixes;
    bool exists = true;
};

std::optional<RegistryRoot> registryRootFromCode(QStringView code) {
    // The comparison is exact, so "cu" or "Cu" gives no root.
    if (code == QLatin1String("CU"))
        return RegistryRoot::CurrentUser;
    if (code == QLatin1String("LM"))
        return RegistryRoot::LocalMachine;
    return std::nullopt;
}

QString registryRootCode(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? QStringLiteral("CU") : QStringLiteral("LM");
}

QString Registry::defaultFile(RegistryRoot root) {
    if (root == RegistryRoot::CurrentUser)
        return configHome() + QStringLiteral("/Ledgora/registry-cu.ini");
    // LM sits in the engine configuration's directory: for an engine file /etc/x/engine.ini this
    // gives /etc/x/registry-lm.ini.
    return QFileInfo(engineConfigPath()).absolutePath() + QStringLiteral("/registry-lm.ini");
}

Registry::Registry(RegistryRoot root) : m_root(root) {
#ifdef Q_OS_WIN
    // m_file stays empty here; location() then reports the native root's name through QSettings.
    m_native = true;
    m_settings = std::make_unique<QSettings>(root == RegistryRoot::CurrentUser
                                                 ? QStringLiteral("HKEY_CURRENT_USER")
                                                 : QStringLiteral("HKEY_LOCAL_MACHINE"),
                                             QSettings::NativeFormat);
#else
    m_file = defaultFile(root);
    m_settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
#endif
}

// This constructor leaves m_native false on every platform, so createKey takes the INI marker path
// even on Windows.
Registry::Registry(RegistryRoot root, const QString& iniFile)
    : m_root(root), m_file(iniFile),
      m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

Registry::~Registry() = default;

QString Registry::location() const {
    return m_native ? m_settings->fileName() : m_file;
}

QString Registry::describe(const QString& key) const {
    // Normalises the key the way splitKey does but without checking it, so it can also label
    // errors about keys splitKey refuses; CurrentUser with "\Software\X\" gives "CU\Software\X".
    return registryRootCode(m_root) + QLatin1Char('\\') +
           key.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

// --- Look-up ---

core::Result<Registry::Resolved> Registry::resolveKey(const QString& key) const {
    const auto parts = splitKey(key);
    if (!parts)
        return parts.error();
    Resolved r;
    for (const QString& part : *parts) {
        QString spelled = part;
        // Once one part is missing no later part can exist, so the walk stops asking QSettings and
        // keeps the caller's spelling; stored "Software/X" asked as "software\x\New" gives group
        // "Software/X/New" with exists false.
        if (r.exists) {
            const auto found = findIgnoringCase(childGroupsOf(*m_settings, r.group), part);
            if (found)
                spelled = *found;
            else
                r.exists = false;
        }
        r.group = join(r.group, spelled);
        r.prefixes << r.group;
    }
    return r;
}

core::Result<Registry::Resolved> Registry::existingKey(const QString& key) const {
    auto r = resolveKey(key);
    // Errors from resolveKey (an empty key, a '/') pass through unchanged; only a valid but absent
    // key becomes NotFound.
    if (r && !r->exists)
        return core::makeError(core::ErrorCode::NotFound,
                               QStringLiteral("找不到登錄機碼 %1").arg(describe(key)));
    return r;
}

// The settings key of an existing value; NotFound when the key or the value is missing.
core::Result<QString> Registry::resolveValue(const QString& key, const QString& name) const {
    // The name is checked before the key, so a bad name reports Invalid even when the key is also
    // missing.
    if (auto checked = checkValueName(name); !checked)
        return checked.error();
    const auto r = existingKey(key);
    if (!r)
        return r.error();
    const auto found = findIgnoringCase(childKeysOf(*m_settings, r->group), name);
    if (!found)
        return core::makeError(core::ErrorCode::NotFound,
                               QStringLiteral("找不到登錄值 %1\\%2").arg(describe(key), name));
    // The full settings key in stored spelling, e.g. "Software/X/Width" for "width".
    return join(r->group, *found);
}

bool Registry::keyExists(const QString& key) const {
    const auto r = resolveKey(key);
    // An invalid key counts as not existing; its error is dropped.
    return r && r->exists;
}

bool Registry::valueExists(const QString& key, const QString& name) const {
    return resolveValue(key, name).ok();
}

QStringList Registry::subKeys(const QString& key) const {
    const auto r = existingKey(key);
    return r ? childGroupsOf(*m_settings, r->group) : QStringList();
}

QStringList Registry::valueNames(const QString& key) const {
    const auto r = existingKey(key);
    return r ? childKeysOf(*m_settings, r->group) : QStringList();
}

// --- Changes ---

core::Status Registry::flush(const QString& what) {
    // sync() writes pending changes to storage and reloads the settings, so later reads see what
    // was stored.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return core::makeError(core::ErrorCode::Io,
                               QStringLiteral("無法寫入登錄 %1 (%2)").arg(what, location()));
    return {};
}

core::Status Registry::createKey(const QString& key) {
    const auto r = resolveKey(key);
    if (!r)
        return r.error();
    if (!m_native) {
        // The directory holding the INI file is made first; if that fails the call returns Io
        // before anything is written.
        if (QFileInfo(m_file).absoluteDir().mkpath(QStringLiteral(".")) == false)
            return core::makeError(core::ErrorCode::Io,
                                   QStringLiteral("無法建立資料夾 %1").arg(m_file));
        // Every ancestor gets its own marker, not only the new key, so deleting a sibling later
        // still leaves each ancestor a section of its own; markers already present are not written
        // again.
        for (const QString& prefix : r->prefixes)
            if (!m_settings->contains(join(prefix, kMarker)))
                m_settings->setValue(join(prefix, kMarker), QString());
        return flush(describe(key));
    }
    // In the native registry an existing key needs nothing more.
    if (r->exists)
        return {};
    // Writing the marker makes the registry create the key and its ancestors; removing it
    // afterwards deletes only the value, and the empty key stays.
    m_settings->setValue(join(r->group, kMarker), QString());
    if (auto written = flush(describe(key)); !written)
        return written;
    m_settings->remove(join(r->group, kMarker));
    return flush(describe(key));
}

core::Status Registry::deleteKey(const QString& key) {
    const auto r = existingKey(key);
    if (!r)
        return r.error();
    // Removing the group deletes its values, its subkeys and its marker; ancestors keep their own
    // markers and so remain keys.
    m_settings->remove(r->group);
    return flush(describe(key));
}

core::Result<QString> Registry::settingsKeyForWrite(const QString& key, const QString& name) {
    if (auto checked = checkValueName(name); !checked)
        return checked.error();
    // The key and its ancestors are created first; createKey syncs on its own, so one write costs
    // two syncs.
    if (auto created = createKey(key); !created)
        return created.error();
    // An existing value is replaced under its stored spelling, so writing "width" overwrites
    // "Width" instead of adding a second value.
    const auto existing = resolveValue(key, name);
    if (existing)
        return *existing;
    // Resolved again because the key now exists and its parts have stored spellings; a new value
    // name keeps the caller's spelling.
    const auto r = resolveKey(key);
    if (!r)
        return r.error();
    return join(r->group, name);
}

core::Status Registry::writeVariant(const QString& key, const QString& name,
                                    const QVariant& value) {
    const auto target = settingsKeyForWrite(key, name);
    if (!target)
        return target.error();
    m_settings->setValue(*target, value);
    return flush(describeValue(key, name));
}

core::Status Registry::writeString(const QString& key, const QString& name, const QString& value) {
    return writeVariant(key, name, value);
}

core::Status Registry::writeInteger(const QString& key, const QString& name, int value) {
    return writeVariant(key, name, value);
}

// Floats are kept as their shortest text, so "6.35" reads back as exactly 6.35.
core::Status Registry::writeFloat(const QString& key, const QString& name, double value) {
    // FloatingPointShortest gives the fewest digits that read back as the same double, e.g. 0.1
    // becomes "0.1"; readFloat parses this text back.
    return writeVariant(key, name, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

core::Status Registry::writeBinary(const QString& key, const QString& name,
                                   const QByteArray& value) {
    // The value stays a QByteArray, so isBinary can tell it apart from text when it is read.
    return writeVariant(key, name, value);
}

// --- Reads ---

namespace {

core::Error wrongKind(const QString& what, const QString& kind) {
    return invalid(QStringLiteral("登錄值 %1 不是%2").arg(what, kind));
}

bool isBinary(const QVariant& v) {
    // Only a QByteArray counts as binary; integers and strings both read as text.
    return v.typeId() == QMetaType::QByteArray;
}

// The stored text read as a number by `parse` (QString::toInt, toDouble), or Invalid.
template <typename T, typename Parse>
core::Result<T> parseNumber(const core::Result<QString>& text, Parse parse, const QString& what,
                            const QString& kind) {
    if (!text)
        return text.error();
    bool ok = false;
    // The text is trimmed first, so " 42 " reads as 42, while "4.2" fails toInt and becomes
    // Invalid.
    const T value = parse(text->trimmed(), &ok);
    if (!ok)
        return wrongKind(what, kind);
    return value;
}

} // namespace

QString Registry::describeValue(const QString& key, const QString& name) const {
    return describe(key) + QLatin1Char('\\') + name;
}

core::Result<QString> Registry::readText(const QString& key, const QString& name,
                                         const QString& kind) const {
    const auto target = resolveValue(key, name);
    if (!target)
        return target.error();
    const QVariant v = m_settings->value(*target);
    // Binary values are refused for string, integer and float reads; anything else goes through
    // toString, so an integer written by writeInteger reads back through readString as its digits.
    if (isBinary(v))
        return wrongKind(describeValue(key, name), kind);
    return v.toString();
}

core::Result<QString> Registry::readString(const QString& key, const QString& name) const {
    return readText(key, name, QStringLiteral("字串"));
}

core::Result<int> Registry::readInteger(const QString& key, const QString& name) const {
    const QString kind = QStringLiteral("整數");
    return parseNumber<int>(
        readText(key, name, kind), [](const QString& t, bool* ok) { return t.toInt(ok); },
        describeValue(key, name), kind);
}

core::Result<double> Registry::readFloat(const QString& key, const QString& name) const {
    const QString kind = QStringLiteral("數值");
    return parseNumber<double>(
        readText(key, name, kind), [](const QString& t, bool* ok) { return t.toDouble(ok); },
        describeValue(key, name), kind);
}

core::Result<QByteArray> Registry::readBinary(const QString& key, const QString& name) const {
    const auto target = resolveValue(key, name);
    if (!target)
        return target.error();
    const QVariant v = m_settings->value(*target);
    if (!isBinary(v))
        return wrongKind(describeValue(key, name), QStringLiteral("二進位值"));
    return v.toByteArray();
}

} // namespace platform
