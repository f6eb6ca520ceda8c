/*
 * Keeps small named secrets in the desktop keyring through QtKeychain, with one file per secret as
 * the second form. Loading, saving and removing each check that the keyring is usable, then build
 * a job and hand it to runJob, which turns the asynchronous job into a blocking call with a time
 * limit. The file form, if enabled, takes over when the keyring is skipped or gives no usable
 * result. One timeout sets a flag shared by the whole process, and later calls then go past the
 * keyring.
 */
#include "platform/secret_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <qt5keychain/keychain.h>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>

namespace norva::platform {
namespace {

// Nothing here clears it, so one unanswered job spares every later call, from any store object,
// the same wait.
std::atomic<bool> g_keyringTimedOut{false};

enum class KeyringResult
{
    Ok,
    NotFound,
    Unavailable,
    TimedOut,
};

void setError(QString* error, const QString& text)
{
    if (error != nullptr) {
        *error = text;
    }
}

// Runs one keyring job to its end or to the time limit; onSuccess reads its result before the job
// is deleted. A job that did not finish in time is left to delete itself when it ends.
KeyringResult runJob(QKeychain::Job* job, int timeoutMs, QString* error,
                     const std::function<void(QKeychain::Job*)>& onSuccess = {})
{
    // The job must outlive its finished signal, because its error and text are read after the loop
    // has returned.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&]() {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job may finish inside start(), when quit() has no running loop to stop; entering exec()
    // then would sit out the whole time limit.
    if (!finished) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!finished) {
        // The job may still answer later; let it delete itself then (our connection ends with the
        // loop).
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
        g_keyringTimedOut = true;
        setError(error, QStringLiteral("keyring did not answer in time"));
        return KeyringResult::TimedOut;
    }
    // Both are copied out before the job they come from is deleted.
    const QKeychain::Error code = job->error();
    const QString text = job->errorString();
    // Writing and deleting pass no onSuccess, and calling an empty std::function throws.
    if (code == QKeychain::NoError && onSuccess) {
        onSuccess(job);
    }
    delete job;
    if (code == QKeychain::NoError) {
        return KeyringResult::Ok;
    }
    // A missing entry is an answer and not a failure, so error stays untouched.
    if (code == QKeychain::EntryNotFound) {
        return KeyringResult::NotFound;
    }
    setError(error, QStringLiteral("keyring: ") + text);
    return KeyringResult::Unavailable;
}

bool keyringUsable(bool enabled)
{
    return enabled && !g_keyringTimedOut && QCoreApplication::instance() != nullptr;
}

bool ensurePrivateFolder(const QString& folder, QString* error)
{
    const QByteArray path = QFile::encodeName(folder);
    if (!QDir().mkpath(folder)) {
        setError(error, QStringLiteral("can't create ") + folder);
        return false;
    }
    // mkpath also succeeds on a folder that already exists, and the mode of a new one depends on
    // the umask, so the mode is set on every call. Only the last folder is restricted, not its
    // parents.
    if (::chmod(path.constData(), 0700) != 0) {
        setError(error,
                 QStringLiteral("can't restrict ") + folder + ": " + QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    return true;
}

}  // namespace

CSecretStore::CSecretStore(const QString& service, const QString& fallbackFolder, int keyringTimeoutMs)
    : m_strService(service), m_strFolder(fallbackFolder), m_iTimeoutMs(keyringTimeoutMs)
{
}

QString CSecretStore::fallbackPath(const QString& name) const
{
    return QDir(m_strFolder).filePath(QStringLiteral("secrets/") + name);
}

SecretStatus CSecretStore::load(const QString& name, QByteArray& secret, QString* error) const
{
    // Starts true when an earlier call timed out: the keyring is skipped below, yet may hold the
    // secret.
    bool unanswered = m_bKeyring && g_keyringTimedOut;
    if (keyringUsable(m_bKeyring)) {
        auto* job = new QKeychain::ReadPasswordJob(m_strService);
        job->setKey(name);
        QByteArray found;
        const auto read = [&found](QKeychain::Job* done) {
            found =
                QByteArray::fromBase64(static_cast<QKeychain::ReadPasswordJob*>(done)->textData().toLatin1());
        };
        const KeyringResult result = runJob(job, m_iTimeoutMs, error, read);
        // An entry that decodes to nothing is treated as absent: it falls through with unanswered
        // false, so the file decides, or the result is NotFound when the file form is off.
        if (result == KeyringResult::Ok && !found.isEmpty()) {
            secret = found;
            return SecretStatus::Ok;
        }
        unanswered = result == KeyringResult::TimedOut || result == KeyringResult::Unavailable;
        if (!m_bFile) {
            return unanswered ? SecretStatus::Unknown : SecretStatus::NotFound;
        }
        // A keyring that failed may still hold the secret, as one that timed out may.
    } else if (!m_bFile) {
        setError(error, QStringLiteral("no keyring"));
        return SecretStatus::Unknown;
    }
    // Only NotFound is changed by what the keyring did. With no file, a keyring that timed out
    // gives Unknown, while one that answered "no such entry" gives NotFound.
    const SecretStatus status = loadFile(name, secret, error);
    // A keyring that did not answer may still hold the secret: the caller must not replace it.
    return status == SecretStatus::NotFound && unanswered ? SecretStatus::Unknown : status;
}

bool CSecretStore::save(const QString& name, const QByteArray& secret, QString* error) const
{
    if (keyringUsable(m_bKeyring)) {
        auto* job = new QKeychain::WritePasswordJob(m_strService);
        job->setKey(name);
        // Base64 carries arbitrary bytes, zeros included, through a text entry; load() decodes it
        // again.
        job->setTextData(QString::fromLatin1(secret.toBase64()));
        if (runJob(job, m_iTimeoutMs, error) == KeyringResult::Ok) {
            return true;
        }
    } else {
        setError(error, QStringLiteral("no keyring"));
    }
    return m_bFile && saveFile(name, secret, error);
}

bool CSecretStore::remove(const QString& name, QString* error) const
{
    bool removed = true;
    if (keyringUsable(m_bKeyring)) {
        auto* job = new QKeychain::DeletePasswordJob(m_strService);
        job->setKey(name);
        const KeyringResult result = runJob(job, m_iTimeoutMs, error);
        removed = result == KeyringResult::Ok || result == KeyringResult::NotFound;
    } else if (!m_bFile) {
        setError(error, QStringLiteral("no keyring"));
        removed = false;
    }
    // The file is removed whatever the keyring answered, since a save may have gone to either form
    // depending on whether the keyring worked at the time.
    if (m_bFile) {
        QFile file(fallbackPath(name));
        if (file.exists() && !file.remove()) {
            setError(error, QStringLiteral("can't remove ") + file.fileName() + ": " + file.errorString());
            removed = false;
        }
    }
    return removed;
}

SecretStatus CSecretStore::loadFile(const QString& name, QByteArray& secret, QString* error) const
{
    QFile file(fallbackPath(name));
    if (!file.exists()) {
        return SecretStatus::NotFound;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("can't open ") + file.fileName() + ": " + file.errorString());
        return SecretStatus::Failed;
    }
    secret = file.readAll();
    // saveFile() renames only a completely written file into place, and an empty one is reported
    // as Failed so that the caller can tell it from a secret that was never stored.
    if (secret.isEmpty()) {
        setError(error, QStringLiteral("empty secret file ") + file.fileName());
        return SecretStatus::Failed;
    }
    return SecretStatus::Ok;
}

// Writes to a temporary file in the same folder and renames it over the target, so a reader sees
// the old secret or the new one, never half of one, and a failed write leaves the old one in
// place.
bool CSecretStore::saveFile(const QString& name, const QByteArray& secret, QString* error) const
{
    const QString folder = QDir(m_strFolder).filePath(QStringLiteral("secrets"));
    if (!ensurePrivateFolder(folder, error)) {
        return false;
    }
    const QByteArray target = QFile::encodeName(fallbackPath(name));
    // mkostemp replaces the X characters in this buffer, which afterwards holds the real name for
    // rename and unlink.
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // created with mode 0600
    if (fd < 0) {
        setError(error, QStringLiteral("can't create a file in ") + folder);
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;
    const char* data = secret.constData();
    size_t left = static_cast<size_t>(secret.size());
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A short write just moves on: if 60 of 100 bytes are taken, the next pass offers the
        // remaining 40. A write that takes nothing ends the loop as a failure.
        ok = n > 0;
        data += n > 0 ? n : 0;
        left -= n > 0 ? static_cast<size_t>(n) : 0;
    }
    // The calls stand left of && so that they run even after a failed write; the other way round
    // the descriptor would stay open. Syncing comes before the rename, so the final name is not
    // given to data still waiting to be written.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        setError(error, QStringLiteral("can't write ") + QFile::decodeName(target));
        return false;
    }
    return true;
}

}  // namespace norva::platform
