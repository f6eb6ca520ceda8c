/*
 * Queries the history deals of the current futures account and shows each match as a row. query
 * empties the table and sends the request through one of two trade clients; the reply arrives
 * separately in UpdateData, which checks the account, builds the rows and repaints. A row answers
 * per column with display text, plain text, an integer or a double. The column numbers are shared
 * by those methods, the model's headings and the page's table setup, so they must change together.
 */
#include "ui/uiPannel/trade/future/his_deal_page.h"

#include <QDate>

#include <cfloat>
#include <climits>

#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "datacenter/account_data.h"
#include "datacenter/data_center_helpers.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_login_services.h"
#include "ui/uiPannel/trade/common/his_query_bar.h"

namespace norva::pylon::ui {

namespace esunny = norva::trade_gateway;
namespace rows = future_rows;

namespace {

constexpr int kTradeCanceled = 5;

}  // namespace

QString CHisDealData::text(int column) const
{
    if (!m_pDeal) {
        return QStringLiteral("-");
    }
    const esunny::HisMatchInfo& deal = *m_pDeal;
    switch (column) {
    case 0:
        return rows::contractCode(m_pInstrument, deal.instr_code());
    case 1:
        return rows::sideText(deal.match_side());
    case 2:
        // Unlike the money columns below, the price takes the contract's decimals and turns blank
        // when the wire value is 0.
        return fillPriceText(deal.match_price());
    case 3:
        return QString::number(deal.match_qty());
    case 4:
        // Profit and fee are scaled by the deal's precision but always shown with two decimals,
        // and a zero is printed: -12500 at precision 3 reads -12.50.
        return rows::plain(rows::scaled(static_cast<double>(deal.close_profit()), deal.precision()), 2);
    case 5:
        return rows::plain(rows::scaled(static_cast<double>(deal.account_fee()), deal.precision()), 2);
    case 6:
        return rows::currencyText(deal, deal.currency(), m_pInstrument);
    case 7:
        return QString::fromStdString(deal.order_no());
    case 8:
        return QString::fromStdString(deal.match_date_time());
    default:
        return QStringLiteral("-");
    }
}

QString CHisDealData::dataText(int column) const
{
    // Only the text columns answer here. Columns 2 to 5 are numbers: intValue serves 3,
    // doubleValue serves 2, 4 and 5, so a caller gets them unformatted.
    if (m_pDeal && (column == 0 || column == 1 || (column >= 6 && column <= 8))) {
        return text(column);
    }
    return QStringLiteral("--");
}

int CHisDealData::intValue(int column) const
{
    // INT_MAX stands for "no integer in this column", as DBL_MAX does in doubleValue; 0 would not
    // do, because it can be a real value.
    return m_pDeal && column == 3 ? static_cast<int>(m_pDeal->match_qty()) : INT_MAX;
}

double CHisDealData::doubleValue(int column) const
{
    if (!m_pDeal) {
        return DBL_MAX;
    }
    switch (column) {
    case 2:
        // A price of 0 comes back as 0.0 here, although the same cell's display text is blank.
        return rows::scaled(static_cast<double>(m_pDeal->match_price()), m_pDeal->precision());
    case 4:
        return rows::scaled(static_cast<double>(m_pDeal->close_profit()), m_pDeal->precision());
    case 5:
        return rows::scaled(static_cast<double>(m_pDeal->account_fee()), m_pDeal->precision());
    default:
        return DBL_MAX;
    }
}

const QColor& CHisDealData::textColor(int column) const
{
    // Any side but a buy is painted as a sell.
    if (m_pDeal && column == 1) {
        return sideColor(m_pDeal->match_side() == 1);
    }
    return noChangeColor();
}

// An entry's place in this list is its column number in CHisDealData: 成交数量 is the fourth entry,
// hence column 3 in text and intValue.
CHisDealModel::CHisDealModel()
    : CTradeColumnsModel("norva::pylon::ui::CHisDealModel",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "合约代码"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "买卖方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "成交均价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "成交数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "平仓盈亏"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "手续费"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "币种"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "委托编号"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CHisDealModel", "成交时间"), 10}})
{
}

