/*
 * Shows MatchInfo records as rows of the futures deal table. UpdateData takes a record, wraps it
 * in a CTodayDealData and passes the row to upsertRow with a flag that says whether the deal has
 * to go. The row then answers by column number: text for display, intValue and doubleValue for the
 * numeric columns, textColor for the side. Those numbers are shared, so the order of the model's
 * list, the switch in text and the columns named in setupUi have to change together.
 */
#include "ui/uiPannel/trade/future/today_deal_page.h"

#include <cfloat>
#include <climits>

#include "common_msg_def.pb.h"
#include "trade_msg_def.pb.h"

namespace norva::pylon::ui {

namespace esunny = norva::trade_gateway;
namespace rows = future_rows;

namespace {

constexpr int kTradeCanceled = 5;

}  // namespace

QString CTodayDealData::text(int column) const
{
    if (!m_pDeal) {
        return QStringLiteral("--");
    }
    const esunny::MatchInfo& deal = *m_pDeal;
    switch (column) {
    case 0:
        return rows::simpleName(m_pInstrument);
    case 1:
        return rows::contractCode(m_pInstrument, deal.instr_code());
    case 2:
        return rows::sideText(deal.direct());
    case 3:
        return fillPriceText(deal.price());
    case 4:
        return QString::number(deal.vol());
    case 5:
        // The commission is an integer amount scaled by the record's own precision, then shown
        // with two decimals whatever that precision is.
        return rows::plain(rows::scaled(static_cast<double>(deal.commission()), deal.precision()), 2);
    case 6:
        return rows::currencyText(deal, deal.currency(), m_pInstrument);
    case 7:
        return QString::fromStdString(deal.order_no());
    case 8:
        return QString::fromStdString(deal.match_data_time());
    default:
        return QStringLiteral("--");
    }
}

QString CTodayDealData::dataText(int column) const
{
    // Columns 3 to 5 are the numeric ones and give a dash here; their values come from doubleValue
    // (3 and 5) and intValue (4).
    if (!m_pDeal || (column >= 3 && column <= 5)) {
        return QStringLiteral("--");
    }
    return text(column);
}

int CTodayDealData::intValue(int column) const
{
    // INT_MAX stands for "no integer here", so a missing deal and a column other than 4 look the
    // same to the caller.
    return m_pDeal && column == 4 ? static_cast<int>(m_pDeal->vol()) : INT_MAX;
}

double CTodayDealData::doubleValue(int column) const
{
    if (!m_pDeal) {
        return DBL_MAX;
    }
    if (column == 3) {
        return rows::scaled(static_cast<double>(m_pDeal->price()), m_pDeal->precision());
    }
    if (column == 5) {
        return rows::scaled(static_cast<double>(m_pDeal->commission()), m_pDeal->precision());
    }
    return DBL_MAX;
}

const QColor& CTodayDealData::textColor(int column) const
{
    // Only sides 1 and 2 are coloured, with 1 passing true to sideColor and 2 passing false;
    // another value keeps the neutral colour.
    if (m_pDeal && column == 2 && (m_pDeal->direct() == 1 || m_pDeal->direct() == 2)) {
        return sideColor(m_pDeal->direct() == 1);
    }
    return noChangeColor();
}

// The second values are QMetaType ids: 10 is QString, 6 Double, 2 Int. They have to agree with the
// accessors, so column 4 is Int and is served by intValue. QT_TRANSLATE_NOOP merely marks a text,
// so the context passed first must equal the one in the macros for the lookup to succeed.
CTodayDealModel::CTodayDealModel()
    : CTradeColumnsModel("norva::pylon::ui::CTodayDealModel",
                         {{QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealModel", "合约名称"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealModel", "合约代码"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealModel", "买卖方向"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealModel", "成交均价"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealModel", "成交数量"), 2},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealModel", "手续费"), 6},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealModel", "币种"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealModel", "委托编号"), 10},
                          {QT_TRANSLATE_NOOP("norva::pylon::ui::CTodayDealModel", "成交时间"), 10}})
{
}

CTodayDealPage::CTodayDealPage(CTradeLoginServices services, QWidget* parent)
    : CTradeListPage(ETradePageKind::Futures, QStringLiteral("CTodayDealPage::slotTodayDealSub"), std::move(services),
                     parent)
{
    setObjectName(QStringLiteral("future_today_deal_page"));
}

void CTodayDealPage::setupUi()
{
    CBaseTradeTable* grid = installTable(std::make_unique<CTodayDealModel>());
    grid->setColumnLocked(0, true);
    grid->setColumnLocked(1, true);
    grid->keepInView({2, 3});
    grid->setColumnWidth(7, 144);
    grid->setColumnWidth(8, 144);
}

int CTodayDealPage::recordType() const
{
    return datacenter::recordTypeId<esunny::MatchInfo>();
}

void CTodayDealPage::UpdateData(const data::IMessagePtr& record, bool repaint)
{
    // A record of another type casts to null and is ignored, as is a deal that arrives while this
    // account kind is not logged in.
    auto deal = std::dynamic_pointer_cast<esunny::MatchInfo>(record);
    if (!deal || !isKindLoggedIn()) {
        return;
    }
    // A cancelled deal is still built into a row, because upsertRow takes the row together with
    // the flag: status 5 passes true, any other status false.
    upsertRow(std::make_shared<CTodayDealData>(deal, services().dataCenter.get()), deal->status() == kTradeCanceled);
    if (repaint) {
        repaintRows();
    }
}

}  // namespace norva::pylon::ui
