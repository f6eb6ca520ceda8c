#include "common/utils/encrypted_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "cipher_test_support.h"

namespace {

using norva::pylon::utils::CEncryptedFileStore;
using norva::pylon::utils::FileCipherSettings;

const QByteArray kPhrase =
    QByteArray::fromHex("8c1f00a4d2e3f40516273849aabbccddeeff00112233445566778899aabbcc00");

bool isJson(const std::string& text)
{
    QJsonParseError error{};
    QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    return error.error == QJsonParseError::NoError;
}

std::string pathOf(const QString& path)
{
    return path.toUtf8().toStdString();
}

class EncryptedFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        ASSERT_TRUE(m_store.setPassPhrase(kPhrase));
        ASSERT_TRUE(m_store.setLegacyPassPhrase(QByteArray()));
        m_key = cipher_test::deriveKeyIv(kPhrase);
        m_legacyKey = cipher_test::deriveKeyIv(QByteArray());
        ASSERT_EQ(m_key.key.size(), 64u);
    }

    QString file(const QString& name) const { return m_temp.filePath(name); }

    QTemporaryDir m_temp;
    CEncryptedFileStore m_store;
    cipher_test::KeyIv m_key;
    cipher_test::KeyIv m_legacyKey;
};

TEST_F(EncryptedFileTest, FileIsBareCiphertextThatOpensslReads)
{
    struct Row
    {
        const char* name;
        QByteArray plain;
    };
    QByteArray large(1 << 20, '\0');
    for (int i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>((i * 131) ^ (i >> 7));
    }
    const Row rows[] = {
        {"empty", QByteArray()},
        {"seventeen_bytes", QByteArray("0123456789abcdefg")},
        {"one_block", QByteArray("0123456789abcdef")},
        {"chinese_json", QByteArray("{\"name\":\"陈大文\",\"token\":\"t\"}")},
        {"one_mebibyte", large},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = file(QStringLiteral("userCfg.dat"));
        ASSERT_TRUE(m_store.write(pathOf(path), row.plain.toStdString()));
        EXPECT_EQ(QFileInfo(path).size(), row.plain.size());
        const QString plainOut = file(QStringLiteral("plain.out"));
        ASSERT_TRUE(cipher_test::opensslEnc(true, m_key, path, plainOut));
        EXPECT_EQ(cipher_test::readAll(plainOut), row.plain);

        std::string back;
        ASSERT_TRUE(m_store.read(pathOf(path), back));
        EXPECT_EQ(back, row.plain.toStdString());
    }
}

TEST_F(EncryptedFileTest, ReadsWhatOpensslWrites)
{
    const QByteArray plain("<root><dock id=\"1\"/></root>");
    const QString plainIn = file(QStringLiteral("layout.xml"));
    const QString enc = file(QStringLiteral("Config.xml"));
    ASSERT_TRUE(cipher_test::writeAll(plainIn, plain));
    ASSERT_TRUE(cipher_test::opensslEnc(false, m_key, plainIn, enc));
    std::string back;
    ASSERT_TRUE(m_store.read(pathOf(enc), back));
    EXPECT_EQ(back, plain.toStdString());
}

TEST_F(EncryptedFileTest, SamePlaintextGivesIdenticalFiles)
{
    const std::string plain = "{\"users\":[]}";
    ASSERT_TRUE(m_store.write(pathOf(file("a.dat")), plain));
    ASSERT_TRUE(m_store.write(pathOf(file("b.dat")), plain));
    EXPECT_EQ(cipher_test::readAll(file("a.dat")), cipher_test::readAll(file("b.dat")));
}

// An old file under the empty phrase passes the check on the second attempt, is stored again under
// the current phrase, and then reads on the first attempt.
TEST_F(EncryptedFileTest, LegacyFileIsReadAndRewrittenUnderTheCurrentPhrase)
{
    const QByteArray json("{\"users\":[{\"name\":\"陈大文\"}]}");
    const QString plainIn = file(QStringLiteral("plain.json"));
    const QString path = file(QStringLiteral("userCfg.dat"));
    ASSERT_TRUE(cipher_test::writeAll(plainIn, json));
    ASSERT_TRUE(cipher_test::opensslEnc(false, m_legacyKey, plainIn, path));

    std::string back;
    ASSERT_TRUE(m_store.read(pathOf(path), back, isJson));
    EXPECT_EQ(back, json.toStdString());

    const QString plainOut = file(QStringLiteral("plain.out"));
    ASSERT_TRUE(cipher_test::opensslEnc(true, m_key, path, plainOut));
    EXPECT_EQ(cipher_test::readAll(plainOut), json) << "not rewritten under the current phrase";

    CEncryptedFileStore currentOnly;
    ASSERT_TRUE(currentOnly.setPassPhrase(kPhrase));
    back.clear();
    ASSERT_TRUE(currentOnly.read(pathOf(path), back, isJson));
    EXPECT_EQ(back, json.toStdString());
}

TEST_F(EncryptedFileTest, NoPhrasePassingTheCheckFailsAndKeepsTheFile)
{
    const QString path = file(QStringLiteral("userCfg.dat"));
    const QByteArray garbage("\x01\x02 not a cipher text of json \xff", 30);
    ASSERT_TRUE(cipher_test::writeAll(path, garbage));
    std::string back = "previous";
    EXPECT_FALSE(m_store.read(pathOf(path), back, isJson));
    EXPECT_EQ(back, "previous");
    EXPECT_EQ(cipher_test::readAll(path), garbage);
}

