#pragma once
// registry.h: the registry layer. Two roots, "CU" (the current user) and "LM" (the local
// machine), hold keys written with backslashes as the system writes them
// ("\Software\Ledgora\Ledgora\", "Software\X\frmNoteP"); keys hold named string,
// integer, float and binary values.
//
// Where the roots live:
//   - Linux and other non-Windows systems: one INI file per root. CU is
//     <GenericConfigLocation>/Ledgora/registry-cu.ini; LM is registry-lm.ini beside the engine
//     configuration ($LEDGORA_ENGINE_CONFIG, else <GenericConfigLocation>/ledgora/engine.ini),
//     unless the caller names the installation's file.
//   - Windows: the real registry (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE) unless a file is named.
//
// Invariants:
//   (1) Key paths are split at backslashes; empty parts (leading, trailing or doubled
//       backslashes) are ignored, so "\Software\X\" and "Software\X" are one key.
//   (2) Key and value names compare without regard to letter case, as in the system's
//       registry; an existing key or value keeps the spelling it was created with.
//   (3) A key exists once created, with or without values; creating or writing into a key
//       creates every missing ancestor, and deleting a key leaves its ancestors.
//   (4) Every write reaches the file (or the registry) before the call returns; a write that
//       cannot be stored returns ErrorCode::Io and is not reported as success.
//   (5) A '/' inside a key part or a value name, an empty key and an empty value name are
//       refused with ErrorCode::Invalid (the INI form cannot hold them); so is the value
//       name "." (it marks a key that exists without values).
// Reads see the file as it was when the object was made or last wrote.

#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/result.h"

class QSettings;
class QVariant;

namespace platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

// "CU" and "LM", exactly in upper case as installer scripts write them; anything else: none.
std::optional<RegistryRoot> registryRootFromCode(QStringView code);
QString registryRootCode(RegistryRoot root);

class Registry {
public:
    // The root in its default place (see above).
    explicit Registry(RegistryRoot root);
    // The root kept in the given INI file, on every platform (the installation's LM file,
    // tests).
    Registry(RegistryRoot root, const QString& iniFile);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The INI file a root uses by default on non-Windows systems.
    static QString defaultFile(RegistryRoot root);

    RegistryRoot root() const { return m_root; }
    // The INI file, or the native root's name on Windows.
    QString location() const;

    // Opens the key, creating it and its missing ancestors (invariant 3).
    core::Status createKey(const QString& key);
    bool keyExists(const QString& key) const;
    // Deletes the key with all its values and subkeys; NotFound when it does not exist.
    core::Status deleteKey(const QString& key);
    bool valueExists(const QString& key, const QString& name) const;
    // Names of the subkeys and of the values of a key (no fixed order); empty when missing.
    QStringList subKeys(const QString& key) const;
    QStringList valueNames(const QString& key) const;

    // Writes create the key when missing and replace a value of the same name.
    core::Status writeString(const QString& key, const QString& name, const QString& value);
    core::Status writeInteger(const QString& key, const QString& name, int value);
    core::Status writeFloat(const QString& key, const QString& name, double value);
    core::Status writeBinary(const QString& key, const QString& name, const QByteArray& value);

    // Reads: NotFound for a missing key or value; Invalid when the stored value is not of
    // the kind asked for (an integer or float read from text that is not a number, a
    // binary value read as text or the other way round).
    core::Result<QString> readString(const QString& key, const QString& name) const;
    core::Result<int> readInteger(const QString& key, const QString& name) const;
    core::Result<double> readFloat(const QString& key, const QString& name) const;
    core::Result<QByteArray> readBinary(const QString& key, const QString& name) const;

private:
    struct Resolved;
    core::Result<Resolved> resolveKey(const QString& key) const;
    // resolveKey(), NotFound when the key does not exist.
    core::Result<Resolved> existingKey(const QString& key) const;
    core::Result<QString> resolveValue(const QString& key, const QString& name) const;
    core::Result<QString> settingsKeyForWrite(const QString& key, const QString& name);
    core::Status writeVariant(const QString& key, const QString& name, const QVariant& value);
    core::Status flush(const QString& what);
    core::Result<QString> readText(const QString& key, const QString& name,
                                   const QString& kind) const;
    QString describe(const QString& key) const;
    QString describeValue(const QString& key, const QString& name) const;

    RegistryRoot m_root;
    bool m_native = false;
    QString m_file;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace platform
