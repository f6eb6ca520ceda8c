#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "config_test_support.h"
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

    std::unique_ptr<CUserConfigureItem> makeItem()
    {
        auto item = std::make_unique<CUserConfigureItem>();
        item->setFilePath(m_path);
        item->setSecretStore(m_store);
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
    EXPECT_TRUE(
        plain.startsWith("[{\"Skin\":0,\"change\":0,\"company\":0,\"isPhone\":3,\"language\":0,"
                         "\"lastUpdateKlineFlag\":\"\"},{\"autologin\":\"0\",\"companyUuID\":\""))
        << plain.toStdString();
    EXPECT_TRUE(plain.contains(QString::fromUtf8("公司-1").toUtf8()));  // UTF-8, not escaped
    EXPECT_FALSE(plain.contains(' '));

    const QJsonArray array = QJsonDocument::fromJson(plain).array();
    ASSERT_EQ(array.size(), 3);
    EXPECT_EQ(array[1].toObject()["psw"].toString(), "");
    EXPECT_EQ(array[2].toObject()["qrcodeRefreshToken"].toString(), "");
    EXPECT_EQ(array[2].toObject()["name"].toString(), "qr-user");
}

TEST_F(UserConfigureItemTest, SecretsComeBackFromTheProtectedStore)
{
    {
        auto item = makeItem();
        item->AddUser(user("a@example.com", "0", "pw-a"));
        CSavedUser qr = user("qr", "3");
        qr.qrcodeRefreshToken = "tok";
        item->AddUser(qr);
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
    const QString secrets = appFolder() + "/store/secrets";
    auto holdsPassword = [&secrets] {
        for (const QFileInfo& info : QDir(secrets).entryInfoList(QDir::Files)) {
            if (cipher_test::readAll(info.filePath()).contains("pw-gone")) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(holdsPassword());
    item->DelUser("gone");
    EXPECT_FALSE(holdsPassword());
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
    EXPECT_TRUE(item->FindPremobileNumber("a@example").isEmpty());
    EXPECT_TRUE(item->FindLogincommpanyuuid("example.com").isEmpty());
    item->UpdateLogincommpanyuuid("a@example.com", "c-2");
    item->UpdateLastAutoLoginState("a@example.com", true);
    auto reloaded = makeItem();
    EXPECT_EQ(reloaded->getLastCompanyUuid(), "c-2");
    EXPECT_EQ(reloaded->getUsers()[0].autologin, "1");
}

TEST_F(UserConfigureItemTest, OlderPlainFileIsReadAndItsSecretsLeaveTheFile)
{
    const QByteArray json =
        R"([true,)"
        R"({"type":"1","namePre":"+852","name":"85211112222","psw":"old-pw","autologin":"1"},)"
        R"({"type":"3","namePre":"QRcode","name":"qr9","psw":"","qrcodeRefreshToken":"old-tok",)"
        R"("qrcodeUserID":"qr9","premobile":null}])";
    QByteArray older;
    {
        QDataStream stream(&older, QIODevice::WriteOnly);
        stream << QString::fromUtf8(json);
    }
    ASSERT_TRUE(config_test::writeText(m_path, older));

    auto item = makeItem();
    ASSERT_EQ(names(*item), (QStringList{"85211112222", "qr9"}));
    EXPECT_EQ(item->getIsPhone(), 1);
    EXPECT_EQ(item->getUsers()[0].psw, "old-pw");
    EXPECT_EQ(item->getUsers()[1].qrcodeRefreshToken, "old-tok");
    EXPECT_TRUE(item->getUsers()[1].premobile.isEmpty());

    const QByteArray plain = plainFile();
    ASSERT_TRUE(plain.startsWith("[{"));
    EXPECT_FALSE(plain.contains("old-pw"));
    EXPECT_FALSE(plain.contains("old-tok"));
    EXPECT_FALSE(cipher_test::readAll(m_path).contains("old-pw"));

    auto reloaded = makeItem();
    EXPECT_EQ(reloaded->getUsers()[0].psw, "old-pw");
    EXPECT_EQ(reloaded->getUsers()[1].qrcodeRefreshToken, "old-tok");
}

TEST_F(UserConfigureItemTest, EntryWithoutARequiredKeyEndsTheParse)
{
    const QByteArray json = R"([{"language":1},{"type":"1","namePre":"","name":"ok","psw":""},)"
                            R"({"type":"1","name":"no-namePre","psw":""}])";
    QByteArray older;
    {
        QDataStream stream(&older, QIODevice::WriteOnly);
        stream << QString::fromUtf8(json);
    }
    ASSERT_TRUE(config_test::writeText(m_path, older));
    auto item = makeItem();
    EXPECT_EQ(names(*item), (QStringList{"ok"}));
    EXPECT_EQ(item->getLanguage(), 1);
}

TEST_F(UserConfigureItemTest, GarbageFileGivesAnEmptyList)
{
    ASSERT_TRUE(config_test::writeText(m_path, QByteArray("\x01\x02garbage\xff", 11)));
    auto item = makeItem();
    EXPECT_TRUE(item->getUsers().isEmpty());
}

}  // namespace
}  // namespace norva::pylon::cfg
