#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "configure/field_records.h"

namespace norva::pylon::uicore {
class CSettings;
}

namespace norva::pylon::cfg {

// One user's preferences in "setting.ini" of the user's profile folder. Opened by initSettings once
// the user is known. Every operation runs under the item's one lock, so the GUI thread and the
// middle-office worker threads may call it. Any thread.
class CSettingsConfigureItem
{
public:
    // The name of the profile folder used when a user's premobile can't name one.
    static constexpr char kFallbackFolder[] = "unknown_user";

    CSettingsConfigureItem();
    ~CSettingsConfigureItem();

    // The profile folder of a user: the profiles folder + premobile. A premobile that is empty or
    // holds anything but digits, "+" and "-" gives the fallback folder (WARN line). Creates nothing.
    static QString userProfileFolder(const QString& premobile);
    // Whether premobile can name a profile folder (not empty; digits, "+" and "-" only).
    static bool isProfileName(const QString& premobile);
    // userProfileFolder + "/setting.ini".
    static QString userSettingsFile(const QString& premobile);

    // Opens the store on the file (UTF-8 path). A second opening also loads the shortcuts and
    // applies the start-at-login setting.
    void initSettings(const std::string& path);
    bool isOpen() const;

    // Common values: -1 without a store; an absent key gets its default, which is written.
    int getAutoLocked();
    void setAutoLocked(int value);
    int getAutoLockedTime();
    void setAutoLockedTime(int value);
    int getOpenLogin();
    // Also writes (1) or removes (0) the desktop autostart entry of the program.
    void setOpenLogin(int value);
    int getSkin();
    int getUpColor();
    void setUpColor(int value);
    int getDevice();
    void setDevice(int value);
    int getMt5QuicklyOrder();
    void setMt5QuicklyOrder(int value);
    int getOptionPriceCheck();
    void setOptionPriceCheck(int value);
    int getOptionPriceCheckTime();
    void setOptionPriceCheckTime(int value);
    int getUsPrePost();
    void setUsPrePost(int value);

    void getRecentlyView(QStringList& list);
    // Writes the list; keys numbered at or above its length are removed.
    void setRecentlyView(const QStringList& list);

    void getShortCutKeyList(QList<ShortCutKeyItem>& list);
    // Keeps a copy and writes it; keys numbered at or above its length are removed.
    void setShortCutKeyList(const QList<ShortCutKeyItem>& list);
    // Reloads the shortcut list from the store, else from the keyboard file's list "1".
    void GetShortCutKeyList();

    void getHotList(std::vector<std::pair<QString, int>>& list);
    void setHotList(const std::vector<std::pair<QString, int>>& list);

    // Values of the most recently saved user of the saved-user list.
    int getLastUserAutoLogin();
    void setLastUserAutoLogin(int flag);
    QString getLastUserQrcodeRefreshToken();
    QString getLastUserQrcodeUserID();

private:
    int commonValue(const char* key, int defaultValue);
    void setCommonValue(const char* key, int value);
    void applyOpenLogin(int value);
    void SetShortCutKeyList();
    void GetShortCutKeyListLocked();
    void removeNumberedFrom(const QString& group, const QStringList& prefixes, int first);

    mutable std::recursive_mutex m_mutex;
    std::shared_ptr<uicore::CSettings> m_settings;
    QList<ShortCutKeyItem> m_shortCutKeyList;
};

}  // namespace norva::pylon::cfg
