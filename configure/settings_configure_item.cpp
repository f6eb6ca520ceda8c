/*
 * Holds one user's preferences in an ini store, in the groups Common, RecentlyView,
 * ShortCutKeyView and HotList. initSettings must come first: until then m_settings is null, access
 * to the store is refused with a warning, and the Common getters give -1. The recent and shortcut
 * lists are stored under numbered keys and read upward to the first gap, so their writers also
 * remove the numbers past the new end. Shortcuts are cached in m_shortCutKeyList as well. The
 * last-user methods work on the saved-user list of CConfigureMgr and need no open store.
 */
#include "configure/settings_configure_item.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/log/norva_log.h"
#include "common/utils/app_path.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/utils/settings.h"
#include "platform/autostart.h"

namespace norva::pylon::cfg {

namespace {

const QString kCommon = QStringLiteral("Common");
const QString kRecentlyView = QStringLiteral("RecentlyView");
const QString kShortCutKeyView = QStringLiteral("ShortCutKeyView");
const QString kHotList = QStringLiteral("HotList");

// getHotList ends its answer with this code and the flag 0.
const QString kHotListEnd = QStringLiteral("1");
// The order matters: getHotList walks this array and stops at the first code the store doesn't
// hold. A new code belongs at the end, or files without it would hide the codes after it.
const char* const kHotCodes[] = {"00700", "00175",  "00080",  "AAL",    "AAPL",
                                 "USEG",  "QMmain", "GCmain", "HSImain"};

void warnNotInit()
{
    qWarning() << "setting not init!";
}

bool isNoKeyText(const QString& value)
{
    const QString text = value.trimmed();
    return text == QStringLiteral("无") || text == QStringLiteral("無") || text == QLatin1String("None");
}

QString numbered(const char* key, int i)
{
    return QString::fromLatin1(key) + QString::number(i);
}

}  // namespace

CSettingsConfigureItem::CSettingsConfigureItem() = default;
CSettingsConfigureItem::~CSettingsConfigureItem() = default;

// The pattern lets no dot or slash through, so the name can't lead into another folder: "+12-34"
// passes, while "12/34", ".." and an empty text don't.
bool CSettingsConfigureItem::isProfileName(const QString& premobile)
{
    // \z, not $: a $ also matches before a final line end.
    static const QRegularExpression kAllowed(QStringLiteral("\\A[0-9+\\-]+\\z"));
    return kAllowed.match(premobile).hasMatch();
}

QString CSettingsConfigureItem::userProfileFolder(const QString& premobile)
{
    const QString profiles = QDir::cleanPath(uicore::appPath(1));
    if (isProfileName(premobile)) {
        const QString folder = QDir::cleanPath(profiles + '/' + premobile);
        // Both sides went through cleanPath, so like is compared with like. The slash at the end
        // keeps a sibling such as "profiles2" from passing for "profiles".
        if (folder.startsWith(profiles + '/')) {
            return QDir::toNativeSeparators(folder);
        }
    }
    NLOG_WARN << "premobile \"" << premobile << "\" can't name a profile folder; " << kFallbackFolder
              << " used";
    return QDir::toNativeSeparators(profiles + '/' + QLatin1String(kFallbackFolder));
}

QString CSettingsConfigureItem::userSettingsFile(const QString& premobile)
{
    return QDir(userProfileFolder(premobile)).filePath(QStringLiteral("setting.ini"));
}

void CSettingsConfigureItem::initSettings(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_settings) {
        m_settings = std::make_shared<uicore::CSettings>(path);
        return;
    }
    // The old store is let go before the new one is opened, as both may be on the same file.
    m_settings.reset();
    m_settings = std::make_shared<uicore::CSettings>(path);
    GetShortCutKeyListLocked();
    // Here -1 stands for an absent key, which is then stored as 0. The value goes through
    // setOpenLogin so that the autostart entry follows the newly opened file.
    int openLogin = m_settings->value(kCommon, QStringLiteral("openLogin"), -1).toInt();
    if (openLogin == -1) {
        setOpenLogin(0);
        openLogin = 0;
    }
    setOpenLogin(openLogin);
}

bool CSettingsConfigureItem::isOpen() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settings != nullptr;
}

