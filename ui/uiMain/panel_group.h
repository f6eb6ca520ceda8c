#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

#include <memory>

#include "client_type_def.pb.h"
#include "common/msg/message_ptr.h"

class QWidget;

namespace norva::pylon::uicore {
class CLayoutPage;
class IDockableWidget;
class IDockElement;
class IDockWindow;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

using norva::pylon::client::MianNavTreeType;

class CPanelGroupWindow;

// The page a trade-account login was started from (0 the settings safety page, 1 the trade
// panel, 2 the account overview, 3 the Hong Kong IPO page); each acts on a trade login status
// only when it is the origin. GUI thread.
int tradeLoginOrigin();
void setTradeLoginOrigin(int origin);

// One independent set of trading screens: its main window, its floating dock windows and the
// panels they show. Keeps one pool of panels and one set of dock trees per trade type it has
// shown, so that switching the trade type back and forth reuses them. Panels of the group talk to
// each other only through its signals and slots; nothing crosses groups except the data center,
// the UI manager and the layout lock. Lives until the process ends. GUI thread.
class CPanelGroup : public QObject, public std::enable_shared_from_this<CPanelGroup>
{
    Q_OBJECT

public:
    using PanelList = QList<QPointer<uicore::IDockableWidget>>;
    using PanelPools = QMap<int, QMap<QString, PanelList>>;
    using RootList = QVector<QPointer<uicore::IDockElement>>;

    CPanelGroup(int groupId, QObject* parent = nullptr);
    ~CPanelGroup() override;

    int groupId() const { return m_nGroupId; }
    MianNavTreeType currentTradeType() const { return m_eCurrentTradeType; }
    // The panel for one tab page of a stored layout: a free pooled panel of the page's key and
    // the trade type (0: the current one), else a new one from the factory. Null for a key the
    // factory does not know. A new panel is made under parent (its tab page) where its class
    // allows (registerPanelMaker).
    uicore::IDockableWidget* acquireWidget(const uicore::CLayoutPage* page, MianNavTreeType tradeType,
                                           QWidget* parent = nullptr);
    // A new panel of the key (an ITradeDockableWidget) wired to this group; null for an unknown
    // key. The caller owns it. Defined with the panel table.
    QObject* createWidget(const QString& key, MianNavTreeType tradeType, QWidget* parent = nullptr);

    void addWindow(uicore::IDockWindow* window);
    // The group's main window, or null.
    CPanelGroupWindow* mainWindow() const;
    // The main window first, then the floating windows, so those end up above it.
    void showWindows();
    void closeWindows();
    void setLayoutEditable(bool editable);

    // Broadcasts to the pooled panels (ascending trade type, key, list order).
    void updatePanelSkins(int a, int b);
    void notifyLayoutChanging();
    void refreshPanels();
    void loadAccountGroupSettings();
    // Once the windows are shown and the UI manager runs: every panel's onUiStarted, then the web
    // views of the trade type shown, as entering it makes them.
    void startPanels();
    void timerTick(int timerId);
    // Takes every panel and dock tree of the group down: all panels free in their pools, no dock
    // trees; the main window stays in the window set.
    void resetPanels();

    // Layouts (start-up, trade-type switch, save).
    void loadAllWindows();
    void loadLayoutFromConfig();
    void releaseWindowsElement();
    void parkLiveLayouts();
    void saveLayoutToConfig();
    void applyTradeType(int tradeType);

    const PanelPools& panelPools() const { return m_mapPanels; }
    QSet<uicore::IDockWindow*> windows() const { return m_setWindows; }
    const QMap<int, RootList>& dockRoots() const { return m_mapRoots; }
    QString navigationText() const { return m_strNavTree; }

signals:
    void sigShowTradingPage(int i);
    void sigKeyChange(int key);
    void sigSelectStock(QString code);
    void sigGlobalEvent(int nEvent);
    void sigAutoAcceptChanged(norva::pylon::client::MianNavTreeType tradeType, bool on);
    void sigBasketSettingChangedStr(QString text);
    void sigRunningOrders(int count);
    void sigDispachPriceDataChange(QString qsPrice);
    void sigDispachAccountDataChange(norva::pylon::data::IMessagePtr accountPtr);
    void sigDispachUserDataChange(norva::pylon::data::IMessagePtr userPtr);
    void sigDispatchCashApplyInfoChange(norva::pylon::data::IMessagePtr cashApplyPtr);
    void sigDispatchRouteGroupChange(norva::pylon::data::IMessagePtr pRouteGroup);
    void sigDispatchPositionStaticChange(norva::pylon::data::IMessagePtr staticPtr);
    void sigDispatchOrderDataChange(norva::pylon::data::IMessagePtr staticPtr);
    void sigDispatchQuoterDataChange(norva::pylon::data::IMessagePtr quoterDataPtr);
    void sigDispatchInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void sigResetButtons();
    void sigSettingDataChanged(int type, int value);
    void sigTradeModifyClicked(QString sParam, void* pParam);
    void sigTradeCancelClicked(QString sParam, void* pParam);
    void sigHoldTradeModefyClicked(QString sParam, void* pParam);
    void sigHoldTradeAllCancelClicked(QString sParam, void* pParam);
    void sigHoldTradeCancelClicked(QString sParam, void* pParam);
    void sigOrderHisClicked(int type);
    void sigIPOSubClicked();
    void sigMt5ReleaseWeb();
    void sigMt5CreateWeb();
    void sigNewsReleaseWeb();
    void sigNewsCreateWeb();
    void sigIPOReleaseWeb();
    void sigIPOCreateWeb();
    void sigTradeReleaseWeb();
    void sigTradeCreateWeb();
    void sigSelfTradeClicked(int type);

public slots:
    void slotMessageActiveChanged(bool active);
    void slotAddWindow(norva::pylon::uicore::IDockWindow* window);
    void slotDelWindow(norva::pylon::uicore::IDockWindow* window);
    void slotLock(bool locked);
    void slotDelElement(norva::pylon::uicore::IDockElement* element);
    void slotRunningOrders(norva::pylon::client::MianNavTreeType type, int count);
    void slotShowSettingPage(int page);
    void slotShowSettingPageWithParam(int page, QString param);
    void slotDataChange(norva::pylon::data::IMessagePtr dataPtr);
    // Switches the group to trade type i: the layout of the old type is kept and saved, the one
    // of the new type shown.
    void slotTypeChange(int i);
    void slotTradeModifyClicked(QString sParam, void* pParam);
    void slotTradeCancelClicked(QString sParam, void* pParam);
    void slotHoldTradeModifyClicked(QString sParam, void* pParam);
    void slotHoldTradeCancelClicked(QString sParam, void* pParam);
    void slotPriceDataChange(QString qsPrice);

private:
    // Calls fn on every pooled panel of the trade type (all types when type < 0).
    template <class Fn>
    void forEachPanel(int type, Fn fn);
    // Inserts the window; a main window's signals are wired once.
    void insertWindow(uicore::IDockWindow* window);
    void keepRoot(int tradeType, uicore::IDockElement* root, bool front);
    // The create or release signal of the trade type's web views (none for a type without).
    void createWebViews(int tradeType);
    void releaseWebViews(int tradeType);

    int m_nGroupId;
    MianNavTreeType m_eCurrentTradeType = norva::pylon::client::SELF_TYPE;
    PanelPools m_mapPanels;                  // owned panels
    QSet<uicore::IDockWindow*> m_setWindows;  // not owned
    QString m_strNavTree;
    QMap<int, RootList> m_mapRoots;
};

}  // namespace norva::pylon::ui
