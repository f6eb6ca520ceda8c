#include "platform/single_instance.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "child_process.h"

namespace {

using norva::platform::CInstanceLock;
using norva::platform::userRuntimeFolder;

// Sets XDG_RUNTIME_DIR for one test and puts the old value back.
class CRuntimeDir
{
public:
    explicit CRuntimeDir(const QByteArray& value) : m_saved(qgetenv("XDG_RUNTIME_DIR")), m_bHad(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", value);
    }
    ~CRuntimeDir()
    {
        if (m_bHad) {
            qputenv("XDG_RUNTIME_DIR", m_saved);
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
    }

private:
    QByteArray m_saved;
    bool m_bHad;
};

QString uidFolder()
{
    return QStringLiteral("/tmp/norva_lock_test-%1").arg(::getuid());
}

TEST(InstanceLock, OneHolderAtATimeAndFreeAfterRelease)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    CRuntimeDir env(QFile::encodeName(runtime.path()));
    CInstanceLock first(QStringLiteral("norva_lock_test"));
    CInstanceLock second(QStringLiteral("norva_lock_test"));
    ASSERT_EQ(first.tryAcquire(), CInstanceLock::Result::Acquired);
    EXPECT_EQ(first.tryAcquire(), CInstanceLock::Result::Acquired);
    EXPECT_EQ(second.tryAcquire(), CInstanceLock::Result::Held);
    EXPECT_EQ(first.serverPath(), runtime.path() + "/norva_lock_test.socket");
    first.release();
    EXPECT_EQ(second.tryAcquire(), CInstanceLock::Result::Acquired);
}

// A holder killed with SIGKILL leaves the lock free: the kernel drops it with the process.
TEST(InstanceLock, IsFreeOnceItsHolderIsKilled)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    CRuntimeDir env(QFile::encodeName(runtime.path()));
    CInstanceLock lock(QStringLiteral("norva_lock_test"));
    // The child says when it holds the lock: a parent trying meanwhile could take it first and
    // make the child's own try fail.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(ready[0]);
        CInstanceLock child(QStringLiteral("norva_lock_test"));
        if (child.tryAcquire() != CInstanceLock::Result::Acquired) {
            ::_exit(1);
        }
        const char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char byte = 0;
    ASSERT_EQ(::poll(&wait, 1, 30000), 1);
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    const bool held = lock.tryAcquire() == CInstanceLock::Result::Held;
    ASSERT_TRUE(held);
    ::kill(holder, SIGKILL);
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_EQ(lock.tryAcquire(), CInstanceLock::Result::Acquired);
}

struct FolderRow
{
    const char* name;
    bool useTempDir;  // else the variable holds the value below
    const char* value;
    mode_t mode;
    bool accepted;  // the variable's folder is used; else the uid folder
};

class RuntimeFolderTest : public ::testing::TestWithParam<FolderRow>
{
};

TEST_P(RuntimeFolderTest, OnlyAPrivateFolderOfTheUserIsUsed)
{
    const FolderRow& row = GetParam();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QByteArray value = row.value;
    if (row.useTempDir) {
        ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), row.mode), 0);
        value = QFile::encodeName(temp.path());
    }
    CRuntimeDir env(value);
    QString error;
    const QString folder = userRuntimeFolder(QStringLiteral("norva_lock_test"), &error);
    EXPECT_EQ(folder, row.accepted ? QFile::decodeName(value) : uidFolder()) << error.toStdString();
    struct stat st = {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(st.st_uid, ::getuid());
}

INSTANTIATE_TEST_SUITE_P(Rows, RuntimeFolderTest,
                         ::testing::Values(FolderRow{"Private", true, "", 0700, true},
                                           FolderRow{"OpenToOthers", true, "", 0755, false},
                                           FolderRow{"Relative", false, "run/user", 0, false},
                                           FolderRow{"Missing", false, "/nonexistent/norva", 0, false},
                                           FolderRow{"Empty", false, "", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The uid folder is refused when it is not the user's private folder (here: a symbolic link).
TEST(RuntimeFolder, RefusesALinkInPlaceOfTheUidFolder)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    CRuntimeDir env("");
    const QString prefix = QStringLiteral("norva_link_test");
    const QByteArray path = QFile::encodeName(QStringLiteral("/tmp/%1-%2").arg(prefix).arg(::getuid()));
    ::unlink(path.constData());
    ::rmdir(path.constData());
    ASSERT_EQ(::symlink(QFile::encodeName(temp.path()).constData(), path.constData()), 0);
    QString error;
    EXPECT_TRUE(userRuntimeFolder(prefix, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    CInstanceLock lock(prefix);
    EXPECT_EQ(lock.tryAcquire(), CInstanceLock::Result::Failed);
    ::unlink(path.constData());
}

}  // namespace
