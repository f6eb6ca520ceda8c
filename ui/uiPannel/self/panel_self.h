#pragma once

#include <QHash>
#include <QString>

#include "common/msg/message_ptr.h"
#include "core/UiCore/DockSystem/dockable_widget.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

namespace norva::pylon::uicore {
class CBaseTabPage;
class CImageWidget;
class CStandardTabControl;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CSelfAccountBase;
class CSelfAccountFutureWidget;
class CSelfBusinessBase;

// The account overview ("act"): one tab per market with the market's account summary above its
// business grid. The panel picks the current summary, re-reads the chosen market's current
// account and turns the commands its sections and their trade pages send up into the panel
// group's signals. GUI thread.
class CPanelSelf : public ITradeDockableWidget
{
    Q_OBJECT

public:
    static constexpr int kTabsId = 10006;
    static constexpr int kOverviewHost = 292;
    enum Market
    {
        HongKong = 0,
        Us = 1,
        Futures = 2,
        Forex = 3,
    };

    explicit CPanelSelf(int instanceNumber, QWidget* parent = nullptr, CTradeLoginServices services = {},
                        bool showForex = defaultShowForex());
    ~CPanelSelf() override;

    static bool defaultShowForex();

    void setParam(const QString& param) override { Q_UNUSED(param); }
    QString getParam() override { return QString(); }
    void refresh() override;
    void onUiStarted() override;
    void refreshCurrentTab();
    void retranslateUi() override;
    using ITradeDockableWidget::updateSkin;
    void updateSkin(int a, int b) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CStandardTabControl* tabs() const { return m_pTabs; }
    CSelfAccountFutureWidget* futureSummary() const { return m_pFuture; }
    // The summary of a market (0 Hong Kong, 1 US, 2 futures, 3 forex).
    CSelfAccountBase* summary(int market) const { return m_pSummaries[market]; }
    // The business grid under a market's summary.
    CSelfBusinessBase* businessGrid(int market) const { return m_pGrids[market]; }
    CSelfAccountBase* currentSummary() const { return m_pCurrent; }

signals:
    void sigDataChange(norva::pylon::data::IMessagePtr instrument);
    void sigTypeChange(int tradeType);
    void sigTradeModifyClicked(QString text, void* data);
    void sigTradeCancelClicked(QString text, void* data);
    void sigHoldTradeModefyClicked(QString text, void* data);
    void sigHoldTradeCancelClicked(QString text, void* data);
    void sigHoldTradeAllCancelClicked(QString text, void* data);
    void sigOrderHisClicked(int kind);
    void sigSelfTradeClicked(int kind);
    void sigIPOSubClicked();

public slots:
    void slotSettingDataChanged(int type, int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createSummaries();
    void createGrids();
    void addMarketTab(int market, QWidget* content);
    void onTabChanged(int index);
    // The title strip at 15, 15 across the panel less 30, the main list over the whole panel.
    void placeSections();

    CTradeLoginServices m_services;
    uicore::CImageWidget* m_pBackground = nullptr;
    uicore::CImageWidget* m_pTitleStrip = nullptr;
    uicore::CWidgetList* m_pMainList = nullptr;
    uicore::CStandardTabControl* m_pTabs = nullptr;
    CSelfAccountFutureWidget* m_pFuture = nullptr;
    CSelfAccountBase* m_pSummaries[4] = {};
    CSelfBusinessBase* m_pGrids[4] = {};
    CSelfAccountBase* m_pCurrent = nullptr;
    QHash<int, uicore::CBaseTabPage*> m_tabMap;
};

}  // namespace norva::pylon::ui