TEST_F(EncryptedFileTest, MissingFileOrFolderFails)
{
    std::string back;
    EXPECT_FALSE(m_store.read(pathOf(file("absent.dat")), back));
    EXPECT_FALSE(m_store.write(pathOf(file("no/such/folder/userCfg.dat")), "x"));
}

TEST_F(EncryptedFileTest, WithoutACurrentPhraseNothingIsWritten)
{
    CEncryptedFileStore legacyOnly;
    ASSERT_TRUE(legacyOnly.setLegacyPassPhrase(QByteArray()));
    EXPECT_FALSE(legacyOnly.write(pathOf(file("userCfg.dat")), "{}"));
    EXPECT_FALSE(QFile::exists(file("userCfg.dat")));
}

// The file is replaced by a rename: a second link to the old file keeps the old bytes, and no
// temporary file is left beside it.
TEST_F(EncryptedFileTest, WriteReplacesTheFileWhole)
{
    const QString path = file(QStringLiteral("Config.xml"));
    ASSERT_TRUE(m_store.write(pathOf(path), "<old/>"));
    const QByteArray oldBytes = cipher_test::readAll(path);
    const QString link = file(QStringLiteral("Config.xml.link"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    ASSERT_TRUE(m_store.write(pathOf(path), "<new layout=\"1\"/>"));
    EXPECT_EQ(cipher_test::readAll(link), oldBytes);
    std::string back;
    ASSERT_TRUE(m_store.read(pathOf(path), back));
    EXPECT_EQ(back, "<new layout=\"1\"/>");
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(EncryptedFileTest, NonAsciiPathsAndALeadingByteOrderMark)
{
    ASSERT_TRUE(QDir(m_temp.path()).mkpath(QStringLiteral("陈大文")));
    const QString path = file(QStringLiteral("陈大文/userCfg.dat"));
    ASSERT_TRUE(m_store.write(pathOf(path), "{\"a\":1}"));
    std::string back;
    ASSERT_TRUE(m_store.read("\xEF\xBB\xBF" + pathOf(path), back, isJson));
    EXPECT_EQ(back, "{\"a\":1}");
}

TEST(FilePassPhrase, IsMadeOnceSealedAndRemadeWhenItCantBeUnsealed)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    FileCipherSettings settings;
    settings.secretFolder = temp.path();
    settings.useKeyring = false;

    QByteArray first;
    ASSERT_TRUE(norva::pylon::utils::loadOrCreatePassPhrase(settings, first));
    EXPECT_EQ(first.size(), norva::pylon::utils::kFilePassPhraseLength);
    QByteArray again;
    ASSERT_TRUE(norva::pylon::utils::loadOrCreatePassPhrase(settings, again));
    EXPECT_EQ(again, first);

    const QString sealed =
        temp.filePath(QStringLiteral("secrets/") + norva::pylon::utils::kFilePassPhraseSecret);
    ASSERT_TRUE(cipher_test::writeAll(sealed, QByteArray()));
    QByteArray remade;
    ASSERT_TRUE(norva::pylon::utils::loadOrCreatePassPhrase(settings, remade));
    EXPECT_EQ(remade.size(), norva::pylon::utils::kFilePassPhraseLength);
    EXPECT_NE(remade, first);
}

// The process-wide functions use the sealed per-user phrase: the file opens with openssl under the
// key derived from the sealed bytes, and a legacy file is migrated to it.
TEST(ProcessFileCipher, UsesTheSealedPhraseAndMigratesLegacyFiles)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    FileCipherSettings settings;
    settings.secretFolder = temp.path();
    settings.useKeyring = false;
    norva::pylon::utils::configureFileCipher(settings);

    const QString path = temp.filePath(QStringLiteral("userCfg.dat"));
    ASSERT_TRUE(norva::pylon::utils::writeEncryptedFile(pathOf(path), "{\"users\":[]}"));
    const QByteArray phrase = cipher_test::readAll(
        temp.filePath(QStringLiteral("secrets/") + norva::pylon::utils::kFilePassPhraseSecret));
    ASSERT_EQ(phrase.size(), 32);
    const cipher_test::KeyIv keyIv = cipher_test::deriveKeyIv(phrase);
    ASSERT_TRUE(cipher_test::opensslEnc(true, keyIv, path, temp.filePath(QStringLiteral("plain"))));
    EXPECT_EQ(cipher_test::readAll(temp.filePath(QStringLiteral("plain"))), QByteArray("{\"users\":[]}"));

    const QString old = temp.filePath(QStringLiteral("old.dat"));
    ASSERT_TRUE(cipher_test::writeAll(temp.filePath(QStringLiteral("old.json")), "[1,2]"));
    ASSERT_TRUE(cipher_test::opensslEnc(false, cipher_test::deriveKeyIv(QByteArray()),
                                        temp.filePath(QStringLiteral("old.json")), old));
    std::string back;
    ASSERT_TRUE(norva::pylon::utils::readEncryptedFile(pathOf(old), back, isJson));
    EXPECT_EQ(back, "[1,2]");
    ASSERT_TRUE(cipher_test::opensslEnc(true, keyIv, old, temp.filePath(QStringLiteral("old.out"))));
    EXPECT_EQ(cipher_test::readAll(temp.filePath(QStringLiteral("old.out"))), QByteArray("[1,2]"));
}

}  // namespace
