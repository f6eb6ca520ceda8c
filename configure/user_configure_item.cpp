#include "configure/user_configure_item.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <limits>

#include "common/log/norva_log.h"
#include "common/utils/app_path.h"
#include "configure/load_warnings.h"
#include "common/utils/encrypted_file.h"
#include "configure/saved_user_secrets.h"
#include "platform/secret_store.h"

namespace norva::pylon::cfg {

namespace {

using nlohmann::json;

// The names an earlier version gave the saved users' secrets: a bare digest of the account, kept
// in the keyring or in a plain file of the data folder. Found ones are moved and removed.
constexpr char kLegacySecretService[] = "NorvaPylon";

QString legacySecretName(const char* kind, const QString& account)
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
        // Compared as a double first: a conversion of a value outside int is undefined.
        const double value = it->get<double>();
        const bool inRange = it->is_number_unsigned()
                                 ? it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                 : value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        if (!inRange) {
            throw std::runtime_error(std::string("key ") + key + " is out of range");
        }
        field = it->get<int>();
    }
}

bool isJsonText(const std::string& text)
{
    return json::accept(text);
}

bool isHeaderObject(const json& object)
{
    return object.is_object() && !object.contains("name") &&
           (object.contains("isPhone") || object.contains("Skin") || object.contains("language"));
}

// The end of the flat JSON object that opens at text[start] ('{'), or npos: entries hold no
// nested objects, so the first '}' outside a string closes it.
std::size_t objectEnd(const std::string& text, std::size_t start)
{
    bool inString = false;
    for (std::size_t i = start + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            return std::string::npos;
        } else if (c == '}') {
            return i;
        }
    }
    return std::string::npos;
}

