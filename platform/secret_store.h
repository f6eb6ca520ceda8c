#pragma once

#include <QByteArray>
#include <QString>

namespace norva::platform {

enum class SecretStatus
{
    Ok,        // the secret was found
    NotFound,  // neither the keyring nor the file holds it
    Failed,    // it is there but can't be read
    Unknown,   // no keyring answered and the file form (if used) does not hold it
};

// Seals small per-user secrets. The desktop keyring (Secret Service, through QtKeychain) is used
// when it answers within the time limit; otherwise, unless the file form is turned off, the secret
// lies in a user-only file (mode 0600) in a user-only folder (mode 0700) "secrets/" below the
// caller's folder. A keyring that timed out once is not asked again in this process. The keyring
// is asked only when a QCoreApplication exists (its jobs need an event loop, which the calls run
// themselves). Any thread.
class CSecretStore
{
public:
    CSecretStore(const QString& service, const QString& fallbackFolder, int keyringTimeoutMs = 5000);

    SecretStatus load(const QString& name, QByteArray& secret, QString* error = nullptr) const;
    bool save(const QString& name, const QByteArray& secret, QString* error = nullptr) const;
    // True when no form of it is left (also when there was none).
    bool remove(const QString& name, QString* error = nullptr) const;

    // Where the file form of a secret lies.
    QString fallbackPath(const QString& name) const;

    // Off: only the file is used (for tests and for sessions without a desktop).
    void setKeyringEnabled(bool enabled) { m_bKeyring = enabled; }
    // Off: only the keyring is used; without one nothing is kept (saves fail, loads say Unknown).
    void setFileFallback(bool enabled) { m_bFile = enabled; }

private:
    SecretStatus loadFile(const QString& name, QByteArray& secret, QString* error) const;
    bool saveFile(const QString& name, const QByteArray& secret, QString* error) const;

    QString m_strService;
    QString m_strFolder;
    int m_iTimeoutMs;
    bool m_bKeyring = true;
    bool m_bFile = true;
};

}  // namespace norva::platform
