/*
 * Checks the stored password form: scheme, iteration count, Base64 salt and Base64 hash, joined by
 * "$". The first test has Python recompute the hash of a freshly made form, so a mistake shared by
 * making and verifying would still show. The second builds a form from a given salt and count and
 * tries it with other passwords and damaged variants.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QProcess>

#include <string>

#include "common/utils/password_hash.h"

namespace {

using norva::pylon::utils::MakePasswordHash;
using norva::pylon::utils::VerifyPasswordHash;

// An independent derivation of the stored form's hash from its own salt and count.
std::string pythonPbkdf2(const std::string& password, const QByteArray& salt, int iterations)
{
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import sys,hashlib,base64;"
                  "p=sys.stdin.buffer.read();"
                  "print(base64.b64encode(hashlib.pbkdf2_hmac('sha256',p,base64.b64decode(sys.argv[1]),"
                  "int(sys.argv[2]))).decode())",
                  QString::fromLatin1(salt.toBase64()), QString::number(iterations)});
    python.write(password.data(), static_cast<qint64>(password.size()));
    // The script's read() returns only at end of file; without this close it would wait until the
    // 60 s limit.
    python.closeWriteChannel();
    python.waitForFinished(60000);
    // print ends its line with a newline, which would spoil the comparison; if Python cannot
    // start, the text is empty and the test fails.
    return python.readAllStandardOutput().trimmed().toStdString();
}

TEST(PasswordHash, StoredFormIsRecomputedFromItsSaltByPython)
{
    const std::string password = "S3cret&pa=ss 密码";
    const std::string stored = MakePasswordHash(password);
    const QList<QByteArray> parts = QByteArray::fromStdString(stored).split('$');
    // Stops the test here on a wrong count, since the indexes below need all four parts.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    EXPECT_EQ(parts[1].toInt(), 100000);
    const QByteArray salt = QByteArray::fromBase64(parts[2]);
    EXPECT_EQ(salt.size(), 16);
    EXPECT_EQ(pythonPbkdf2(password, salt, 100000), parts[3].toStdString());
    EXPECT_EQ(stored.find(password), std::string::npos);
    // A fresh salt each time.
    EXPECT_NE(MakePasswordHash(password), stored);
}

TEST(PasswordHash, VerifiesOnlyTheSamePasswordAndRejectsDamagedForms)
{
    const std::string stored = MakePasswordHash("abc123", "0123456789abcdef", 1000);
    EXPECT_TRUE(VerifyPasswordHash("abc123", stored));
    EXPECT_FALSE(VerifyPasswordHash("abc124", stored));
    EXPECT_FALSE(VerifyPasswordHash("", stored));
    EXPECT_FALSE(VerifyPasswordHash("abc123", ""));
    // An empty password is stored as an empty string, so two empties match, while an empty value
    // on one side only does not.
    EXPECT_TRUE(VerifyPasswordHash("", ""));
    EXPECT_EQ(MakePasswordHash(""), "");

    const struct
    {
        const char* name;
        std::string stored;
    } damaged[] = {
        {"plain text", "abc123"},
        {"other scheme", "md5$1000$MDEyMzQ1Njc4OWFiY2RlZg==$AAAA"},
        {"count not a number", "pbkdf2-sha256$x$MDEyMzQ1Njc4OWFiY2RlZg==$AAAA"},
        {"count too large", "pbkdf2-sha256$2000000000$MDEyMzQ1Njc4OWFiY2RlZg==$AAAA"},
        {"short hash", "pbkdf2-sha256$1000$MDEyMzQ1Njc4OWFiY2RlZg==$AAAA"},
        {"extra part", stored + "$x"},
    };
    for (const auto& row : damaged) {
        EXPECT_FALSE(VerifyPasswordHash("abc123", row.stored)) << row.name;
    }
}

}  // namespace