// The older form is a QDataStream QString: a big-endian byte count, then UTF-16 text of JSON.
bool isOlderForm(const QString& path)
{
    QFile file(path);
    if (file.size() > CUserConfigureItem::kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QDataStream stream(&file);
    QString older;
    stream >> older;
    return stream.status() == QDataStream::Ok && isJsonText(older.toStdString());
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

void CUserConfigureItem::setSecretVault(std::shared_ptr<ISecretVault> vault)
{
    m_vault = std::move(vault);
    m_secrets.reset();
}

CSavedUserSecrets& CUserConfigureItem::secrets()
{
    if (!m_secrets) {
        m_secrets = std::make_unique<CSavedUserSecrets>(m_vault);
    }
    return *m_secrets;
}

void CUserConfigureItem::Init(const std::string& /*appFolder*/)
{
    m_users.clear();
    m_kept.clear();
    const QString path = filePath();
    const QFileInfo info(path);
    if (!info.exists()) {
        NLOG_INFO << "no saved-user list at " << path;
        return;
    }
    if (!norva::pylon::utils::fileCipherReady() && !isOlderForm(path)) {
        // Not damage: the key is away for this run. The file keeps the users for the next one.
        m_bLocked = true;
        CFG_LOAD_WARN << "the saved-user list " << path << " is sealed with a key that can't be read now (keyring "
                         "away): no saved users in this run, and nothing is saved over the file";
        norva::pylon::utils::noteSealedFilesLocked();
        return;
    }
    Parse parsed = Parse::Nothing;
    std::string text;
    if (info.size() > kMaxFileBytes) {
        CFG_LOAD_WARN << "saved-user list " << path << " is " << info.size() << " bytes; not read";
    } else if (norva::pylon::utils::readEncryptedFile(path.toStdString(), text, isJsonText) && !text.empty()) {
        parsed = parseText(text);
    }
    if (parsed == Parse::Nothing && info.size() <= kMaxFileBytes) {
        // The older form: one QString written by QDataStream, not encrypted.
        QFile file(path);
        const bool opened = file.open(QIODevice::ReadOnly);
        NLOG_DEBUG << "saved-user list " << path << (opened ? " opened" : " not opened") << " as the older form";
        if (opened) {
            QDataStream stream(&file);
            QString older;
            stream >> older;
            if (stream.status() == QDataStream::Ok && !older.isEmpty()) {
                parsed = parseText(older.toStdString());
            }
        }
    }
    if (parsed == Parse::Nothing && info.size() <= kMaxFileBytes) {
        // Damaged ciphertext garbles only the bytes around the damage: read what is left.
        text.clear();
        if (norva::pylon::utils::readEncryptedFile(path.toStdString(), text)) {
            parsed = salvageText(text);
        }
    }
    if (parsed != Parse::Whole) {
        CFG_LOAD_WARN << "saved-user list " << path << " is damaged; " << m_users.size()
                      << " entries kept";
        keepDamagedCopy(path);
    }
    bool movedOut = false;
    loadSecrets(movedOut);
    if (movedOut) {
        save();
    }
}

void CUserConfigureItem::keepDamagedCopy(const QString& path)
{
    const QString aside = norva::pylon::utils::damagedCopyPath(path);
    if (QFile::copy(path, aside)) {
        // A copy keeps its source's mode; the list holds phone numbers.
        QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        CFG_LOAD_WARN << "the damaged saved-user list is kept as " << aside;
    } else {
        CFG_LOAD_WARN << "can't keep the damaged saved-user list as " << aside;
    }
}

void CUserConfigureItem::readHeader(const json& element)
{
    if (element.is_boolean()) {
        m_header.isPhone = element.get<bool>() ? 1 : 0;
        return;
    }
    if (!element.is_object()) {
        throw std::runtime_error("header is neither an object nor a boolean");
    }
    CSavedUserHeader header = m_header;
    readInt(element, "isPhone", header.isPhone);
    auto flag = element.find("lastUpdateKlineFlag");
    if (flag != element.end() && !flag->is_null()) {
        if (!flag->is_string()) {
            throw std::runtime_error("lastUpdateKlineFlag is not a string");
        }
        header.lastUpdateKlineFlag = QString::fromStdString(flag->get<std::string>());
    }
    readInt(element, "Skin", header.Skin);
    readInt(element, "language", header.language);
    readInt(element, "change", header.change);
    readInt(element, "company", header.company);
    m_header = header;
}

bool CUserConfigureItem::readEntry(const json& element)
{
    try {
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
        return true;
    } catch (const std::exception& e) {
        CFG_LOAD_WARN << "saved-user entry " << m_users.size() + 1 << " skipped: " << e.what();
        return false;
    }
}

CUserConfigureItem::Parse CUserConfigureItem::parseText(const std::string& text)
{
    json doc;
    try {
        doc = json::parse(text);
    } catch (const std::exception& e) {
        CFG_LOAD_WARN << "saved-user list does not parse: " << e.what();
        return Parse::Nothing;
    }
    std::vector<json> elements;
    if (doc.is_array() || doc.is_object()) {
        for (const auto& element : doc) {
            elements.push_back(element);
        }
    } else {
        elements.push_back(doc);
    }
    bool whole = true;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i == 0) {
            try {
                readHeader(elements[i]);
            } catch (const std::exception& e) {
                CFG_LOAD_WARN << "saved-user header skipped: " << e.what();
                whole = false;
            }
            continue;
        }
        whole = readEntry(elements[i]) && whole;
    }
    return whole ? Parse::Whole : Parse::Partly;
}

