/*
 * Builds the MT5 trade tabs and routes messages, settings and texts between them and their pages.
 * Three pages sit directly in the main tabs, and a fourth main tab holds a nested control with the
 * three history pages. createUI makes them all from tabTable, whose row positions serve as keys
 * throughout: in m_tabs, in the count titles and in the retranslation. Until createUI has run the
 * accessors return null or empty results. Row double clicks and row counts come back through
 * handleMsg.
 */
#include "ui/uiPannel/trade/mt5/mt5_tab_control_page.h"

#include <QCoreApplication>

#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "mt5_msg.pb.h"
#include "ui/uiPannel/trade/mt5/day_deal_mt5_page.h"
#include "ui/uiPannel/trade/mt5/his_mt5_page.h"
#include "ui/uiPannel/trade/mt5/open_position_mt5_page.h"
#include "ui/uiPannel/trade/mt5/pending_order_mt5_page.h"

namespace norva::pylon::ui {

namespace {

constexpr int kTopTextFlags = 384;
constexpr int kHistoryTextFlags = 388;
// Once the counts show; under 30, so that the English titles leave the chart its room.
constexpr int kCountSpacing = 24;

}  // namespace

CMt5TabControlPage::CMt5TabControlPage(QWidget* parent, CTradeLoginServices services,
                                       std::shared_ptr<proxy::CProxyQuoteClient> proxy)
    : CTradeTabPageBase(parent, std::move(services), QStringLiteral("mt5_top_tabs")), m_pProxy(std::move(proxy))
{
}

CMt5TabControlPage::~CMt5TabControlPage() = default;

// The row order is part of the contract: 0 to 2 are main tabs, 3 is the history group, 4 to 6 are
// the tabs inside it. The group has id 0 because it is not a page that createPage makes. Moving a
// row means changing the loops in createUI and the fixed indexes in setCountTitle's callers,
// retranslateUi and symbolOfShownRow. The titles are translated on each call, so a fresh call
// gives the current language.
QVector<CMt5TabControlPage::TradeTabInfo> CMt5TabControlPage::tabTable()
{
    const auto t = [](const char* text) { return QCoreApplication::translate("QObject", text); };
    // The main tabs' own wordings, short enough in every language to leave the chart its room
    // beside them on a full screen.
    const auto own = [](const char* text) { return QCoreApplication::translate("norva::pylon::ui::CMt5TabControlPage", text); };
    return {{kPositions, t(QT_TRANSLATE_NOOP("QObject", "持仓")), QString()},
            {kPendingOrders, t(QT_TRANSLATE_NOOP("QObject", "挂单")), QString()},
            {kTodayDeals, own(QT_TRANSLATE_NOOP("norva::pylon::ui::CMt5TabControlPage", "当日成交")), QString()},
            {0, own(QT_TRANSLATE_NOOP("norva::pylon::ui::CMt5TabControlPage", "历史订单")), QString()},
            {kHisPositions, t(QT_TRANSLATE_NOOP("QObject", "历史持仓")), QString()},
            {kHisOrders, t(QT_TRANSLATE_NOOP("QObject", "历史订单")), QString()},
            {kHisDeals, t(QT_TRANSLATE_NOOP("QObject", "历史成交")), QString()}};
}

// Makes the page for an id and also keeps it in its typed member, which the other methods use to
// reach it. Each page is given the value m_nPageKind has at this moment. An id without a page
// gives null.
QWidget* CMt5TabControlPage::createPage(int id, QWidget* parent)
{
    switch (id) {
    case kTodayDeals:
        m_pTodayDeals = new CTodayDealMt5Page(m_services, parent);
        m_pTodayDeals->setHostKind(m_nPageKind);
        return m_pTodayDeals;
    case kHisDeals:
        m_pHisDeals = new CHisDealMt5Page(m_services, parent);
        m_pHisDeals->setHostKind(m_nPageKind);
        return m_pHisDeals;
    case kHisOrders:
        m_pHisOrders = new CHisOrderMt5Page(m_services, parent);
        m_pHisOrders->setHostKind(m_nPageKind);
        return m_pHisOrders;
    case kHisPositions:
        m_pHisPositions = new CHisPositionMt5Page(m_services, parent);
        m_pHisPositions->setHostKind(m_nPageKind);
        return m_pHisPositions;
    case kPositions:
        m_pPositions = new CPostionMt5Page(m_services, m_pProxy, parent);
        m_pPositions->setHostKind(m_nPageKind);
        return m_pPositions;
    case kPendingOrders:
        m_pPending = new CPendingOrderMt5Page(m_services, m_pProxy, parent);
        m_pPending->setHostKind(m_nPageKind);
        return m_pPending;
    default:
        return nullptr;
    }
}

void CMt5TabControlPage::createUI()
{
    // A filled m_tabs means the tabs exist; building again would add a second set and replace the
    // page pointers.
    if (!m_tabs.isEmpty()) {
        return;
    }
    const QVector<TradeTabInfo> table = tabTable();
    // Here the table row and the index in the main tabs are the same number, which setCountTitle
    // relies on.
    for (int index = 0; index < 3; ++index) {
        QWidget* page = createPage(table[index].id, m_pMainTabs);
        uicore::CBaseTabPage* tab = m_pMainTabs->addTabPage(table[index].title, kTopTextFlags, page);
        m_tabs.insert(index, tab);
        initTabControlSkin(tab, index == 0);
    }
    auto group = makeGroup(QStringLiteral("mt5_history_group"), QStringLiteral("mt5_history_tabs"));
    m_pHistoryTabs = group.second;
    // handleMsg compares this id with w to recognise messages of the history tabs.
    m_pHistoryTabs->setId(kHistoryTabsId);
    uicore::CBaseTabPage* groupTab = m_pMainTabs->addTabPage(table[3].title, kTopTextFlags, group.first);
    // Stored under 3 so that retranslateUi finds the group's title in the same table row.
    m_tabs.insert(3, groupTab);
    initTabControlSkin(groupTab, false);
    // Table rows 4 to 6 become indexes 0 to 2 in the history tabs; row 4 is the one shown first
    // and so gets the selected style.
    for (int index = 4; index < 7; ++index) {
        QWidget* page = createPage(table[index].id, m_pHistoryTabs);
        uicore::CBaseTabPage* tab = m_pHistoryTabs->addTabPage(table[index].title, kHistoryTextFlags, page);
        setTabStyle(tab, index == 4);
        m_tabs.insert(index, tab);
    }
    m_pHistoryTabs->setCurrentIndex(0);
    m_pMainTabs->setCurrentIndex(0);
}

void CMt5TabControlPage::showPageForAction(int action)
{
    // Actions 0 and 1 concern pending orders, all others positions; selectRowByKey splits them the
    // same way. The cast gives both branches of the conditional a common type.
    showMainTabOf(action == 0 || action == 1 ? static_cast<QWidget*>(m_pPending) : m_pPositions);
}

void CMt5TabControlPage::selectRowByKey(const QString& key, int action)
{
    // Must agree with showPageForAction, or the row would be selected on a page that is not the
    // one brought forward.
    if (action == 0 || action == 1) {
        if (m_pPending != nullptr) {
            m_pPending->selectRowByData(key);
        }
    } else if (m_pPositions != nullptr) {
        m_pPositions->selectRowByData(key);
    }
}

uicore::IBaseHpfTableModel* CMt5TabControlPage::pendingOrderModel() const
{
    // Null while the page has not been built, so callers have to check.
    return m_pPending != nullptr ? m_pPending->model() : nullptr;
}

data::IMessagePtr CMt5TabControlPage::currentPendingOrder() const
{
    return m_pPending != nullptr ? m_pPending->currentRecord() : nullptr;
}

uicore::IBaseHpfTableModel* CMt5TabControlPage::positionModel() const
{
    return m_pPositions != nullptr ? m_pPositions->model() : nullptr;
}

QList<uicore::HpfRowPtr> CMt5TabControlPage::allPositionRows() const
{
    return m_pPositions != nullptr ? m_pPositions->allRows() : QList<uicore::HpfRowPtr>();
}

// Takes a page id, not a tab index; ids of the other pages give null, as does a history page not
// built yet.
CHisMt5Page* CMt5TabControlPage::historyPage(int pageId) const
{
    switch (pageId) {
    case kHisDeals:
        return m_pHisDeals;
    case kHisOrders:
        return m_pHisOrders;
    case kHisPositions:
        return m_pHisPositions;
    default:
        return nullptr;
    }
}

void CMt5TabControlPage::settingDataChanged(int kind, int value)
{
    if (m_pPositions != nullptr) {
        m_pPositions->settingDataChanged(kind, value);
    }
    if (m_pPending != nullptr) {
        m_pPending->settingDataChanged(kind, value);
    }
    // The casts to the common base let one list hold four page types; a null pointer stays null
    // through them and is skipped.
    for (CTradeListPage* page :
         {static_cast<CTradeListPage*>(m_pTodayDeals), static_cast<CTradeListPage*>(m_pHisPositions),
          static_cast<CTradeListPage*>(m_pHisDeals), static_cast<CTradeListPage*>(m_pHisOrders)}) {
        if (page != nullptr) {
            page->settingDataChanged(kind, value);
        }
    }
}

// entry serves both as the main tab's index and as the table row, so it has to be one of the main
// tabs.
void CMt5TabControlPage::setCountTitle(int entry, int count)
{
    uicore::CBaseTabPage* tab = m_pMainTabs->page(entry);
    if (tab != nullptr) {
        // The bare title is read from the table each time, so a new count replaces the old one and
        // is not appended to it.
        const QString title = tabTable()[entry].title;
        tab->setText(countTitle(title, count));
    }
    // The tighter spacing is set with each count and so applies from the first one on.
    m_pMainTabs->setTabSpacing(kCountSpacing);
    m_pMainTabs->update();
}

void CMt5TabControlPage::retranslateUi()
{
    const QVector<TradeTabInfo> table = tabTable();
    // Gives each tab its bare title, which wipes the counts; the blocks below put them back on
    // tabs 0 and 1, so they have to come after this loop.
    for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it) {
        it.value()->setText(table[it.key()].title);
    }
    for (CBaseWidget* page : {static_cast<CBaseWidget*>(m_pTodayDeals), static_cast<CBaseWidget*>(m_pHisPositions),
                              static_cast<CBaseWidget*>(m_pHisDeals), static_cast<CBaseWidget*>(m_pHisOrders)}) {
        if (page != nullptr) {
            page->retranslateUi();
        }
    }
    if (m_pPositions != nullptr) {
        if (m_pMainTabs->page(0) != nullptr) {
            // The count is read from the page itself, as the number from the last count message is
            // not kept here.
            const int count = m_pPositions->rowCount();
            m_pMainTabs->page(0)->setText(countTitle(table[0].title, count));
        }
        m_pPositions->retranslateUi();
    }
    if (m_pPending != nullptr) {
        if (m_pMainTabs->page(1) != nullptr) {
            const int count = m_pPending->rowCount();
            m_pMainTabs->page(1)->setText(countTitle(table[1].title, count));
        }
        m_pPending->retranslateUi();
    }
    // Runs last, once the tabs have their final texts.
    fitToPages();
}

