#include "configure/user_configure_item.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include "common/log/norva_log.h"
#include "configure/load_warnings.h"
#include "common/utils/encrypted_file.h"
#include "core/UiCore/utils/app_path.h"
#include "platform/secret_store.h"

namespace norva::pylon::cfg {

namespace {

using nlohmann::json;

constexpr char kSecretService[] = "NorvaPylon";

// Store item names carry a digest of the account, so no name reaches a file name.
QString secretName(const char* kind, const QString& account)
{
    const QByteArray digest = QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("saved_user_%1_%2").arg(QLatin1String(kind), QString::fromLatin1(digest));
}

QString jsonString(const json& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return QString();
    }
    if (!it->is_string()) {
        throw std::runtime_error(std::string("key ") + key + " is not a string");
    }
    return QString::fromStdString(it->get<std::string>());
}

QString requiredString(const json& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        throw std::runtime_error(std::string("entry without the text ") + key);
    }
    return QString::fromStdString(it->get<std::string>());
}

void readInt(const json& object, const char* key, int& field)
{
    auto it = object.find(key);
    if (it != object.end() && !it->is_null()) {
        if (!it->is_number()) {
            throw std::runtime_error(std::string("key ") + key + " is not a number");
        }
        field = it->get<int>();
    }
}

bool isJsonText(const std::string& text)
{
    return json::accept(text);
}

}  // namespace

CUserConfigureItem::CUserConfigureItem() = default;
CUserConfigureItem::~CUserConfigureItem() = default;

QString CUserConfigureItem::filePath() const
{
    if (!m_strFilePath.isEmpty()) {
        return m_strFilePath;
    }
    return QDir(uicore::appPath(1)).filePath(QLatin1String(kFileName));
}

void CUserConfigureItem::setSecretStore(std::shared_ptr<norva::platform::CSecretStore> store)
{
    m_secretStore = std::move(store);
}

norva::platform::CSecretStore& CUserConfigureItem::secretStore()
{
    if (!m_secretStore) {
        m_secretStore = std::make_shared<norva::platform::CSecretStore>(kSecretService, uicore::appPath(0));
    }
    return *m_secretStore;
}

void CUserConfigureItem::Init(const std::string& /*appFolder*/)
{
    m_users.clear();
    const QString path = filePath();
    if (!QFileInfo::exists(path)) {
        NLOG_INFO << "no saved-user list at " << path;
        return;
    }
    std::string text;
    bool parsed = false;
    if (norva::pylon::utils::readEncryptedFile(path.toStdString(), text, isJsonText) && !text.empty()) {
        parsed = parseText(text);
    }
    if (!parsed) {
        // The older form: one QString written by QDataStream, not encrypted.
        QFile file(path);
        const bool opened = file.open(QIODevice::ReadOnly);
        NLOG_DEBUG << "saved-user list " << path << (opened ? " opened" : " not opened")
                   << " as the older form";
        if (opened) {
            QDataStream stream(&file);
            QString older;
            stream >> older;
            if (stream.status() == QDataStream::Ok && !older.isEmpty()) {
                parsed = parseText(older.toStdString());
            }
        }
        if (!parsed) {
            CFG_LOAD_WARN << "saved-user list " << path << " is in neither form; " << m_users.size()
                      << " entries kept";
        }
    }
    bool movedOut = false;
    loadSecrets(movedOut);
    if (movedOut) {
        save();
    }
}

bool CUserConfigureItem::parseText(const std::string& text)
{
    try {
        const json doc = json::parse(text);
        std::vector<json> elements;
        if (doc.is_array() || doc.is_object()) {
            for (const auto& element : doc) {
                elements.push_back(element);
            }
        } else {
            elements.push_back(doc);
        }
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const json& element = elements[i];
            if (i == 0) {
                if (element.is_boolean()) {
                    m_header.isPhone = element.get<bool>() ? 1 : 0;
                } else if (element.is_object()) {
                    readInt(element, "isPhone", m_header.isPhone);
                    auto flag = element.find("lastUpdateKlineFlag");
                    if (flag != element.end() && !flag->is_null()) {
                        if (!flag->is_string()) {
                            throw std::runtime_error("lastUpdateKlineFlag is not a string");
                        }
                        m_header.lastUpdateKlineFlag = QString::fromStdString(flag->get<std::string>());
                    }
                    readInt(element, "Skin", m_header.Skin);
                    readInt(element, "language", m_header.language);
                    readInt(element, "change", m_header.change);
                    readInt(element, "company", m_header.company);
                } else {
                    throw std::runtime_error("header is neither an object nor a boolean");
                }
                continue;
            }
            if (!element.is_object()) {
                throw std::runtime_error("entry is not an object");
            }
            CSavedUser user;
            user.type = requiredString(element, "type");
            user.namePre = requiredString(element, "namePre");
            user.name = requiredString(element, "name");
            user.psw = requiredString(element, "psw");
            user.autologin = jsonString(element, "autologin");
            user.qrcodeRefreshToken = jsonString(element, "qrcodeRefreshToken");
            user.qrcodeUserID = jsonString(element, "qrcodeUserID");
            user.premobile = jsonString(element, "premobile");
            user.companyUuID = jsonString(element, "companyUuID");
            m_users.append(user);
        }
        return true;
    } catch (const std::exception& e) {
        CFG_LOAD_WARN << "saved-user list does not parse: " << e.what();
        return false;
    }
}

