/*
 * Assembles the securities account's trade pages into two levels of tabs and passes market changes
 * and selections on to them. initTabs has the base class build the tabs from tabTable, createPage
 * makes each page and keeps a typed pointer to it, and the first loads follow. Until a page is
 * created its pointer is null, which setMarket and selectPendingOrder allow for. In the other
 * direction, a double click reaches handleMsg, which turns the row's record into an instrument key
 * and delivers it upward.
 */
#include "ui/uiPannel/trade/stocks/stocks_tab_control_page.h"

#include <QCoreApplication>

#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "ui/uiPannel/trade/stocks/day_deal_stocks_page.h"
#include "ui/uiPannel/trade/stocks/his_stocks_page.h"
#include "ui/uiPannel/trade/stocks/open_position_stocks_page.h"
#include "ui/uiPannel/trade/stocks/pending_order_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stock_row_support.h"
#include "ui/uiPannel/trade/stocks/today_order_stocks_page.h"

namespace norva::pylon::ui {

namespace {

// Must equal the context literal inside the QT_TRANSLATE_NOOP calls below: the macro only marks
// text for extraction, while translate looks it up under this name and returns the source text
// when nothing matches.
const char* const kContext = "norva::pylon::ui::CStocksTabControlPage";

}  // namespace

CStocksTabControlPage::CStocksTabControlPage(QWidget* parent, CTradeLoginServices services)
    : CTradeGroupTabPage(parent, std::move(services), QStringLiteral("stock"))
{
}

CStocksTabControlPage::~CStocksTabControlPage() = default;

QVector<CStocksTabControlPage::Entry> CStocksTabControlPage::tabTable() const
{
    const auto t = [](const char* text) { return QCoreApplication::translate(kContext, text); };
    return {{kPositions, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "持仓"))},
            {kPendingOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "当前挂单"))},
            {kTodayDeals, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "当日成交"))},
            {kTodayOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "当日委托"))},
            {kHisOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "历史委托"))},
            {kHisDeals, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "历史成交"))},
            {0, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "订单"))},
            {0, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CStocksTabControlPage", "交易历史"))}};
}

QWidget* CStocksTabControlPage::createPage(int id, QWidget* parent)
{
    switch (id) {
    case kTodayDeals:
        return m_pTodayDeals = new CTodayDealStocksPage(m_services, parent);
    case kTodayOrders:
        return m_pTodayOrders = new CTodayOrderStocksPage(m_services, parent);
    case kHisDeals:
        return m_pHisDeals = new CHisDealStocksPage(m_services, parent);
    case kHisOrders:
        return m_pHisOrders = new CHisOrderStocksPage(m_services, parent);
    case kPositions:
        m_pPositions = new CPostionStocksPage(m_services, nullptr, nullptr, parent);
        return m_pPositions;
    case kPendingOrders:
        // The panel mode is handed over once, at creation, so m_nPanelMode has to be set before
        // the tabs are built.
        m_pPending = new CPendingOrderStocksPage(m_services, parent);
        m_pPending->setHostKind(m_nPanelMode);
        return m_pPending;
    default:
        return nullptr;
    }
}

CTradeListPage* CStocksTabControlPage::pendingList() const
{
    return m_pPending;
}

void CStocksTabControlPage::initTabs()
{
    // Counted from 0, the numbers match rows of tabTable: 6 is 订单, 7 is 交易历史, and 4 and 5 are the
    // two history pages. Reordering that table means changing them too. When buildTabs returns
    // false nothing is loaded; the loads below use the page pointers unchecked and so depend on
    // createPage having run.
    if (!buildTabs({QStringLiteral("stock"), 6, 7, {4, 5}, {}})) {
        return;
    }
    // The history pages fill with their queries' answers, or with the stored one on a market change.
    static_cast<CPostionStocksPage*>(m_pPositions)->reloadData();
    m_pTodayDeals->reloadData();
    m_pTodayOrders->reloadData();
    m_pPending->reloadData();
}

void CStocksTabControlPage::setExchange(int exchange)
{
    forEachPage([exchange](QWidget* page) {
        // Pages that are not a CStockListPage are passed over.
        if (auto* list = dynamic_cast<CStockListPage*>(page)) {
            list->SetExType(exchange);
        }
    });
}

void CStocksTabControlPage::setMarket(int tab)
{
    for (CStockHisPage* page : {static_cast<CStockHisPage*>(m_pHisOrders), static_cast<CStockHisPage*>(m_pHisDeals)}) {
        if (page != nullptr) {
            page->setActiveMarketTab(tab);
        }
    }
}

void CStocksTabControlPage::selectPendingOrder(const QString& key)
{
    if (m_pPending != nullptr) {
        m_pPending->selectRowByData(key);
    }
}

QString CStocksTabControlPage::instrumentKey(int exchange, const std::string& code) const
{
    const auto instrument = stock_rows::findInstrument(m_services.dataCenter.get(), exchange, code);
    if (!instrument) {
        return QString();
    }
    // The exchange name comes from the instrument found, not from the caller's exchange. A US
    // record matched by code alone therefore gets the exchange under which the contract data files
    // it.
    const std::string name =
        utils::GetEnumValueName(instrument->base(), "exchange", static_cast<int>(instrument->base().exchange()));
    return QString::fromStdString(name + "_" + instrument->base().instr_code());
}

bool CStocksTabControlPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code != uicore::msg::MsgRowDoubleClicked) {
        return CTradeGroupTabPage::handleMsg(code, w, l, text, data);
    }
    // Every stock record names its instrument by these two fields; without a row the key is empty
    // and still goes up.
    QString key;
    int exchange = 0;
    std::string product;
    if (instrumentFields(shownRecord(), "exchange_code", "product_code", exchange, product)) {
        key = instrumentKey(exchange, product);
    }
    // The search key form of the ticket's code input: SEHK_00700 becomes SEHK00700.
    const QStringList parts = key.split(QLatin1Char('_'));
    // "SEHK_00700" splits into two parts and is joined to "SEHK00700". An empty key splits into
    // one empty part, so the size check passes it on as it is instead of reading a second part.
    deliverChosen(m_nPanelMode, key, parts.size() >= 2 ? parts[0] + parts[1] : key);
    return true;
}

}  // namespace norva::pylon::ui
