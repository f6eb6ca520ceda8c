#pragma once

#include <QString>
#include <QVector>

#include <memory>

#include "core/UiCore/Table/hpf_table_data.h"
#include "ui/uiPannel/trade/common/trade_tab_page_base.h"

namespace norva::pylon::proxy {
class CProxyQuoteClient;
}
namespace norva::pylon::uicore {
class IBaseHpfTableModel;
}

namespace norva::pylon::ui {

class CPostionMt5Page;
class CPendingOrderMt5Page;
class CTodayDealMt5Page;
class CHisMt5Page;
class CHisDealMt5Page;
class CHisOrderMt5Page;
class CHisPositionMt5Page;

// The MT5 trade pages in tabs: 持仓, 挂单, 当日成交 and 历史订单, whose own bar (id 19999) holds
// 历史持仓, 历史订单 and 历史成交. The positions and pending counts show in their titles; a
// double-clicked row's symbol goes up as 41 (w 0, l the top tab, "FX" + symbol) or, in the account
// overview (page kind 292), as 5000011 (292, 2, "FX_" + symbol). GUI thread.
class CMt5TabControlPage : public CTradeTabPageBase
{
public:
    enum
    {
        kHistoryTabsId = 19999,
    };

    struct TradeTabInfo
    {
        int id;
        QString title;
        QString columns;
    };

    // proxy: the quote proxy of the priced pages (the business center's when null).
    explicit CMt5TabControlPage(QWidget* parent = nullptr, CTradeLoginServices services = {},
                                std::shared_ptr<proxy::CProxyQuoteClient> proxy = nullptr);
    ~CMt5TabControlPage() override;

    void setPageKind(int kind) { m_nPageKind = kind; }
    int pageKind() const { return m_nPageKind; }
    static QVector<TradeTabInfo> tabTable();

    // Builds the tabs and pages once.
    void createUI();
    // Actions 0 and 1 (orders) show the pending page, others the positions page.
    void showPageForAction(int action);
    void selectRowByKey(const QString& key, int action);
    uicore::IBaseHpfTableModel* pendingOrderModel() const;
    norva::pylon::data::IMessagePtr currentPendingOrder() const;
    uicore::IBaseHpfTableModel* positionModel() const;
    QList<uicore::HpfRowPtr> allPositionRows() const;
    void settingDataChanged(int kind, int value);
    void retranslateUi() override;
    void updateSkin(int a, int b) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CStandardTabControl* topTabs() const { return m_pMainTabs; }
    uicore::CStandardTabControl* historyTabs() const { return m_pHistoryTabs; }
    CPostionMt5Page* positionPage() const { return m_pPositions; }
    CPendingOrderMt5Page* pendingOrderPage() const { return m_pPending; }
    CTodayDealMt5Page* todayDealPage() const { return m_pTodayDeals; }
    // The history page of that id (kHisDeals, kHisOrders, kHisPositions); null for another.
    CHisMt5Page* historyPage(int pageId) const;

private:
    QWidget* createPage(int id, QWidget* parent);
    void setCountTitle(int entry, int count);
    QString symbolOfShownRow() const;

    std::shared_ptr<proxy::CProxyQuoteClient> m_pProxy;
    uicore::CStandardTabControl* m_pHistoryTabs = nullptr;
    CTodayDealMt5Page* m_pTodayDeals = nullptr;
    CHisPositionMt5Page* m_pHisPositions = nullptr;
    CHisDealMt5Page* m_pHisDeals = nullptr;
    CHisOrderMt5Page* m_pHisOrders = nullptr;
    CPostionMt5Page* m_pPositions = nullptr;
    CPendingOrderMt5Page* m_pPending = nullptr;
    int m_nPageKind = 0;
};

}  // namespace norva::pylon::ui
