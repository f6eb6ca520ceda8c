#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace norva::pylon::cfg {

// Where saved passwords and QR-code refresh tokens are kept: the desktop keyring alone. Without
// one nothing is kept; they never go to a file.
class ISecretVault
{
public:
    enum class Status
    {
        Ok,
        NotFound,
        Unavailable,  // no keyring answered: the item may exist, it can't be read now
    };
    virtual ~ISecretVault();
    virtual Status load(const QString& item, QByteArray& secret) = 0;
    // False when it was not kept.
    virtual bool save(const QString& item, const QByteArray& secret) = 0;
    // True when the item is gone (also when there was none).
    virtual bool remove(const QString& item) = 0;
};

// The desktop keyring (Secret Service) of the user, with no file form. Any thread.
std::shared_ptr<ISecretVault> makeKeyringVault();

// The saved users' secrets, one keyring item per account and kind. Item names are an HMAC of the
// account under the per-user pass phrase of the encrypted files, so the keyring's item list tells
// nobody which phone numbers or e-mail addresses saved a password. GUI thread.
class CSavedUserSecrets
{
public:
    enum class Kind
    {
        Password,
        QrToken,
    };

    // Null: the desktop keyring.
    explicit CSavedUserSecrets(std::shared_ptr<ISecretVault> vault = {});

    // Empty when there is no secret, or none can be read (then isAvailable() turns false).
    QString get(Kind kind, const QString& account);
    // An empty value removes the item. False when it could not be kept (no keyring).
    bool set(Kind kind, const QString& account, const QString& value);
    // Removes both items of the account. False when the keyring did not answer.
    bool forget(const QString& account);

    // False once the keyring failed to answer in this process.
    bool isAvailable() const { return m_bAvailable; }
    // The keyring item of that account and kind; empty without a per-user pass phrase.
    static QString itemName(Kind kind, const QString& account);

    ISecretVault& vault() { return *m_vault; }

private:
    std::shared_ptr<ISecretVault> m_vault;
    bool m_bAvailable = true;
};

}  // namespace norva::pylon::cfg
