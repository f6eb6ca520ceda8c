/*
 * Builds a two-level set of trade tabs from the table and pages that the market's page supplies
 * through tabTable and createPage, then keeps titles, settings and language up to date on them.
 * buildTabs has to run first: it fills the map of tabs by table entry, the map of pages by id, and
 * the two group tab controls, which are null until then. Later calls work from these, and the
 * stored counts let retranslateUi write the titles again without a new count message.
 */
#include "ui/uiPannel/trade/common/trade_group_tab_page.h"

#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Widgets/labels.h"
#include "ui/uiPannel/trade/trade_list_page.h"
#include "ui/uiPannel/trade/tradingwidget.h"

namespace norva::pylon::ui {

CTradeGroupTabPage::CTradeGroupTabPage(QWidget* parent, CTradeLoginServices services, const QString& prefix)
    : CTradeTabPageBase(parent, std::move(services), prefix + QStringLiteral("_main_tabs"))
{
}

void CTradeGroupTabPage::setHostKind(int kind)
{
    // The same field as setPanelMode writes, so the later call wins; only this method also changes
    // the room kept at the end of the tab row.
    m_nPanelMode = kind;
    m_pMainTabs->setTabRowReserve(kind == kOverviewHost ? 0 : CTradingWidget::kButtonBarWidth);
}

// Every entry in the layout is an index into tabTable and must lie inside it. With orders entry 4,
// history entry 5, history entries 6 and 7 and later entry 8, the main tabs are 0, 4, 5 and 8, the
// order tabs 1, 2 and 3, and the history tabs 6 and 7.
bool CTradeGroupTabPage::buildTabs(const Layout& layout)
{
    if (!m_tabs.isEmpty()) {
        return false;
    }
    const QVector<Entry> table = tabTable();
    const auto addMain = [this, &table](int entry, QWidget* content, bool withIcons) {
        uicore::CBaseTabPage* tab = m_pMainTabs->addTabPage(table[entry].title, -1, content);
        initTabControlSkin(tab, withIcons);
        // Keyed by table entry, not by tab position, so retranslateUi can find the title again.
        m_tabs.insert(entry, tab);
    };
    const auto newPage = [this, &table](int entry) {
        // Pages of a group are also created with the main tab control as parent, then handed to
        // the group's tab control as content.
        QWidget* page = createPage(table[entry].id, m_pMainTabs);
        m_pages.insert(table[entry].id, page);
        return page;
    };
    const auto addGroup = [&](const QString& name, const QString& tabsName, int titleEntry,
                              const QVector<int>& entries) {
        auto group = makeGroup(layout.prefix + name, layout.prefix + tabsName);
        // The group's panel is the content of the main tab; its inner tab control takes the pages.
        addMain(titleEntry, group.first, false);
        for (int entry : entries) {
            uicore::CBaseTabPage* tab = group.second->addTabPage(table[entry].title, -1, newPage(entry));
            // Only the first tab of a group gets icon margins.
            setTabStyle(tab, entry == entries.first());
            m_tabs.insert(entry, tab);
        }
        return group.second;
    };

    addMain(0, newPage(0), true);
    // The pending orders must stay first in this group: setCountTitle writes their count on the
    // group's tab 0.
    m_pOrderTabs = addGroup(QStringLiteral("_orders_group"), QStringLiteral("_order_tabs"), layout.ordersEntry, {1, 2, 3});
    m_pHistoryTabs = addGroup(QStringLiteral("_history_group"), QStringLiteral("_history_tabs"), layout.historyEntry,
                              layout.historyEntries);
    for (int entry : layout.laterEntries) {
        addMain(entry, newPage(entry), false);
    }
    m_pOrderTabs->setCurrentIndex(0);
    m_pHistoryTabs->setCurrentIndex(0);
    m_pMainTabs->setCurrentIndex(0);
    return true;
}

void CTradeGroupTabPage::setOrderSubPage(int index)
{
    // Changes the tab inside the orders group only; the main tab stays as it is. Index 0 is entry
    // 1, index 2 is entry 3.
    if (m_pOrderTabs != nullptr) {
        m_pOrderTabs->setCurrentIndex(index);
    }
}

void CTradeGroupTabPage::showPendingPage()
{
    showMainTabOf(pendingList());
}

uicore::IBaseHpfTableModel* CTradeGroupTabPage::pendingOrderModel() const
{
    const CTradeListPage* pending = pendingList();
    return pending != nullptr ? pending->model() : nullptr;
}

uicore::HpfRowPtr CTradeGroupTabPage::currentPendingOrder() const
{
    const CTradeListPage* pending = pendingList();
    return pending != nullptr ? pending->getCurrentData() : nullptr;
}

void CTradeGroupTabPage::forEachPage(const std::function<void(QWidget*)>& visit) const
{
    for (QWidget* page : m_pages) {
        // A null from createPage is stored like any page, so it is skipped here for all visitors.
        if (page != nullptr) {
            visit(page);
        }
    }
}

void CTradeGroupTabPage::settingDataChanged(int kind, int value)
{
    forEachPage([kind, value](QWidget* page) {
        if (auto* list = dynamic_cast<CTradeListPage*>(page)) {
            list->settingDataChanged(kind, value);
        }
    });
}

void CTradeGroupTabPage::retranslateUi()
{
    // Fetched again because tabTable translates its titles at each call.
    const QVector<Entry> table = tabTable();
    for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it) {
        const int entry = it.key();
        // Only entries 0 and 1 carry a count; with 3 positions, entry 0 reads "title(3)", while
        // the others pass 0 and show the bare title.
        it.value()->setText(countTitle(table[entry].title, entry == 0   ? m_nPositionCount
                                                           : entry == 1 ? m_nPendingCount
                                                                        : 0));
    }
    forEachPage([](QWidget* page) {
        if (auto* base = dynamic_cast<uicore::CBaseWidget*>(page)) {
            base->retranslateUi();
        }
    });
    // New titles can change the width of the tab row, so the minimum width is worked out again.
    fitToPages();
}

