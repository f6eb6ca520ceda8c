#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "configure/configure_base.h"

namespace norva::pylon::cfg {

class CSavedUserSecrets;
class ISecretVault;

// One saved account of the login page. psw and qrcodeRefreshToken live in the desktop keyring
// (CSavedUserSecrets), never in the file; without a keyring they are not kept.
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
// per account) encrypted as a whole. A damaged file is kept as "userCfg.dat.bad" (numbered when
// that exists) before anything replaces it, and every entry that can still be read is kept. A file
// whose key can't be read (keyring away) is not damaged: the run starts with no saved users and
// saves nothing over it. The GUI thread owns the item; other
// threads only read the header's single integers.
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

    // Where the file lies and which vault holds the passwords; set before Init (tests and
    // start-up). Defaults: the profiles folder, and the desktop keyring.
    void setFilePath(const QString& path) { m_strFilePath = path; }
    QString filePath() const;
    void setSecretVault(std::shared_ptr<ISecretVault> vault);
    // The saved users' passwords and QR tokens. GUI thread.
    CSavedUserSecrets& secrets();

    // Largest userCfg.dat read; a larger one counts as damaged.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

private:
    enum class Parse
    {
        Whole,    // every element read
        Partly,   // some elements skipped
        Nothing,  // not the saved-user JSON at all
    };
    Parse parseText(const std::string& text);
    Parse salvageText(const std::string& text);
    void readHeader(const nlohmann::json& element);
    bool readEntry(const nlohmann::json& element);
    void loadSecrets(bool& movedOut);
    bool moveLegacySecrets(CSavedUser& user);
    void keepDamagedCopy(const QString& path);
    void warnNoKeyring();
    void save();

    struct KeptSecrets
    {
        QString psw;
        QString qrToken;
    };

    CSavedUserHeader m_header;
    QVector<CSavedUser> m_users;
    QHash<QString, KeptSecrets> m_kept;  // what the vault holds per account, as far as known
    bool m_bWarnedNoKeyring = false;
    bool m_bLocked = false;  // the file's key can't be read in this run: nothing is saved over it
    bool m_bAgreeTerms = false;
    bool m_bAutoLogin = false;
    bool m_bRememberPassword = false;
    QString m_strFilePath;
    std::shared_ptr<ISecretVault> m_vault;
    std::unique_ptr<CSavedUserSecrets> m_secrets;
};

}  // namespace norva::pylon::cfg