void CUserConfigureItem::loadSecrets(bool& movedOut)
{
    movedOut = false;
    for (CSavedUser& user : m_users) {
        m_setStoredSecrets.insert(user.name);
        if (!user.psw.isEmpty() || !user.qrcodeRefreshToken.isEmpty()) {
            // An older file held them in clear; the save at the end of the load takes them out.
            movedOut = true;
            continue;
        }
        QByteArray secret;
        if (secretStore().load(secretName("psw", user.name), secret) == norva::platform::SecretStatus::Ok) {
            user.psw = QString::fromUtf8(secret);
        }
        secret.clear();
        if (secretStore().load(secretName("qrtoken", user.name), secret) ==
            norva::platform::SecretStatus::Ok) {
            user.qrcodeRefreshToken = QString::fromUtf8(secret);
        }
    }
}

void CUserConfigureItem::save()
{
    json array = json::array();
    array.push_back(json{{"Skin", m_header.Skin},
                         {"language", m_header.language},
                         {"change", m_header.change},
                         {"isPhone", m_header.isPhone},
                         {"company", m_header.company},
                         {"lastUpdateKlineFlag", m_header.lastUpdateKlineFlag.toStdString()}});
    QSet<QString> present;
    for (const CSavedUser& user : m_users) {
        array.push_back(json{{"type", user.type.toStdString()},
                             {"namePre", user.namePre.toStdString()},
                             {"name", user.name.toStdString()},
                             {"psw", ""},
                             {"autologin", user.autologin.toStdString()},
                             {"qrcodeRefreshToken", ""},
                             {"qrcodeUserID", user.qrcodeUserID.toStdString()},
                             {"premobile", user.premobile.toStdString()},
                             {"companyUuID", user.companyUuID.toStdString()}});
        present.insert(user.name);
        // An empty value leaves an empty item, which reads as none.
        secretStore().save(secretName("psw", user.name), user.psw.toUtf8());
        secretStore().save(secretName("qrtoken", user.name), user.qrcodeRefreshToken.toUtf8());
    }
    for (const QString& gone : m_setStoredSecrets) {
        if (!present.contains(gone)) {
            secretStore().save(secretName("psw", gone), QByteArray());
            secretStore().save(secretName("qrtoken", gone), QByteArray());
        }
    }
    m_setStoredSecrets = present;
    // nlohmann's objects keep their keys in ascending byte order.
    const std::string text = array.dump(-1, ' ', false, json::error_handler_t::replace);
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!norva::pylon::utils::writeEncryptedFile(path.toStdString(), text)) {
        CFG_LOAD_WARN << "can't write the saved-user list " << path;
    }
}

void CUserConfigureItem::AddUser(const CSavedUser& user)
{
    for (int i = 0; i < m_users.size(); ++i) {
        if (m_users[i].name == user.name) {
            m_users.remove(i);
            break;
        }
    }
    NLOG_DEBUG << " " << user.name;
    m_users.append(user);
    bool ok = false;
    const int type = user.type.toInt(&ok);
    m_header.isPhone = ok ? type : 0;
    save();
}

void CUserConfigureItem::DelUser(const QString& name)
{
    for (int i = 0; i < m_users.size(); ++i) {
        if (m_users[i].name == name) {
            NLOG_DEBUG << " " << m_users[i].name;
            m_users.remove(i);
            break;
        }
    }
    save();
}

QString CUserConfigureItem::FindLogincommpanyuuid(const QString& name) const
{
    QString found;
    for (const CSavedUser& user : m_users) {
        if (user.name == name) {
            found = user.companyUuID;
            break;
        }
    }
    NLOG_DEBUG << " m_companyUuID" << found;
    return found;
}

QString CUserConfigureItem::FindPremobileNumber(const QString& name) const
{
    QString found;
    for (const CSavedUser& user : m_users) {
        if (user.name == name) {
            found = user.premobile;
            break;
        }
    }
    NLOG_DEBUG << found;
    return found;
}

void CUserConfigureItem::UpdateLastAutoLoginState(const QString& name, bool autoLogin)
{
    for (CSavedUser& user : m_users) {
        if (user.name == name) {
            user.autologin = autoLogin ? QStringLiteral("1") : QStringLiteral("0");
            break;
        }
    }
    NLOG_DEBUG << name << " " << autoLogin;
    save();
}

void CUserConfigureItem::UpdateLogincommpanyuuid(const QString& name, const QString& companyUuid)
{
    for (CSavedUser& user : m_users) {
        if (user.name == name) {
            user.companyUuID = companyUuid;
            NLOG_DEBUG << user.companyUuID << "uuid:" << companyUuid;
            break;
        }
    }
    save();
}

QString CUserConfigureItem::getLastCompanyUuid() const
{
    return m_users.isEmpty() ? QString() : m_users.last().companyUuID;
}

void CUserConfigureItem::setChangeUser(bool change)
{
    m_header.change = change ? 1 : 0;
    save();
}

void CUserConfigureItem::setCompany(int company)
{
    m_header.company = company;
    save();
}

void CUserConfigureItem::setLanguage(int language)
{
    m_header.language = language;
    save();
}

}  // namespace norva::pylon::cfg
