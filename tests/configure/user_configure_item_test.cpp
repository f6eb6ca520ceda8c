/*
 * Checks how CUserConfigureItem keeps the list of saved users in an encrypted JSON file while
 * passwords and QR tokens go to a secret vault. Each makeItem call stands for a new program start:
 * it reads the same path and vault as the item before it, so a second item shows what really
 * reached storage. Changes are saved by the calls that make them; no test calls a separate save.
 * The later tests plant older, damaged, malformed or oversized files and check which entries
 * survive, and in most of these that the original bytes are kept as a .bad copy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/utils/app_path.h"
#include "config_test_support.h"
#include "configure/saved_user_secrets.h"
#include "configure/user_configure_item.h"

namespace norva::pylon::cfg {
namespace {

class UserConfigureItemTest : public config_test::ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        m_path = appFolder() + "/profiles/userCfg.dat";
    }

    // Path and vault are set before Init, because Init already reads the file and fetches the
    // secrets. m_vault belongs to the fixture and outlives the item, as a real keyring outlives
    // the program.
    std::unique_ptr<CUserConfigureItem> makeItem()
    {
        auto item = std::make_unique<CUserConfigureItem>();
        item->setFilePath(m_path);
        item->setSecretVault(m_vault);
        item->Init(appFolderUtf8());
        return item;
    }

    static CSavedUser user(const QString& name, const QString& type = "1", const QString& psw = QString())
    {
        CSavedUser saved;
        saved.type = type;
        saved.namePre = "+852";
        saved.name = name;
        saved.psw = psw;
        saved.autologin = "0";
        return saved;
    }

    QStringList names(const CUserConfigureItem& item) const
    {
        QStringList result;
        for (const CSavedUser& saved : item.getUsers()) {
            result.append(saved.name);
        }
        return result;
    }

    // Reads through openssl rather than the class under test, so a format error shared by its
    // reader and writer would still show.
    QByteArray plainFile() const { return config_test::decryptWithOpenssl(m_path); }

    QString m_path;
};

TEST_F(UserConfigureItemTest, MissingFileGivesAnEmptyListAndDefaultHeader)
{
    auto item = makeItem();
    EXPECT_TRUE(item->getUsers().isEmpty());
    EXPECT_EQ(item->getLanguage(), 0);
    EXPECT_EQ(item->getSkin(), 0);
    EXPECT_FALSE(item->isChangeUser());
    EXPECT_TRUE(item->getLastCompanyUuid().isEmpty());
}

TEST_F(UserConfigureItemTest, FileDecryptsWithOpensslAsCompactSortedJsonWithoutSecrets)
{
    auto item = makeItem();
    CSavedUser saved = user("85212345678", "1", "s3cret-pass");
    saved.premobile = "85212345678";
    saved.companyUuID = "公司-1";
    item->AddUser(saved);
    CSavedUser qr = user("qr-user", "3");
    qr.namePre = "QRcode";
    qr.qrcodeRefreshToken = "refresh-token-xyz";
    qr.qrcodeUserID = "qr-user";
    item->AddUser(qr);

    const QByteArray plain = plainFile();
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_FALSE(plain.contains("s3cret-pass"));
    EXPECT_FALSE(plain.contains("refresh-token-xyz"));
    EXPECT_FALSE(cipher_test::readAll(m_path).contains("85212345678"));  // encrypted on disk
    // Element 0 is the header and the users follow, hence three elements for two users below. Keys
    // are sorted by character code, so "Skin" with its capital comes before "change". isPhone is 3
    // because the user added last has type "3".
    EXPECT_TRUE(
        plain.startsWith("[{\"Skin\":0,\"change\":0,\"company\":0,\"isPhone\":3,\"language\":0,"
                         "\"lastUpdateKlineFlag\":\"\"},{\"autologin\":\"0\",\"companyUuID\":\""))
        << plain.toStdString();
    EXPECT_TRUE(plain.contains(QString::fromUtf8("公司-1").toUtf8()));  // UTF-8, not escaped
    // No stored value contains a space, so one found here could only come from formatting.
    EXPECT_FALSE(plain.contains(' '));

    const QJsonArray array = QJsonDocument::fromJson(plain).array();
    ASSERT_EQ(array.size(), 3);
    EXPECT_EQ(array[1].toObject()["psw"].toString(), "");
    EXPECT_EQ(array[2].toObject()["qrcodeRefreshToken"].toString(), "");
    EXPECT_EQ(array[2].toObject()["name"].toString(), "qr-user");
}

TEST_F(UserConfigureItemTest, SecretsComeBackFromTheKeyring)
{
    {
        auto item = makeItem();
        item->AddUser(user("a@example.com", "0", "pw-a"));
        CSavedUser qr = user("qr", "3");
        qr.qrcodeRefreshToken = "tok";
        item->AddUser(qr);
        // The setters write the file themselves; the item goes out of scope without any other
        // save.
        item->setLanguage(2);
        item->setChangeUser(true);
    }
    auto item = makeItem();
    ASSERT_EQ(names(*item), (QStringList{"a@example.com", "qr"}));
    EXPECT_EQ(item->getUsers()[0].psw, "pw-a");
    EXPECT_EQ(item->getUsers()[1].qrcodeRefreshToken, "tok");
    EXPECT_EQ(item->getLanguage(), 2);
    EXPECT_TRUE(item->isChangeUser());
    EXPECT_EQ(item->getIsPhone(), 3);
}

TEST_F(UserConfigureItemTest, AddingAnExistingNameMovesItToTheEnd)
{
    auto item = makeItem();
    item->AddUser(user("111", "1"));
    item->AddUser(user("222", "0"));
    // Adding a known name drops the old entry and appends the new one, so 111, 222 becomes 222,
    // 111. The number behind getIsPhone follows the type of the user just added, here "2", and
    // falls to 0 when the type is no number, as with "x" below.
    item->AddUser(user("111", "2"));
    EXPECT_EQ(names(*item), (QStringList{"222", "111"}));
    EXPECT_EQ(item->getIsPhone(), 2);
    item->AddUser(user("333", "x"));
    EXPECT_EQ(item->getIsPhone(), 0);
}

TEST_F(UserConfigureItemTest, DelUserRemovesOnlyTheExactName)
{
    auto item = makeItem();
    item->AddUser(user("85212345"));
    item->AddUser(user("123"));
    // "12345" is part of "85212345" and itself contains "123", so a substring match in either
    // direction would delete something here.
    item->DelUser("12345");
    EXPECT_EQ(names(*item), (QStringList{"85212345", "123"}));
    item->DelUser("123");
    EXPECT_EQ(names(*item), (QStringList{"85212345"}));
    item->DelUser("");
    EXPECT_EQ(names(*item), (QStringList{"85212345"}));
    EXPECT_EQ(names(*makeItem()), (QStringList{"85212345"}));
}

TEST_F(UserConfigureItemTest, DeletedEntryLeavesNoSecretBehind)
{
    auto item = makeItem();
    item->AddUser(user("gone", "1", "pw-gone"));
    item->AddUser(user("stays", "1", "pw-stays"));
    // Searches by value, because the item names are digests that do not show the account.
    auto holds = [this](const QByteArray& secret) {
        for (const QByteArray& value : m_vault->m_items) {
            if (value == secret) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(holds("pw-gone"));
    item->DelUser("gone");
    EXPECT_FALSE(holds("pw-gone"));
    EXPECT_TRUE(holds("pw-stays"));
    EXPECT_EQ(m_vault->m_items.size(), 1);
}

// The keyring's item names say nothing of the account: not the number, not its bare digest.
TEST_F(UserConfigureItemTest, ItemNamesAreKeyedDigestsOfTheAccount)
{
    auto item = makeItem();
    item->AddUser(user("85261234567", "1", "pw"));
    ASSERT_EQ(m_vault->m_items.size(), 1);
    const QString name = m_vault->m_items.keys().first();
    const QString bare =
        QString::fromLatin1(QCryptographicHash::hash("85261234567", QCryptographicHash::Sha256).toHex());
    EXPECT_FALSE(name.contains("85261234567"));
    EXPECT_FALSE(name.contains(bare));
    EXPECT_EQ(name, CSavedUserSecrets::itemName(CSavedUserSecrets::Kind::Password, "85261234567"));
    // The kind enters the name as well, so a password and a QR token of one account do not
    // overwrite each other.
    EXPECT_NE(name, CSavedUserSecrets::itemName(CSavedUserSecrets::Kind::QrToken, "85261234567"));
    const int writes = m_vault->m_nWrites;
    item->setLanguage(1);  // saves again; the unchanged secret is not written again
    EXPECT_EQ(m_vault->m_nWrites, writes);
}

// Without a keyring "remember password" keeps the name only: the password is typed again, and one
// WARN says why.
TEST_F(UserConfigureItemTest, WithoutAKeyringNoSecretIsKept)
{
    // Switched off before the first item exists, so that neither loading nor adding ever reaches a
    // working vault.
    m_vault->m_bAvailable = false;
    ::testing::internal::CaptureStderr();
    {
        auto item = makeItem();
        item->AddUser(user("85261234567", "1", "pw-typed"));
        CSavedUser qr = user("qr", "3");
        qr.qrcodeRefreshToken = "tok-scanned";
        item->AddUser(qr);
    }
    auto item = makeItem();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(names(*item), (QStringList{"85261234567", "qr"}));
    EXPECT_TRUE(item->getUsers()[0].psw.isEmpty());
    EXPECT_TRUE(item->getUsers()[1].qrcodeRefreshToken.isEmpty());
    EXPECT_TRUE(m_vault->m_items.isEmpty());
    const QByteArray plain = plainFile();
    EXPECT_FALSE(plain.contains("pw-typed"));
    EXPECT_FALSE(plain.contains("tok-scanned"));
    // One per item object, i.e. per process run of the list.
    int warnings = 0;
    // Counts occurrences by restarting the search one character after each hit. Two items were
    // made, so two warnings are expected, even though the first item had two secrets to refuse.
    for (std::size_t at = err.find("no desktop keyring"); at != std::string::npos;
         at = err.find("no desktop keyring", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(warnings, 2) << err;
}

// Secrets an earlier version kept under a bare digest, in a plain file, move to the keyring's
// keyed names and the file goes.
TEST_F(UserConfigureItemTest, SecretsOfTheEarlierPlainFileMoveToTheKeyring)
{
    {
        auto item = makeItem();
        // Saved without a password, so the "old-pw" read later can only come from the planted
        // plain file.
        item->AddUser(user("85261234567", "1"));
    }
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash("85261234567", QCryptographicHash::Sha256).toHex());
    const QString legacy = norva::pylon::uicore::appPath(0) + "secrets/saved_user_psw_" + digest;
    ASSERT_TRUE(config_test::writeText(legacy, "old-pw"));
    auto item = makeItem();
    EXPECT_EQ(item->getUsers()[0].psw, "old-pw");
    EXPECT_FALSE(QFile::exists(legacy));
    EXPECT_EQ(m_vault->m_items.value(CSavedUserSecrets::itemName(CSavedUserSecrets::Kind::Password, "85261234567")),
              "old-pw");
}

TEST_F(UserConfigureItemTest, LookupsCompareWholeNames)
{
    auto item = makeItem();
    CSavedUser saved = user("a@example.com", "0");
    saved.premobile = "85299998888";
    saved.companyUuID = "c-1";
    item->AddUser(saved);
    EXPECT_EQ(item->FindPremobileNumber("a@example.com"), "85299998888");
    EXPECT_EQ(item->FindLogincommpanyuuid("a@example.com"), "c-1");
    // A leading part of the name and, on the next line, a trailing part must both find nothing.
    EXPECT_TRUE(item->FindPremobileNumber("a@example").isEmpty());
    EXPECT_TRUE(item->FindLogincommpanyuuid("example.com").isEmpty());
    item->UpdateLogincommpanyuuid("a@example.com", "c-2");
    item->UpdateLastAutoLoginState("a@example.com", true);
    // Read through a new item to prove that both updates reached the file; the flag true is stored
    // as the text "1".
    auto reloaded = makeItem();
    EXPECT_EQ(reloaded->getLastCompanyUuid(), "c-2");
    EXPECT_EQ(reloaded->getUsers()[0].autologin, "1");
}

TEST_F(UserConfigureItemTest, OlderPlainFileIsReadAndItsSecretsLeaveTheFile)
{
    // The first element is a bare true instead of a header object, and premobile is null instead
    // of text. Neither may cost a user.
    const QByteArray json =
        R"([true,)"
        R"({"type":"1","namePre":"+852","name":"85211112222","psw":"old-pw","autologin":"1"},)"
        R"({"type":"3","namePre":"QRcode","name":"qr9","psw":"","qrcodeRefreshToken":"old-tok",)"
        R"("qrcodeUserID":"qr9","premobile":null}])";
    QByteArray older;
    {
        QDataStream stream(&older, QIODevice::WriteOnly);
        // The older form is a QString written by QDataStream: a length followed by UTF-16 text,
        // unencrypted. The inner scope ends the stream before the bytes are used.
        stream << QString::fromUtf8(json);
    }
    ASSERT_TRUE(config_test::writeText(m_path, older));

    auto item = makeItem();
    ASSERT_EQ(names(*item), (QStringList{"85211112222", "qr9"}));
    // Loading does not take this from the last entry, whose type is "3"; AddUser does.
    EXPECT_EQ(item->getIsPhone(), 1);
    EXPECT_EQ(item->getUsers()[0].psw, "old-pw");
    EXPECT_EQ(item->getUsers()[1].qrcodeRefreshToken, "old-tok");
    EXPECT_TRUE(item->getUsers()[1].premobile.isEmpty());

    // Nothing was changed after loading, so the load itself must have rewritten the file in the
    // encrypted form with the secrets blanked.
    const QByteArray plain = plainFile();
    ASSERT_TRUE(plain.startsWith("[{"));
    EXPECT_FALSE(plain.contains("old-pw"));
    EXPECT_FALSE(plain.contains("old-tok"));
    EXPECT_FALSE(cipher_test::readAll(m_path).contains("old-pw"));

    auto reloaded = makeItem();
    EXPECT_EQ(reloaded->getUsers()[0].psw, "old-pw");
    EXPECT_EQ(reloaded->getUsers()[1].qrcodeRefreshToken, "old-tok");
}

struct DamageRow
{
    const char* name;
    // Turns the good file into the damaged one; false when the damage is written another way.
    std::function<QByteArray(const QByteArray&)> damage;
    // Both bounds are inclusive. A range is used because the number of entries lost depends on
    // where the damage falls.
    int leastKept;  // of the six saved users
    int mostKept;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamageRow. A failing row then prints its name instead of raw bytes.
void PrintTo(const DamageRow& row, std::ostream* os)
{
    *os << row.name;
}

class DamagedFileTest : public UserConfigureItemTest, public ::testing::WithParamInterface<DamageRow>
{
};

// A damaged file keeps every entry that can still be read, is kept aside as userCfg.dat.bad, and
// the next save writes what was kept.
TEST_P(DamagedFileTest, KeepsTheOtherUsersAndABadCopy)
{
    const QStringList all = {"85260000001", "85260000002", "85260000003",
                             "85260000004", "a@example.com", "b@example.com"};
    {
        auto item = makeItem();
        for (const QString& name : all) {
            item->AddUser(user(name, "1", "pw-" + name));
        }
        item->setLanguage(2);
    }
    const QByteArray good = cipher_test::readAll(m_path);
    const QByteArray damaged = GetParam().damage(good);
    ASSERT_TRUE(config_test::writeText(m_path, damaged));

    auto item = makeItem();
    const QStringList kept = names(*item);
    EXPECT_GE(kept.size(), GetParam().leastKept) << kept.join(' ').toStdString();
    EXPECT_LE(kept.size(), GetParam().mostKept) << kept.join(' ').toStdString();
    // Half-destroyed text must not turn into an invented account: whatever is kept has to be one
    // of the saved names.
    for (const QString& name : kept) {
        EXPECT_TRUE(all.contains(name)) << name.toStdString();
    }
    // The passwords lie in the vault, outside the damaged file, so every surviving entry must
    // still get its own one back.
    for (const CSavedUser& saved : item->getUsers()) {
        EXPECT_EQ(saved.psw, "pw-" + saved.name);
    }
    EXPECT_EQ(cipher_test::readAll(m_path + ".bad"), damaged);

    // This save replaces the damaged file with a good one. The next load therefore has nothing to
    // set aside, and the .bad copy keeps its first contents.
    item->AddUser(user("85269999999", "1"));
    EXPECT_EQ(names(*makeItem()), kept + QStringList{"85269999999"});
    EXPECT_EQ(cipher_test::readAll(m_path + ".bad"), damaged);
}

QByteArray flipByte(const QByteArray& good)
{
    QByteArray bytes = good;
    // XOR with a nonzero value changes the byte whatever it was, and the length stays the same.
    // The input must not be empty.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
    return bytes;
}

// Gives noise of the same length that is identical on every run, from a linear congruential
// generator with a fixed seed. The unsigned state wraps at 2^32, and the top byte is taken because
// the low bits of such a generator repeat quickly. The first step turns 12345 into 3554416254,
// whose top byte is 211.
QByteArray randomBytes(const QByteArray& good)
{
    QByteArray bytes(good.size(), '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// One flipped byte may cost one or two of the six users, and a file cut in half must still give at
// least one. The row names become part of the test names, so they must be unique and contain no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedFileTest,
    ::testing::Values(DamageRow{"FlippedByte", flipByte, 4, 5},
                      DamageRow{"HalfFile", [](const QByteArray& good) { return good.left(good.size() / 2); }, 1, 3},
                      DamageRow{"Random", randomBytes, 0, 0},
                      DamageRow{"Empty", [](const QByteArray&) { return QByteArray(); }, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One malformed entry (here one without "psw") is skipped with a WARN; the entries after it stay.
TEST_F(UserConfigureItemTest, AMalformedEntryIsSkippedAndTheRestKept)
{
    const std::string json = R"([{"language":1},{"type":"1","namePre":"","name":"ok","psw":""},)"
                             R"({"type":"1","namePre":"","name":"no-psw"},)"
                             R"({"type":"1","namePre":"","name":"after","psw":""}])";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_path).path()));
    ASSERT_TRUE(norva::pylon::utils::writeEncryptedFile(m_path.toStdString(), json));
    const QByteArray damaged = cipher_test::readAll(m_path);
    ::testing::internal::CaptureStderr();
    auto item = makeItem();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(names(*item), (QStringList{"ok", "after"}));
    EXPECT_EQ(item->getLanguage(), 1);
    // The number is the array index with the header as 0: "ok" is 1, "no-psw" is 2 and "after" is
    // 3.
    EXPECT_NE(err.find("saved-user entry 2 skipped: entry without the text psw"), std::string::npos) << err;
    EXPECT_EQ(cipher_test::readAll(m_path + ".bad"), damaged);
}

TEST_F(UserConfigureItemTest, AHeaderNumberOutsideIntSkipsTheHeaderOnly)
{
    // All four lie outside the int range. Plain narrowing would hide some of them: 4294967296 is
    // 2^32 and would become 0, and 18446744073709551615 is 2^64 - 1 and would become -1.
    for (const char* number : {"1e30", "-3000000000", "4294967296", "18446744073709551615"}) {
        SCOPED_TRACE(number);
        const std::string json = std::string(R"([{"language":1,"Skin":)") + number +
                                 R"(},{"type":"1","namePre":"","name":"ok","psw":""}])";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_path).path()));
        ASSERT_TRUE(norva::pylon::utils::writeEncryptedFile(m_path.toStdString(), json));
        ::testing::internal::CaptureStderr();
        auto item = makeItem();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(names(*item), (QStringList{"ok"}));
        EXPECT_EQ(item->getLanguage(), 0);  // the header as a whole is not taken
        EXPECT_NE(err.find("saved-user header skipped: key Skin is out of range"), std::string::npos) << err;
    }
}

TEST_F(UserConfigureItemTest, OlderFormEntryWithoutARequiredKeyIsSkipped)
{
    // The same rule as for the encrypted form, here with namePre missing. It also shows that the
    // older form may carry a header object, whose language is then used.
    const QByteArray json = R"([{"language":1},{"type":"1","namePre":"","name":"ok","psw":""},)"
                            R"({"type":"1","name":"no-namePre","psw":""},)"
                            R"({"type":"1","namePre":"","name":"after","psw":""}])";
    QByteArray older;
    {
        QDataStream stream(&older, QIODevice::WriteOnly);
        stream << QString::fromUtf8(json);
    }
    ASSERT_TRUE(config_test::writeText(m_path, older));
    auto item = makeItem();
    EXPECT_EQ(names(*item), (QStringList{"ok", "after"}));
    EXPECT_EQ(item->getLanguage(), 1);
}

// A file far larger than any list of users is not read into memory.
TEST_F(UserConfigureItemTest, AnOversizedFileIsNotRead)
{
    // One byte over the limit is the smallest size that must be refused. The file is still set
    // aside as .bad, so its contents are not lost.
    ASSERT_TRUE(config_test::writeText(m_path, QByteArray(CUserConfigureItem::kMaxFileBytes + 1, '[')));
    auto item = makeItem();
    EXPECT_TRUE(item->getUsers().isEmpty());
    EXPECT_TRUE(QFile::exists(m_path + ".bad"));
}

}  // namespace
}  // namespace norva::pylon::cfg
