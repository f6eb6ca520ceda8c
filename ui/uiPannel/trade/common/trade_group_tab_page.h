#pragma once

#include <QString>
#include <QVector>

#include <functional>

#include "core/UiCore/Table/hpf_table_data.h"
#include "ui/uiPannel/trade/common/trade_tab_page_base.h"

namespace norva::pylon::uicore {
class IBaseHpfTableModel;
}

namespace norva::pylon::ui {

class CTradeListPage;

// The two-level trade tab page of the futures and stock accounts: 持仓, the group 订单 (当前挂单,
// 当日成交, 当日委托), the group 交易历史 and the market's further main tabs. The position and
// pending counts (5000028, 5000029) show in the titles of 持仓 and 当前挂单; the market's page
// reads a double-clicked row's instrument. GUI thread.
class CTradeGroupTabPage : public CTradeTabPageBase
{
public:
    void setPanelMode(int mode) { m_nPanelMode = mode; }
    // The account overview (292) lays no buttons over the main tab row.
    void setHostKind(int kind);
    int panelMode() const { return m_nPanelMode; }

    void setOrderSubPage(int index);
    // Only a main tab whose content is the pending page; in its group it is the caller's to select.
    void showPendingPage();
    uicore::IBaseHpfTableModel* pendingOrderModel() const;
    uicore::HpfRowPtr currentPendingOrder() const;
    void settingDataChanged(int kind, int value);
    void retranslateUi() override;
    // To the positions page only.
    void updateSkin(int a, int b) override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CStandardTabControl* orderTabs() const { return m_pOrderTabs; }
    uicore::CStandardTabControl* historyTabs() const { return m_pHistoryTabs; }
    // The page on screen: the current main tab's, or its group's current page.
    QWidget* shownPage() const;

protected:
    struct Entry
    {
        int id;
        QString title;
    };
    // The entries at 0 to 3 are 持仓, 当前挂单, 当日成交 and 当日委托.
    struct Layout
    {
        // Names the groups' panels and tab controls "<prefix>_orders_group", "<prefix>_order_tabs",
        // "<prefix>_history_group" and "<prefix>_history_tabs".
        QString prefix;
        // The entries titling the two groups.
        int ordersEntry;
        int historyEntry;
        QVector<int> historyEntries;
        // Main tabs after the groups.
        QVector<int> laterEntries;
    };

    // prefix: as the layout's; the main tab control is "<prefix>_main_tabs".
    CTradeGroupTabPage(QWidget* parent, CTradeLoginServices services, const QString& prefix);

    // Built anew, translated, at each use.
    virtual QVector<Entry> tabTable() const = 0;
    // The page of a table id, stored by the market's page; null for another id.
    virtual QWidget* createPage(int id, QWidget* parent) = 0;
    // The pending-order page once built.
    virtual CTradeListPage* pendingList() const = 0;

    // Builds every tab and page once; false when they stand already.
    bool buildTabs(const Layout& layout);
    // The record of the shown page's current row; empty without one.
    data::IMessagePtr shownRecord() const;
    // Every page built, in no particular order.
    void forEachPage(const std::function<void(QWidget*)>& visit) const;

    int m_nPanelMode = 0;

private:
    void setCountTitle(int entry, int count);

    uicore::CStandardTabControl* m_pOrderTabs = nullptr;
    uicore::CStandardTabControl* m_pHistoryTabs = nullptr;
    // Every page by its table id.
    QHash<int, QWidget*> m_pages;
    int m_nPositionCount = 0;
    int m_nPendingCount = 0;
};

}  // namespace norva::pylon::ui