void CMt5TabControlPage::updateSkin(int a, int b)
{
    if (m_pPositions != nullptr) {
        m_pPositions->updateSkin(a, b);
    }
}

QString CMt5TabControlPage::symbolOfShownRow() const
{
    // Main tab 3 holds the container of the history group, not a list, so the page is then looked
    // up in the nested tabs. Elsewhere the main tab's own page is the list.
    QWidget* page = m_pMainTabs->currentIndex() == 3 && m_pHistoryTabs != nullptr
                        ? m_pHistoryTabs->pageWidget(m_pHistoryTabs->currentIndex())
                        : m_pMainTabs->pageWidget(m_pMainTabs->currentIndex());
    const auto* list = dynamic_cast<CTradeListPage*>(page);
    const data::IMessagePtr record = list != nullptr ? list->currentRecord() : nullptr;
    // The record's type tells which page it came from. With no list or no current row the record
    // is null, each cast fails and the result is empty.
    if (const auto* position = dynamic_cast<const norva::mt5::PositionRsp*>(record.get())) {
        return QString::fromStdString(position->symbol());
    }
    if (const auto* order = dynamic_cast<const norva::mt5::QueryOrderRsp*>(record.get())) {
        return QString::fromStdString(order->symbol());
    }
    if (const auto* deal = dynamic_cast<const norva::mt5::ClientTradeRsp*>(record.get())) {
        return QString::fromStdString(deal->symbol());
    }
    return QString();
}

bool CMt5TabControlPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgRowDoubleClicked) {
        const QString symbol = symbolOfShownRow();
        // For EURUSD the two strings are "FX_EURUSD" and "FXEURUSD". Without a symbol nothing is
        // delivered, yet the message still counts as handled.
        if (!symbol.isEmpty()) {
            deliverChosen(m_nPageKind, QStringLiteral("FX_") + symbol, QStringLiteral("FX") + symbol);
        }
        return true;
    }
    // l is the new history tab index. All three pages are told, not just the one shown, and the
    // message then goes on to the base class.
    if (code == 56 && w == static_cast<std::uint32_t>(kHistoryTabsId)) {
        for (CHisMt5Page* page : {static_cast<CHisMt5Page*>(m_pHisDeals), static_cast<CHisMt5Page*>(m_pHisOrders),
                                  static_cast<CHisMt5Page*>(m_pHisPositions)}) {
            if (page != nullptr) {
                page->setHisTabIndex(static_cast<int>(l));
            }
        }
    } else if (code == 5000028 || code == 5000029) {
        // l carries the row count: 5000028 is for positions on tab 0, 5000029 for pending orders
        // on tab 1.
        setCountTitle(code == 5000028 ? 0 : 1, static_cast<int>(l));
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
