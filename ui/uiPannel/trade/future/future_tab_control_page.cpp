/*
 * Supplies the futures pages and their titles to the base class's tab building and passes a
 * double-clicked row's instrument on. initTabs starts the build, createPage keeps each page it
 * makes in a member, and initTabs then loads stored data through those pointers. Until a page is
 * created its member stays null, so calls that may come earlier have to test it.
 */
#include "ui/uiPannel/trade/future/future_tab_control_page.h"

#include <QCoreApplication>

#include "common/msg/message_type_registry.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "ui/uiPannel/trade/future/fund_inquiry_page.h"
#include "ui/uiPannel/trade/future/his_deal_page.h"
#include "ui/uiPannel/trade/future/his_order_page.h"
#include "ui/uiPannel/trade/future/open_position_page.h"
#include "ui/uiPannel/trade/future/pending_order_page.h"
#include "ui/uiPannel/trade/future/today_deal_page.h"
#include "ui/uiPannel/trade/future/today_order_page.h"

namespace norva::pylon::ui {

namespace {

// Must stay identical to the context written in the QT_TRANSLATE_NOOP marks below. The marks need
// a literal for the extraction tool, while the lookup at run time uses this constant; if the two
// differ, no translation is found.
const char* const kContext = "norva::pylon::ui::CFutureTabControlPage";

}  // namespace

CFutureTabControlPage::CFutureTabControlPage(QWidget* parent, CTradeLoginServices services)
    : CTradeGroupTabPage(parent, std::move(services), QStringLiteral("future"))
{
}

CFutureTabControlPage::~CFutureTabControlPage() = default;

QVector<CFutureTabControlPage::Entry> CFutureTabControlPage::tabTable() const
{
    // The marks only return their literal; this lambda does the translating, so each call of
    // tabTable yields titles in the language installed at that moment.
    const auto t = [](const char* text) { return QCoreApplication::translate(kContext, text); };
    return {{kPositions, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "持仓"))},
            {kPendingOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "当前挂单"))},
            {kTodayDeals, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "当日成交"))},
            {kTodayOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "当日委托"))},
            {kFunds, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "资金查询"))},
            {kHisOrders, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "历史委托"))},
            {kHisDeals, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "历史成交"))},
            {0, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "订单"))},
            {0, t(QT_TRANSLATE_NOOP("norva::pylon::ui::CFutureTabControlPage", "交易历史"))}};
}

QWidget* CFutureTabControlPage::createPage(int id, QWidget* parent)
{
    // The members only borrow the pages, whose lifetime follows the Qt parent given here. An id
    // without a case yields null and leaves the members untouched.
    switch (id) {
    case kTodayDeals:
        return m_pTodayDeals = new CTodayDealPage(m_services, parent);
    case kTodayOrders:
        return m_pTodayOrders = new CTodayOrderPage(m_services, parent);
    case kHisDeals:
        return m_pHisDeals = new CHisDealPage(m_services, parent);
    case kFunds:
        return m_pFunds = new CFundInquiryPage(m_services, parent);
    case kPositions:
        return m_pPositions = new CPostionPage(1, m_services, nullptr, parent);
    case kPendingOrders:
        m_pPending = new CPendingOrderPage(2, m_services, parent);
        // The panel mode is copied into the page at creation, so it has to be set before the tabs
        // are built; a later change does not reach the page through this line.
        m_pPending->setHostKind(m_nPanelMode);
        return m_pPending;
    case kHisOrders:
        return m_pHisOrders = new CHisOrderPage(m_services, parent);
    default:
        return nullptr;
    }
}

CTradeListPage* CFutureTabControlPage::pendingList() const
{
    return m_pPending;
}

void CFutureTabControlPage::initTabs()
{
    // Counted from 0, entries 7 and 8 of tabTable are the titles 订单 and 交易历史, 5 and 6 the history
    // pages and 4 the funds page. Reordering that table means changing these numbers too. The
    // loads below use the page pointers untested, so they run only after a successful build.
    if (!buildTabs({QStringLiteral("future"), 7, 8, {5, 6}, {4}})) {
        return;
    }
    m_pPositions->reloadData();
    m_pFunds->loadCurrentData();
    m_pTodayDeals->loadCurrentData();
    m_pTodayOrders->loadCurrentData();
    m_pPending->reloadData();
}

void CFutureTabControlPage::selectPendingOrder(const QString& key)
{
    // A selection asked for before the tabs exist is dropped, not remembered.
    if (m_pPending != nullptr) {
        m_pPending->selectRowByData(key);
    }
}

bool CFutureTabControlPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code != uicore::msg::MsgRowDoubleClicked) {
        return CTradeGroupTabPage::handleMsg(code, w, l, text, data);
    }
    // Nothing is shown, nothing goes up; a page without a current row sends empty texts.
    if (shownPage() == nullptr) {
        return true;
    }
    QString exchange;
    QString instrument;
    const data::IMessagePtr record = shownRecord();
    int value = 0;
    std::string instrCode;
    if (instrumentFields(record, "exchange", "instr_code", value, instrCode)) {
        exchange = QString::fromStdString(utils::GetEnumValueName(*record, "exchange", value));
        instrument = QString::fromStdString(instrCode);
    }
    // Both spellings are handed over: exchange "EX" and code "AB1" give "EX_AB1" and "EXAB1".
    // Without instrument fields the two parts stay empty, so the call still happens, with "_" and
    // an empty text.
    deliverChosen(m_nPanelMode, exchange + QStringLiteral("_") + instrument, exchange + instrument);
    return true;
}

}  // namespace norva::pylon::ui
