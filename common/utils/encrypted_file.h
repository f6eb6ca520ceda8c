#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "common/utils/aes_cipher.h"

namespace norva::pylon::utils {

// Tells whether a decrypted text is what the file should hold (valid JSON, valid XML, ...).
using PlainTextCheck = std::function<bool(const std::string&)>;

// The setting that holds the pass phrase of files written by earlier versions. Its default is the
// empty phrase those versions used; it is only ever used to read such files, never to write.
inline constexpr char kLegacyPassPhraseSetting[] = "legacy_file_pass_phrase";
// The name under which the per-user pass phrase is sealed.
inline constexpr char kFilePassPhraseSecret[] = "file_pass_phrase";
// Bytes of a newly made per-user pass phrase.
inline constexpr int kFilePassPhraseLength = 32;

// Reads and writes whole files as bare AES-256-CFB128 ciphertext. Writes are atomic (a temporary
// file renamed over the target) and always use the current pass phrase. Calls are serialised on
// one lock. Any thread.
class CEncryptedFileStore
{
public:
    CEncryptedFileStore();

    // The phrase for reading and writing; without one, writes fail.
    bool setPassPhrase(const QByteArray& phrase);
    // The phrase of older files; read only, and only when a check rejects the current plaintext.
    bool setLegacyPassPhrase(const QByteArray& phrase);

    // True with the plaintext in out. With a check that rejects the plaintext, the file is
    // decrypted again with the legacy phrase; when that passes, the file is rewritten under the
    // current phrase and that plaintext is given.
    bool read(const std::string& utf8Path, std::string& out, const PlainTextCheck& check = {});
    // True when the whole file was written.
    bool write(const std::string& utf8Path, const std::string& plain);
    // HMAC-SHA256 of the message under the current pass phrase: names that are stable per user
    // and tell nothing of the message without the phrase. False without a phrase.
    bool keyedDigest(const QByteArray& message, QByteArray& digest);
    bool hasPassPhrase();

private:
    bool writeLocked(const QString& path, const std::string& plain);

    std::mutex m_mutex;
    AESCipher m_cipher;
    AESCipher m_legacy;
    QByteArray m_phrase;
    bool m_bHasPhrase = false;
    bool m_bHasLegacy = false;
};

// Where and how the process-wide store finds its pass phrase; set before the first file call.
struct FileCipherSettings
{
    QString secretFolder;                        // empty: the per-user application-data folder
    QByteArray legacyPassPhrase = QByteArray();  // value of kLegacyPassPhraseSetting
    // Files sealed with the phrase: while one of them exists, a phrase that can't be read is
    // never replaced by a new one.
    QStringList sealedFiles;
    bool useKeyring = true;
    int keyringTimeoutMs = 5000;
};

// GUI thread, at start-up, before the first readEncryptedFile or writeEncryptedFile.
void configureFileCipher(const FileCipherSettings& settings);

// Unseals the per-user pass phrase, or makes and seals a new one when there is none, or when it
// can't be read and no sealed file exists. False when no phrase could be sealed, or when the
// keyring is away (or the phrase unreadable) while a sealed file exists. Any thread.
bool loadOrCreatePassPhrase(const FileCipherSettings& settings, QByteArray& phrase);

// The process-wide store, created on first use with the configured settings. Any thread.
CEncryptedFileStore& fileCipherStore();

// Any thread.
bool readEncryptedFile(const std::string& utf8Path, std::string& out, const PlainTextCheck& check = {});
// Any thread.
bool writeEncryptedFile(const std::string& utf8Path, const std::string& plain);
// False when the process-wide store has no pass phrase (the keyring was away while sealed files
// exist): encrypted files can then be neither read nor written. Any thread.
bool fileCipherReady();
// Tells the user once per process (the registered notifier) that sealed files stay untouched in
// this run because their pass phrase can't be read; the caller logs which. Any thread.
void noteSealedFilesLocked();
// Called once, on the thread of the first noteSealedFilesLocked; the UI registers what tells the
// user. Any thread.
void setSealedFilesNotifier(std::function<void()> notifier);
// Where a damaged copy of the file is kept: path + ".bad", else the first free ".bad.N" (N from
// 2), so that no earlier copy is overwritten. Any thread.
QString damagedCopyPath(const QString& path);
// keyedDigest of the process-wide store. Any thread.
bool perUserKeyedDigest(const QByteArray& message, QByteArray& digest);

}  // namespace norva::pylon::utils