void CTradeGroupTabPage::updateSkin(int a, int b)
{
    if (auto* positions = dynamic_cast<uicore::CBaseWidget*>(m_pages.value(kPositions))) {
        positions->updateSkin(a, b);
    }
}

QWidget* CTradeGroupTabPage::shownPage() const
{
    QWidget* page = m_pMainTabs->pageWidget(m_pMainTabs->currentIndex());
    for (uicore::CStandardTabControl* group : {m_pOrderTabs, m_pHistoryTabs}) {
        // A group is recognised by its panel, the parent of its tab control; the page wanted is
        // then the one selected inside.
        if (page != nullptr && group != nullptr && page == group->parentWidget()) {
            return group->pageWidget(group->currentIndex());
        }
    }
    return page;
}

data::IMessagePtr CTradeGroupTabPage::shownRecord() const
{
    const auto* list = dynamic_cast<const CTradeListPage*>(shownPage());
    return list != nullptr ? list->currentRecord() : nullptr;
}

void CTradeGroupTabPage::setCountTitle(int entry, int count)
{
    uicore::CStandardTabControl* tabs = entry == 0 ? m_pMainTabs : m_pOrderTabs;
    // The position tab is the first main tab, the pending tab the first of the orders group. The
    // count is stored only when that tab exists, and retranslateUi reads it later.
    if (tabs != nullptr && tabs->page(0) != nullptr) {
        (entry == 0 ? m_nPositionCount : m_nPendingCount) = count;
        tabs->page(0)->setText(countTitle(tabTable()[entry].title, count));
    }
    m_pMainTabs->update();
}

bool CTradeGroupTabPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == 5000028 || code == 5000029) {
        // The count travels in l; w, text and data are not used.
        setCountTitle(code == 5000028 ? 0 : 1, static_cast<int>(l));
        return true;
    }
    return CTradeTabPageBase::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