// -1 has two uses: the answer without a store, and the mark of an absent key. A stored -1
// therefore reads as absent and is replaced: after setAutoLockedTime(-1), getAutoLockedTime gives
// 30 and writes 30.
int CSettingsConfigureItem::commonValue(const char* key, int defaultValue)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_settings) {
        warnNotInit();
        return -1;
    }
    const QVariant stored = m_settings->value(kCommon, QLatin1String(key), -1);
    bool ok = false;
    const int value = stored.toInt(&ok);
    // Text that isn't a number stays in the file and just the answer falls back, so the warning
    // comes again at the next read.
    if (!ok) {
        NLOG_WARN << m_settings->fileName() << ": Common/" << key << " is not a number (\""
                  << stored.toString() << "\"); default " << defaultValue << " used";
        return defaultValue;
    }
    if (value != -1) {
        return value;
    }
    // openLogin goes through setOpenLogin so that its default reaches the autostart entry too.
    // That call locks m_mutex a second time, which a recursive mutex allows.
    if (std::string(key) == "openLogin") {
        setOpenLogin(defaultValue);
    } else {
        m_settings->setValue(kCommon, QLatin1String(key), defaultValue);
    }
    return defaultValue;
}

void CSettingsConfigureItem::setCommonValue(const char* key, int value)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_settings) {
        warnNotInit();
        return;
    }
    m_settings->setValue(kCommon, QLatin1String(key), value);
}

// Reading can write: the first call on a file without the key stores 1. The getters below work the
// same way with their own defaults.
int CSettingsConfigureItem::getAutoLocked()
{
    return commonValue("autolocked", 1);
}
void CSettingsConfigureItem::setAutoLocked(int value)
{
    setCommonValue("autolocked", value);
}
int CSettingsConfigureItem::getAutoLockedTime()
{
    return commonValue("autolockedtime", 30);
}
void CSettingsConfigureItem::setAutoLockedTime(int value)
{
    setCommonValue("autolockedtime", value);
}
int CSettingsConfigureItem::getOpenLogin()
{
    return commonValue("openLogin", 0);
}
int CSettingsConfigureItem::getSkin()
{
    return commonValue("skin", 0);
}
int CSettingsConfigureItem::getUpColor()
{
    return commonValue("upColor", 0);
}
void CSettingsConfigureItem::setUpColor(int value)
{
    setCommonValue("upColor", value);
}
int CSettingsConfigureItem::getDevice()
{
    return commonValue("Device", 0);
}
void CSettingsConfigureItem::setDevice(int value)
{
    setCommonValue("Device", value);
}
int CSettingsConfigureItem::getMt5QuicklyOrder()
{
    return commonValue("mt5quicklyorder", 0);
}
void CSettingsConfigureItem::setMt5QuicklyOrder(int value)
{
    setCommonValue("mt5quicklyorder", value);
}
int CSettingsConfigureItem::getOptionPriceCheck()
{
    return commonValue("optionPriceCheck", 1);
}
void CSettingsConfigureItem::setOptionPriceCheck(int value)
{
    setCommonValue("optionPriceCheck", value);
}
int CSettingsConfigureItem::getOptionPriceCheckTime()
{
    return commonValue("optionPriceCheckTime", 3);
}
void CSettingsConfigureItem::setOptionPriceCheckTime(int value)
{
    setCommonValue("optionPriceCheckTime", value);
}
int CSettingsConfigureItem::getUsPrePost()
{
    return commonValue("usprepost", 0);
}
void CSettingsConfigureItem::setUsPrePost(int value)
{
    setCommonValue("usprepost", value);
}

// The lock is held through both steps, so two concurrent calls can't mix the stored value of one
// with the autostart change of the other.
void CSettingsConfigureItem::setOpenLogin(int value)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_settings) {
        warnNotInit();
        return;
    }
    m_settings->setValue(kCommon, QStringLiteral("openLogin"), value);
    applyOpenLogin(value);
}

void CSettingsConfigureItem::applyOpenLogin(int value)
{
    const QString executable = QCoreApplication::applicationFilePath();
    // The name is cut at the first dot: "/opt/app/viewer.bin" gives "viewer". A file name that
    // starts with a dot gives an empty name, and then no entry is touched.
    const QString name = QFileInfo(executable).fileName().section('.', 0, 0);
    if (name.isEmpty()) {
        return;
    }
    QString error;
    if (!norva::platform::setAutostart(name, executable, value != 0, &error)) {
        NLOG_WARN << "autostart entry not changed: " << error;
    }
}

