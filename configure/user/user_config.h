#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <cstdint>

#include "configure/user/layout_window.h"

namespace norva::pylon::user {

// The windows of one panel group for one trade type.
struct TypedLayoutConfig
{
    int tradeType = 0;
    QVector<CLayoutWindow> windows;
};

// One panel group's stored layouts by trade type (MianNavTreeType values).
struct PanelGroupConfig
{
    int id = 0;
    int tradeType = 0;
    QMap<int, TypedLayoutConfig> typedLayouts;
    int lastTradeType = 0;
    QString navtree;
};

struct LayoutTemplateConfig
{
    QString name;
    int tradeType = 0;
    QVector<CLayoutWindow> windows;
};

// The content of the user layout file "Config.xml" (version 4) in memory. GUI thread.
class CUserConfig : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFileVersion = 4;

    CUserConfig();

    // Reads the user file (in the user's data folder); without one, or when it is damaged, the
    // installation's shared "Config.xml" beside the executable, else the default
    // "clientConfig.xml". A damaged user file is moved aside as "Config.xml.bad" (numbered when
    // that exists); the installation's files are only read. A user file whose key can't be read
    // (keyring away) is left as it is, and this run neither reads nor saves it.
    void load(const QString& userFolder);
    // Writes the user file, encrypted, as version 4; not in a run whose key can't be read.
    void save();
    // Makes the group's layout of that trade type a copy of the default one.
    void resetGroupFromDefault(int groupId, int tradeType);

    // The files load and save use.
    QString userFilePath() const;
    static QString sharedFilePath();
    static QString defaultFilePath();

    QString m_strUserFolder;
    QMap<int, PanelGroupConfig> m_mapDefaultLayout;
    QMap<int, PanelGroupConfig> m_mapLayout;
    QList<LayoutTemplateConfig> m_lstTemplates;
    bool m_bUseNetTime = false;
    bool m_bRemindAgreement = true;
    bool m_bEnableDockDrag = true;
    bool m_bDockHeaderAutoHide = false;
    std::int64_t m_nLastRequestStockList = 0;
    bool m_bConfirmOrder = true;
    bool m_bConfirmCancel = true;
    bool m_bConfirmClose = true;
    int m_nVersion = -1;
    bool m_bLocked = false;  // the key of the user file can't be read in this run

signals:
    void sigShouldHintAlgorithm(bool hint);
};

// The process-wide owner of the current layout configuration. GUI thread.
class CUserManager : public QObject
{
    Q_OBJECT

public:
    CUserManager();
    ~CUserManager() override;

    // Creates the current configuration on the first call.
    void initConfigs();
    CUserConfig* currentConfig() const { return m_pCurConfig; }

signals:
    void sigConfigSyncToService();

public slots:
    void slot_saveConfig();

private:
    bool m_bConfigsCreated = false;
    CUserConfig* m_pCurConfig = nullptr;  // owned
};

// The current configuration of the process-wide user manager; null before initConfigs.
CUserConfig* GetCurrentUserConfig();

}  // namespace norva::pylon::user
