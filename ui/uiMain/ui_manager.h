#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QtPlugin>

#include <functional>

#include "common/utils/singleton_t.h"

class QTimer;

namespace norva::pylon::ui {

class CPanelGroupWindow;

// What a holder of the UI manager may ask of every panel group. GUI thread.
class IUiManager
{
public:
    virtual ~IUiManager() = default;
    virtual void notifyLayoutChanging() = 0;
    virtual void refresh() = 0;
    virtual void loadAccountGroupSettings() = 0;
    virtual void saveLayoutToConfig() = 0;
    virtual void loadLayoutFromConfig() = 0;
};

}  // namespace norva::pylon::ui

Q_DECLARE_INTERFACE(norva::pylon::ui::IUiManager, "IUiManager")

namespace norva::pylon::ui {

// The owner of the user interface after login: one main window per panel group of the user
// layout, the groups' layouts, the 500 ms clock that gives every panel a tick (id 16) once a
// second, the one version check on the first tick, and the requests that concern every group.
// Created on first use, lives to the end of the process. GUI thread.
class CUiManager : public QObject, public IUiManager
{
    Q_OBJECT
    Q_INTERFACES(norva::pylon::ui::IUiManager)

public:
    static constexpr int kTickTimerId = 16;
    static constexpr int kTimerIntervalMs = 500;

    // The services the manager calls; tests give fakes. Empty members use the business center's.
    struct Services
    {
        std::function<void()> versionQuery;   // CProxyClient::VerUpgrade
        std::function<void()> syncLists;      // CProxyQuoteClient::SyncListsFromServer
        std::function<double()> clockSeconds; // GetTickCountSec
    };

    // The process-wide manager (CSingletonT); tests may make their own.
    static CUiManager* getInstance() { return utils::CSingletonT<CUiManager>::getInstance(); }

    CUiManager();
    ~CUiManager() override;

    void setServices(Services services) { m_services = std::move(services); }

    // After the login: layouts, windows shown, running, panels started, clock, plate lists.
    void init();
    bool isRunning() const { return m_bRunning; }
    void stop();
    void closeDockWindows();
    void showAllWindows();
    void setLayoutEditable(bool editable);
    void updateSkins(int a, int b);
    // Group 0's main window; the group is made when absent.
    CPanelGroupWindow* mainWindowOfDefaultGroup();
    QTimer* timer() const { return m_pTimer; }

    void notifyLayoutChanging() override;
    void refresh() override;
    void loadAccountGroupSettings() override;
    void saveLayoutToConfig() override;
    void loadLayoutFromConfig() override;

public slots:
    void slotBasketSettingChangedStr(QString text);
    void slotRunningOrders(int count);
    void slotTimeout();
    void slotSetRemindTask(bool bSet, QString popTitle);

private:
    void versionQuery();
    void syncLists();
    double nowSeconds() const;

    bool m_bRunning = false;
    bool m_bVersionRequested = false;
    QTimer* m_pTimer = nullptr;
    QMap<int, double> m_mapLastTick;
    Services m_services;
};

}  // namespace norva::pylon::ui