// The caller must hold m_mutex and have checked m_settings. With the prefix "Item" and first = 3,
// "Item3" and "Item12" are removed, while "Item2", "Item03" and "Items" stay.
void CSettingsConfigureItem::removeNumberedFrom(const QString& group, const QStringList& prefixes, int first)
{
    // The list of keys is taken beforehand, so removing keys doesn't disturb the loop.
    const QStringList keys = m_settings->keys(group);
    for (const QString& key : keys) {
        for (const QString& prefix : prefixes) {
            if (!key.startsWith(prefix)) {
                continue;
            }
            bool ok = false;
            const QString digits = key.mid(prefix.size());
            const int number = digits.toInt(&ok);
            // Only the keys this item writes: the number in decimal without leading zeros.
            if (ok && number >= first && digits == QString::number(number)) {
                m_settings->remove(group, key);
            }
            // One matching prefix settles the key: no prefix the callers pass begins with another
            // one.
            break;
        }
    }
}

void CSettingsConfigureItem::getRecentlyView(QStringList& list)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    list.clear();
    if (!m_settings) {
        warnNotInit();
        return;
    }
    // The first missing number ends the list: with Item0, Item1 and Item3 stored, two entries are
    // returned.
    for (int i = 0;; ++i) {
        const QString key = numbered("Item", i);
        if (!m_settings->contains(kRecentlyView, key)) {
            break;
        }
        list.append(m_settings->value(kRecentlyView, key).toString());
    }
}

void CSettingsConfigureItem::setRecentlyView(const QStringList& list)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_settings) {
        warnNotInit();
        return;
    }
    // Declared after the lock and so destroyed before it, while m_mutex is still held.
    const uicore::CSettings::Batch batch(*m_settings);
    for (int i = 0; i < list.size(); ++i) {
        m_settings->setValue(kRecentlyView, numbered("Item", i), list[i]);
    }
    // Without this a shortened list would grow back: when three entries replace five, Item3 and
    // Item4 would still be read. An empty list removes them all.
    removeNumberedFrom(kRecentlyView, {QStringLiteral("Item")}, list.size());
}

void CSettingsConfigureItem::getShortCutKeyList(QList<ShortCutKeyItem>& list)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    list = m_shortCutKeyList;
}

// The cached list is replaced even when no store is open. Just the write is skipped then, and the
// next load from a store discards the change.
void CSettingsConfigureItem::setShortCutKeyList(const QList<ShortCutKeyItem>& list)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_shortCutKeyList = list;
    SetShortCutKeyList();
}

// Takes no lock itself; setShortCutKeyList calls it with m_mutex held.
void CSettingsConfigureItem::SetShortCutKeyList()
{
    if (!m_settings) {
        warnNotInit();
        return;
    }
    const uicore::CSettings::Batch batch(*m_settings);
    for (int i = 0; i < m_shortCutKeyList.size(); ++i) {
        const ShortCutKeyItem& item = m_shortCutKeyList[i];
        m_settings->setValue(kShortCutKeyView, numbered("id", i), item.field_id);
        m_settings->setValue(kShortCutKeyView, numbered("value", i), item.value);
        m_settings->setValue(kShortCutKeyView, numbered("name_en", i), item.name_en);
        m_settings->setValue(kShortCutKeyView, numbered("name_tr", i), item.name_tr);
        m_settings->setValue(kShortCutKeyView, numbered("name_zh", i), item.name_zh);
        NLOG_INFO << "SetShortCutKeyList:" << item.field_id << "value:" << item.value;
    }
    removeNumberedFrom(kShortCutKeyView,
                       {QStringLiteral("id"), QStringLiteral("value"), QStringLiteral("name_en"),
                        QStringLiteral("name_tr"), QStringLiteral("name_zh")},
                       m_shortCutKeyList.size());
    NLOG_INFO << "SetShortCutKeyList------------------end";
}

void CSettingsConfigureItem::GetShortCutKeyList()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    GetShortCutKeyListLocked();
}

