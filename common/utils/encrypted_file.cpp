#include "common/utils/encrypted_file.h"

#include <openssl/rand.h>

#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QStandardPaths>
#include <vector>

#include "common/log/norva_log.h"
#include "platform/durable_file.h"
#include "platform/secret_store.h"

namespace norva::pylon::utils {
namespace {

QString fromUtf8Path(const std::string& utf8Path)
{
    QString path = QString::fromUtf8(utf8Path.data(), static_cast<int>(utf8Path.size()));
    if (path.startsWith(QChar(0xFEFF))) {
        path.remove(0, 1);
    }
    return path;
}

const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

bool decryptWith(AESCipher& cipher, const QByteArray& data, std::string& plain)
{
    std::size_t inLen = static_cast<std::size_t>(data.size());
    std::size_t outLen = inLen;
    std::vector<unsigned char> buffer(inLen);
    if (cipher.decrypt(bytes(data), &inLen, buffer.data(), &outLen) != CIPHER_OK) {
        return false;
    }
    plain.assign(reinterpret_cast<const char*>(buffer.data()), outLen);
    return true;
}

std::mutex g_settingsMutex;
FileCipherSettings g_settings;
std::function<void()> g_lockedNotifier;
bool g_lockedNoted = false;

}  // namespace

CEncryptedFileStore::CEncryptedFileStore() = default;

bool CEncryptedFileStore::setPassPhrase(const QByteArray& phrase)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bHasPhrase = m_cipher.setPassPhrase(bytes(phrase), static_cast<std::size_t>(phrase.size()));
    m_phrase = m_bHasPhrase ? phrase : QByteArray();
    return m_bHasPhrase;
}

bool CEncryptedFileStore::setLegacyPassPhrase(const QByteArray& phrase)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bHasLegacy = m_legacy.setPassPhrase(bytes(phrase), static_cast<std::size_t>(phrase.size()));
    return m_bHasLegacy;
}

bool CEncryptedFileStore::read(const std::string& utf8Path, std::string& out, const PlainTextCheck& check)
{
    const QString path = fromUtf8Path(utf8Path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        NLOG_ERR << "can't open encrypted file " << path << ": " << file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        NLOG_ERR << "can't read encrypted file " << path << ": " << file.errorString();
        return false;
    }
    file.close();

    std::lock_guard<std::mutex> lock(m_mutex);
    std::string plain;
    const bool current = m_bHasPhrase && decryptWith(m_cipher, data, plain);
    if (current && (!check || check(plain))) {
        out.swap(plain);
        return true;
    }
    if (!check || !m_bHasLegacy || !decryptWith(m_legacy, data, plain) || !check(plain)) {
        NLOG_ERR << "encrypted file " << path << " can't be decrypted";
        return false;
    }
    NLOG_NOTICE << "encrypted file " << path << " is in the old form; storing it again";
    if (!writeLocked(path, plain)) {
        NLOG_WARN << "encrypted file " << path << " stays in the old form";
    }
    out.swap(plain);
    return true;
}

bool CEncryptedFileStore::write(const std::string& utf8Path, const std::string& plain)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return writeLocked(fromUtf8Path(utf8Path), plain);
}

bool CEncryptedFileStore::hasPassPhrase()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bHasPhrase;
}

bool CEncryptedFileStore::keyedDigest(const QByteArray& message, QByteArray& digest)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bHasPhrase) {
        return false;
    }
    digest = QMessageAuthenticationCode::hash(message, m_phrase, QCryptographicHash::Sha256);
    return true;
}

bool CEncryptedFileStore::writeLocked(const QString& path, const std::string& plain)
{
    if (!m_bHasPhrase) {
        NLOG_ERR << "no pass phrase to write " << path;
        return false;
    }
    std::size_t inLen = plain.size();
    std::size_t outLen = (inLen + 15) / 16 * 16;
    std::vector<unsigned char> buffer(outLen, 0);
    if (m_cipher.encrypt(reinterpret_cast<const unsigned char*>(plain.data()), &inLen, buffer.data(),
                         &outLen) != CIPHER_OK) {
        NLOG_ERR << "can't encrypt " << path;
        return false;
    }
    return platform::saveFileDurably(
        path, QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<int>(outLen)));
}

