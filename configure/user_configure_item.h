#pragma once

#include <QSet>
#include <QString>
#include <QVector>

#include <memory>
#include <string>

#include "configure/configure_base.h"

namespace norva::platform {
class CSecretStore;
}

namespace norva::pylon::cfg {

// One saved account of the login page. psw and qrcodeRefreshToken live in the protected secret
// store, never in the file.
struct CSavedUser
{
    QString type;  // "0" e-mail, "1" phone, "3" QR code
    QString namePre;
    QString name;  // the key of the list
    QString psw;
    QString autologin;  // "1" or "0"
    QString qrcodeRefreshToken;
    QString qrcodeUserID;
    QString premobile;
    QString companyUuID;
};

// Per-installation choices known before anyone logs in.
struct CSavedUserHeader
{
    int Skin = 0;
    int language = 0;  // 0 simplified Chinese, 1 traditional Chinese, 2 English
    int change = 0;
    int isPhone = 0;
    int company = 0;
    QString lastUpdateKlineFlag;
};

// The saved-user list "userCfg.dat" in the profiles folder: a JSON array (header, then one object
// per account) encrypted as a whole. The GUI thread owns the item; other threads only read the
// header's single integers.
class CUserConfigureItem : public ConfigureBase
{
public:
    static constexpr char kFileName[] = "userCfg.dat";

    CUserConfigureItem();
    ~CUserConfigureItem() override;

    // The folder argument is not used: the file lies in the profiles folder. GUI thread.
    void Init(const std::string& appFolder) override;

    QVector<CSavedUser> getUsers() const { return m_users; }
    // Replaces an entry of the same name (moved to the end) and saves.
    void AddUser(const CSavedUser& user);
    // Removes the entry whose name equals the text exactly; saves in any case.
    void DelUser(const QString& name);
    QString FindLogincommpanyuuid(const QString& name) const;
    QString FindPremobileNumber(const QString& name) const;
    void UpdateLastAutoLoginState(const QString& name, bool autoLogin);
    void UpdateLogincommpanyuuid(const QString& name, const QString& companyUuid);
    QString getLastCompanyUuid() const;

    int getIsPhone() const { return m_header.isPhone; }
    int getSkin() const { return m_header.Skin; }
    // Any thread.
    int getLanguage() const { return m_header.language; }
    // Any thread.
    int getCompany() const { return m_header.company; }
    bool isChangeUser() const { return m_header.change != 0; }
    void setChangeUser(bool change);
    void setCompany(int company);
    void setLanguage(int language);
    CSavedUserHeader getHeader() const { return m_header; }

    void setAgreeTerms(bool agree) { m_bAgreeTerms = agree; }
    void setAutoLogin(bool autoLogin) { m_bAutoLogin = autoLogin; }
    void setRememberPassword(bool remember) { m_bRememberPassword = remember; }
    bool isAgreeTerms() const { return m_bAgreeTerms; }
    bool isAutoLogin() const { return m_bAutoLogin; }
    bool isRememberPassword() const { return m_bRememberPassword; }

    // Where the file lies and which secret store holds the passwords; set before Init (tests and
    // start-up). Defaults: the profiles folder, and the store of the per-user data folder.
    void setFilePath(const QString& path) { m_strFilePath = path; }
    QString filePath() const;
    void setSecretStore(std::shared_ptr<norva::platform::CSecretStore> store);

private:
    bool parseText(const std::string& text);
    void loadSecrets(bool& movedOut);
    void save();
    norva::platform::CSecretStore& secretStore();

    CSavedUserHeader m_header;
    QVector<CSavedUser> m_users;
    QSet<QString> m_setStoredSecrets;  // names whose secrets the store may hold
    bool m_bAgreeTerms = false;
    bool m_bAutoLogin = false;
    bool m_bRememberPassword = false;
    QString m_strFilePath;
    std::shared_ptr<norva::platform::CSecretStore> m_secretStore;
};

}  // namespace norva::pylon::cfg