// The caller holds m_mutex. The cache is cleared first, so without a store the list ends up empty
// and the defaults aren't loaded either.
void CSettingsConfigureItem::GetShortCutKeyListLocked()
{
    NLOG_INFO << "GetShortCutKeyList------------------start ";
    m_shortCutKeyList.clear();
    if (!m_settings) {
        warnNotInit();
        return;
    }
    for (int i = 0;; ++i) {
        // The id key alone decides whether entry i exists; its other four keys are read without a
        // check.
        if (!m_settings->contains(kShortCutKeyView, numbered("id", i))) {
            break;
        }
        ShortCutKeyItem item;
        item.field_id = m_settings->value(kShortCutKeyView, numbered("id", i)).toString();
        item.value = m_settings->value(kShortCutKeyView, numbered("value", i)).toString();
        // Older files hold the shortcut page's "无" (in the language of the day) for no key.
        if (isNoKeyText(item.value)) {
            item.value.clear();
        }
        item.name_en = m_settings->value(kShortCutKeyView, numbered("name_en", i)).toString();
        item.name_tr = m_settings->value(kShortCutKeyView, numbered("name_tr", i)).toString();
        item.name_zh = m_settings->value(kShortCutKeyView, numbered("name_zh", i)).toString();
        NLOG_INFO << "GetShortCutKeyList------ " << item.value << "   "
                  << "id:" << item.field_id;
        m_shortCutKeyList.append(item);
    }
    // The defaults go into the cache but not into the file, which gets them with the next
    // setShortCutKeyList. A list that was saved empty also comes back as the defaults.
    if (m_shortCutKeyList.isEmpty()) {
        NLOG_INFO << " load form defaultconfig ";
        const auto defaults =
            CConfigureMgr::getInstance()->getHotKeyBoardItem()->getFieldList(QStringLiteral("1"));
        if (defaults) {
            m_shortCutKeyList = *defaults;
        }
    }
    NLOG_INFO << "GetShortCutKeyList------------------end ";
}

// Appends to the list without clearing it. With 00700 stored as "1", 00175 as "0" and 00080
// absent, it adds (00700, 1) and the end pair (1, 0).
void CSettingsConfigureItem::getHotList(std::vector<std::pair<QString, int>>& list)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_settings) {
        warnNotInit();
        return;
    }
    bool anyFound = false;
    for (const char* code : kHotCodes) {
        const QString key = QLatin1String(code);
        if (!m_settings->contains(kHotList, key)) {
            // Nothing is stored yet, so the list stays untouched, without the end pair. A stored
            // list with no code switched on gives the end pair alone.
            if (!anyFound) {
                return;
            }
            break;
        }
        anyFound = true;
        if (m_settings->value(kHotList, key).toString() == QLatin1String("1")) {
            list.emplace_back(key, 1);
        }
    }
    list.emplace_back(kHotListEnd, 0);
}

// Codes that are not in the list keep their stored flag. Flags are written as text, and getHotList
// takes just "1" as on.
void CSettingsConfigureItem::setHotList(const std::vector<std::pair<QString, int>>& list)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_settings) {
        warnNotInit();
        return;
    }
    const uicore::CSettings::Batch batch(*m_settings);
    for (const auto& [code, flag] : list) {
        // The callers write back what getHotList gave them: its end pair is no code. A file
        // written before this knew it loses the stray key.
        if (code == kHotListEnd && flag == 0) {
            m_settings->remove(kHotList, code);
            continue;
        }
        m_settings->setValue(kHotList, code, QString::number(flag));
    }
}

int CSettingsConfigureItem::getLastUserAutoLogin()
{
    const auto users = CConfigureMgr::getInstance()->getUserItem()->getUsers();
    if (users.isEmpty()) {
        return 0;
    }
    // The last entry is the most recently saved user. A value that isn't a number reads as 0.
    return users.last().autologin.toInt();
}

void CSettingsConfigureItem::setLastUserAutoLogin(int flag)
{
    auto* item = CConfigureMgr::getInstance()->getUserItem();
    const auto users = item->getUsers();
    if (!users.isEmpty()) {
        item->UpdateLastAutoLoginState(users.last().name, flag != 0);
    }
}

QString CSettingsConfigureItem::getLastUserQrcodeRefreshToken()
{
    const auto users = CConfigureMgr::getInstance()->getUserItem()->getUsers();
    return users.isEmpty() ? QString() : users.last().qrcodeRefreshToken;
}

QString CSettingsConfigureItem::getLastUserQrcodeUserID()
{
    const auto users = CConfigureMgr::getInstance()->getUserItem()->getUsers();
    return users.isEmpty() ? QString() : users.last().qrcodeUserID;
}

}  // namespace norva::pylon::cfg