CHisDealPage::CHisDealPage(CTradeLoginServices services, QWidget* parent)
    : CTradeListPage(ETradePageKind::Futures, QStringLiteral("CHisDealPage::slotHisDealSub"), std::move(services),
                     parent)
{
    setObjectName(QStringLiteral("future_his_deal_page"));
}

void CHisDealPage::setupUi()
{
    CHisQueryBar::Options options;
    options.ids = {kQueryButton, kStartDate, kEndDate};
    options.names = {QStringLiteral("his_deal_query_bar"), QStringLiteral("his_deal_start_date"),
                     QStringLiteral("his_deal_end_date"), QStringLiteral("his_deal_query_button")};
    options.typedDates = true;
    options.startWording = true;
    // Evaluated whenever it is called rather than once at setup, so a login made after the page
    // was built counts. Without a data center the answer is no.
    const auto unlocked = [this] {
        datacenter::IDataCenter* center = services().dataCenter.get();
        return center != nullptr && center->hasLoggedInFutureAccount();
    };
    installQueryBar(options, {unlocked, [this](const QDate& start, const QDate& end) { query(start, end); }}, this,
                    contentList());
    CBaseTradeTable* grid = installTable(std::make_unique<CHisDealModel>());
    grid->setColumnLocked(0, true);
    grid->keepInView({1, 2});
    grid->setColumnWidth(7, 144);
    grid->setColumnWidth(8, 144);
}

int CHisDealPage::recordType() const
{
    // The record is the whole reply, not a single match; UpdateData casts to this same type and
    // ignores anything else, so the two must stay in step.
    return datacenter::recordTypeId<esunny::QueryHisMatchRsp>();
}

std::vector<data::IMessagePtr> CHisDealPage::storedRecords(datacenter::CAccountData& store)
{
    // The page shows what was asked for after it; an earlier reply is not replayed.
    Q_UNUSED(store);
    return {};
}

void CHisDealPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    auto reply = std::dynamic_pointer_cast<esunny::QueryHisMatchRsp>(record);
    if (!reply) {
        return;
    }
    // A reply for another account than the current one is not this page's.
    if (reply->account() != currentKindAccountNumber()) {
        NLOG_INFO << "history deals of another account dropped";
        return;
    }
    // Without a login the matches are skipped, but the repaint below still runs.
    if (isKindLoggedIn()) {
        for (const esunny::HisMatchInfo& match : reply->matchs()) {
            // Each match is copied because the row keeps shared ownership of its record and may
            // outlive the reply it came from.
            auto deal = std::make_shared<esunny::HisMatchInfo>(match);
            upsertRow(std::make_shared<CHisDealData>(deal, services().dataCenter.get()),
                      deal->status() == kTradeCanceled);
        }
    }
    // With repaint false the rows are only gathered; drawing and the notice about missing data
    // wait for a call that asks for a repaint.
    if (!repaint) {
        return;
    }
    repaintRows();
    // The count is that of the whole table, not of this reply: an empty reply after one that
    // brought rows gives no notice. A hidden page stays quiet as well.
    if (isVisible() && table() != nullptr && table()->rowCount() == 0) {
        CHisQueryBar::tellNoData(this);
    }
}

bool CHisDealPage::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // The query bar's messages are taken first; only what it leaves goes on to the list page.
    if (takeQueryMsg(code, w)) {
        return true;
    }
    return CTradeListPage::handleMsg(code, w, l, text, data);
}

void CHisDealPage::query(const QDate& start, const QDate& end)
{
    // Clearing comes before the account check, so the table is empty even when no request can be
    // sent. It also keeps an earlier period's rows from mixing with the new reply, since
    // UpdateData does not clear anything itself.
    clearRows();
    const auto store = services().dataCenter->getCurrentFutureAccount();
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    // The account's own flag picks the client. If the chosen client is absent nothing is sent; the
    // other one is not tried instead.
    if (info->future().is_connect_gts()) {
        if (services().oms) {
            services().oms->DoHisDealOrderReq(start, end, true);
        }
    } else if (services().zhongTai) {
        services().zhongTai->DoHisDealOrderReq(start, end, true);
    }
}

void CHisDealPage::retranslateUi()
{
    CTradeListPage::retranslateUi();
    retranslateQueryBar();
}

}  // namespace norva::pylon::ui
