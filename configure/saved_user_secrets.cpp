/*
 * Keeps the passwords and QR-code tokens of saved users behind one ISecretVault, by default the
 * keyring store. get, set and forget first turn kind and account into an item name, then ask the
 * vault. They share m_bAvailable: it starts true and the first failed answer clears it. A cleared
 * flag stops get and set before they reach the vault, so it stays false for the object's life.
 */
#include "configure/saved_user_secrets.h"

#include "common/utils/app_path.h"
#include "common/utils/encrypted_file.h"
#include "platform/secret_store.h"

namespace norva::pylon::cfg {

namespace {

constexpr char kService[] = "NorvaPylon";

class CKeyringVault : public ISecretVault
{
public:
    CKeyringVault() : m_store(QString::fromLatin1(kService), uicore::appPath(0)) { m_store.setFileFallback(false); }

    Status load(const QString& item, QByteArray& secret) override
    {
        switch (m_store.load(item, secret)) {
            case platform::SecretStatus::Ok:
                return Status::Ok;
            case platform::SecretStatus::NotFound:
                return Status::NotFound;
            // Any other status makes CSavedUserSecrets stop asking the keyring, while NotFound
            // leaves it available.
            default:
                return Status::Unavailable;
        }
    }
    bool save(const QString& item, const QByteArray& secret) override { return m_store.save(item, secret); }
    bool remove(const QString& item) override { return m_store.remove(item); }

private:
    platform::CSecretStore m_store;
};

}  // namespace

ISecretVault::~ISecretVault() = default;

std::shared_ptr<ISecretVault> makeKeyringVault()
{
    return std::make_shared<CKeyringVault>();
}

// m_vault is never null from here on, which vault() relies on.
CSavedUserSecrets::CSavedUserSecrets(std::shared_ptr<ISecretVault> vault)
    : m_vault(vault ? std::move(vault) : makeKeyringVault())
{
}

QString CSavedUserSecrets::itemName(Kind kind, const QString& account)
{
    // The prefix is part of the digested text, so one account gets a different item name for each
    // kind. Changing a prefix would leave items already saved out of reach.
    const QByteArray message =
        QByteArray(kind == Kind::Password ? "saved_user_psw:" : "saved_user_qrtoken:") + account.toUtf8();
    QByteArray digest;
    if (!utils::perUserKeyedDigest(message, digest)) {
        return QString();
    }
    return QStringLiteral("saved_user_") + QString::fromLatin1(digest.toHex());
}

QString CSavedUserSecrets::get(Kind kind, const QString& account)
{
    const QString item = itemName(kind, account);
    QByteArray secret;
    if (item.isEmpty() || !m_bAvailable) {
        return QString();
    }
    const ISecretVault::Status status = m_vault->load(item, secret);
    if (status == ISecretVault::Status::Unavailable) {
        m_bAvailable = false;
    }
    return status == ISecretVault::Status::Ok ? QString::fromUtf8(secret) : QString();
}

bool CSavedUserSecrets::set(Kind kind, const QString& account, const QString& value)
{
    const QString item = itemName(kind, account);
    if (item.isEmpty()) {
        return value.isEmpty();  // nothing can have been kept under a name that can't be made
    }
    if (!m_bAvailable) {
        return false;
    }
    const bool done = value.isEmpty() ? m_vault->remove(item) : m_vault->save(item, value.toUtf8());
    m_bAvailable = done;
    return done;
}

bool CSavedUserSecrets::forget(const QString& account)
{
    // Both calls are made before the results are joined; once the first has failed, the second no
    // longer reaches the vault.
    const bool password = set(Kind::Password, account, QString());
    const bool token = set(Kind::QrToken, account, QString());
    return password && token;
}

}  // namespace norva::pylon::cfg