void configureFileCipher(const FileCipherSettings& settings)
{
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    g_settings = settings;
}

bool loadOrCreatePassPhrase(const FileCipherSettings& settings, QByteArray& phrase)
{
    QString folder = settings.secretFolder;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    platform::CSecretStore store(QStringLiteral("norva_pylon"), folder, settings.keyringTimeoutMs);
    store.setKeyringEnabled(settings.useKeyring);

    QString error;
    QByteArray sealed;
    const platform::SecretStatus status =
        store.load(QString::fromLatin1(kFilePassPhraseSecret), sealed, &error);
    if (status == platform::SecretStatus::Ok) {
        phrase = sealed;
        return true;
    }
    if (status == platform::SecretStatus::Unknown || status == platform::SecretStatus::Failed) {
        // A keyring that is away or a phrase that can't be read is not a missing phrase: a new one
        // would orphan every file sealed under the old one.
        for (const QString& file : settings.sealedFiles) {
            if (QFileInfo(file).size() > 0) {
                NLOG_ERR << "file pass phrase can't be read (" << (error.isEmpty() ? QStringLiteral("no keyring") : error)
                         << ") while " << file << " is sealed with it; encrypted files are neither read nor "
                            "written in this run";
                return false;
            }
        }
        NLOG_WARN << "file pass phrase can't be read (" << error << ") and no file is sealed with it; making a new one";
    }
    QByteArray fresh(kFilePassPhraseLength, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), fresh.size()) != 1) {
        NLOG_ERR << "no random bytes for the file pass phrase";
        return false;
    }
    error.clear();
    if (!store.save(QString::fromLatin1(kFilePassPhraseSecret), fresh, &error)) {
        NLOG_ERR << "file pass phrase can't be sealed: " << error;
        return false;
    }
    phrase = fresh;
    return true;
}

CEncryptedFileStore& fileCipherStore()
{
    static CEncryptedFileStore* store = [] {
        FileCipherSettings settings;
        {
            std::lock_guard<std::mutex> lock(g_settingsMutex);
            settings = g_settings;
        }
        auto* created = new CEncryptedFileStore();  // lives until the process ends
        created->setLegacyPassPhrase(settings.legacyPassPhrase);
        QByteArray phrase;
        if (loadOrCreatePassPhrase(settings, phrase)) {
            created->setPassPhrase(phrase);
        }
        return created;
    }();
    return *store;
}

bool readEncryptedFile(const std::string& utf8Path, std::string& out, const PlainTextCheck& check)
{
    return fileCipherStore().read(utf8Path, out, check);
}

bool writeEncryptedFile(const std::string& utf8Path, const std::string& plain)
{
    return fileCipherStore().write(utf8Path, plain);
}

bool fileCipherReady()
{
    return fileCipherStore().hasPassPhrase();
}

void setSealedFilesNotifier(std::function<void()> notifier)
{
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    g_lockedNotifier = std::move(notifier);
}

void noteSealedFilesLocked()
{
    std::function<void()> notifier;
    {
        std::lock_guard<std::mutex> lock(g_settingsMutex);
        if (g_lockedNoted) {
            return;
        }
        g_lockedNoted = true;
        notifier = g_lockedNotifier;
    }
    if (notifier) {
        notifier();
    }
}

QString damagedCopyPath(const QString& path)
{
    QString aside = path + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        aside = path + QStringLiteral(".bad.") + QString::number(n);
    }
    return aside;
}

bool perUserKeyedDigest(const QByteArray& message, QByteArray& digest)
{
    return fileCipherStore().keyedDigest(message, digest);
}

}  // namespace norva::pylon::utils