CUserConfigureItem::Parse CUserConfigureItem::salvageText(const std::string& text)
{
    bool found = false;
    std::size_t at = text.find('{');
    while (at != std::string::npos) {
        const std::size_t end = objectEnd(text, at);
        if (end == std::string::npos) {
            at = text.find('{', at + 1);
            continue;
        }
        json element;
        try {
            element = json::parse(text.begin() + static_cast<std::ptrdiff_t>(at),
                                  text.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        } catch (const std::exception&) {
            at = text.find('{', at + 1);
            continue;
        }
        if (isHeaderObject(element)) {
            try {
                readHeader(element);
                found = true;
            } catch (const std::exception&) {
            }
        } else if (element.is_object() && element.contains("name")) {
            found = readEntry(element) || found;
        }
        at = text.find('{', end + 1);
    }
    return found ? Parse::Partly : Parse::Nothing;
}

void CUserConfigureItem::warnNoKeyring()
{
    if (!m_bWarnedNoKeyring) {
        m_bWarnedNoKeyring = true;
        CFG_LOAD_WARN << "no desktop keyring (Secret Service) answers: saved passwords and QR-code logins "
                         "are not kept, and the users type them again";
    }
}

bool CUserConfigureItem::moveLegacySecrets(CSavedUser& user)
{
    norva::platform::CSecretStore legacy(QString::fromLatin1(kLegacySecretService), uicore::appPath(0));
    bool moved = false;
    const std::pair<const char*, QString*> kinds[] = {{"psw", &user.psw}, {"qrtoken", &user.qrcodeRefreshToken}};
    for (const auto& [kind, field] : kinds) {
        const QString name = legacySecretName(kind, user.name);
        QByteArray secret;
        const norva::platform::SecretStatus status = legacy.load(name, secret);
        if (status == norva::platform::SecretStatus::NotFound || status == norva::platform::SecretStatus::Unknown) {
            continue;
        }
        if (status == norva::platform::SecretStatus::Ok && field->isEmpty()) {
            *field = QString::fromUtf8(secret);
        }
        if (!legacy.remove(name)) {
            CFG_LOAD_WARN << "an old saved secret can't be removed";
        }
        moved = true;
    }
    return moved;
}

void CUserConfigureItem::loadSecrets(bool& movedOut)
{
    movedOut = false;
    for (CSavedUser& user : m_users) {
        // An older file held them in clear; the save at the end of the load takes them out.
        movedOut = !user.psw.isEmpty() || !user.qrcodeRefreshToken.isEmpty() || movedOut;
        movedOut = moveLegacySecrets(user) || movedOut;
        KeptSecrets kept;
        kept.psw = secrets().get(CSavedUserSecrets::Kind::Password, user.name);
        kept.qrToken = secrets().get(CSavedUserSecrets::Kind::QrToken, user.name);
        if (user.psw.isEmpty()) {
            user.psw = kept.psw;
        }
        if (user.qrcodeRefreshToken.isEmpty()) {
            user.qrcodeRefreshToken = kept.qrToken;
        }
        m_kept.insert(user.name, kept);
    }
    if (!m_users.isEmpty() && !secrets().isAvailable()) {
        warnNoKeyring();
    }
}

void CUserConfigureItem::save()
{
    if (m_bLocked) {
        NLOG_INFO << "saved-user list not saved: its key can't be read in this run";
        return;
    }
    json array = json::array();
    array.push_back(json{{"Skin", m_header.Skin},
                         {"language", m_header.language},
                         {"change", m_header.change},
                         {"isPhone", m_header.isPhone},
                         {"company", m_header.company},
                         {"lastUpdateKlineFlag", m_header.lastUpdateKlineFlag.toStdString()}});
    QHash<QString, KeptSecrets> kept;
    bool lost = false;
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
        // Only what changed goes to the keyring.
        const KeptSecrets before = m_kept.value(user.name);
        KeptSecrets now = before;
        if (user.psw != before.psw) {
            if (secrets().set(CSavedUserSecrets::Kind::Password, user.name, user.psw)) {
                now.psw = user.psw;
            } else {
                lost = true;
            }
        }
        if (user.qrcodeRefreshToken != before.qrToken) {
            if (secrets().set(CSavedUserSecrets::Kind::QrToken, user.name, user.qrcodeRefreshToken)) {
                now.qrToken = user.qrcodeRefreshToken;
            } else {
                lost = true;
            }
        }
        kept.insert(user.name, now);
    }
    for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it) {
        if (!kept.contains(it.key()) && !secrets().forget(it.key())) {
            lost = true;
        }
    }
    m_kept = kept;
    if (lost) {
        warnNoKeyring();
    }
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
    NLOG_DEBUG << " company of a saved user " << (found.isEmpty() ? "none" : "found");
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
            // The company id is the account's, never logged.
            NLOG_DEBUG << "company of a saved user updated";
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
