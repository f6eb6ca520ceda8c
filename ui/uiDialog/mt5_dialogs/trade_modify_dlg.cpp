/*
 * Edits the two protective prices of a position while live quotes move the limits they are checked
 * against. setPosition copies the position, fills the fields, subscribes to its symbol and runs
 * check. From then on cell edits and quotes take the same road, a MsgParameterTextChanged in
 * handleMsg that leads to check, so OK can change state with nobody typing. getModifiedPosition
 * writes the cells back into the private copy.
 */
#include "ui/uiDialog/mt5_dialogs/trade_modify_dlg.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "common/utils/market_time.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/utils/format_utils.h"
#include "mt5_msg.pb.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiDialog/mt5_dialogs/mt5_dialog_parts.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiDialog/trade_confirm/confirm_figures.h"

namespace norva::pylon::ui {

CTradeModifyDlg::CTradeModifyDlg(QWidget* parent) : CMt5QuoteDialog(parent)
{
    setFixedSize(380, 480);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setTitle(tr("修改持仓"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 34, 15, 27);
    layout->setSpacing(0);
    m_pSymbol = mt5parts::symbolRow(layout, tr("品种"), QStringLiteral("clr_default"), this);
    layout->addSpacing(-50);
    layout->addWidget(mt5parts::captionLabel(tr("订单规格"), this));
    layout->addSpacing(-25);
    QGridLayout* grid = mt5parts::detailsPanel(layout, this);
    m_pOpenPrice = mt5parts::attributeRow(grid, 0, 0, tr("开仓价"));
    m_pVolume = mt5parts::attributeRow(grid, 0, 1, tr("交易量"));
    m_pDirection = mt5parts::attributeRow(grid, 1, 0, tr("开仓方向"));
    m_pSwap = mt5parts::attributeRow(grid, 1, 1, tr("库存费"));
    m_pOpenDate = mt5parts::attributeRow(grid, 2, 0, tr("开仓时间"));
    m_pTicket = mt5parts::attributeRow(grid, 2, 1, tr("开仓单号"));
    layout->addSpacing(7);

    m_pParamPage = new COrderParamPage(kPageId, this);
    m_pParamPage->setContentsMargins(0, 0, 0, 0);
    // The range and step given here are provisional; setPosition replaces them with ones that suit
    // the symbol's digits.
    m_pStopLoss =
        m_pParamPage->addRealParamCellRow(tr("止 损"), kStopLossId, QString(), 0, 10000, 0.00001, nullptr, 6, true);
    m_pTakeProfit =
        m_pParamPage->addRealParamCellRow(tr("止 盈"), kTakeProfitId, QString(), 0, 10000, 0.00001, nullptr, 6, true);
    // No stop loss or take profit is a position too: emptied, they read 0, none.
    m_pStopLoss->setRequired(false);
    m_pTakeProfit->setRequired(false);
    mt5parts::styleStepButtons(m_pStopLoss);
    mt5parts::styleStepButtons(m_pTakeProfit);
    m_pTakeProfit->editor()->clearFocus();
    mt5parts::fitParamPage(m_pParamPage, {kStopLossId, kTakeProfitId});
    layout->addWidget(m_pParamPage);
    layout->addSpacing(20);

    auto* prices = new QHBoxLayout;
    // The Bid and Ask labels belong to the base dialog and are just placed here.
    prices->addWidget(m_pBidLabel);
    prices->addWidget(m_pAskLabel);
    layout->addLayout(prices);
    layout->addSpacing(21);

    // The id 102 is what handleMsg takes as OK.
    m_pOk = mt5parts::okButton(102, 300, this);
    // Stays grey until check has a position whose edited levels it accepts.
    m_pOk->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 40, 0);
    buttons->addWidget(m_pOk);
    layout->addLayout(buttons);
    layout->addSpacing(14);

    m_pHint = new uicore::CLabel(this);
    m_pHint->setObjectName(QStringLiteral("mt5_hint"));
    m_pHint->setFixedSize(340, 36);
    m_pHint->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pHint->setWordWrap(true);
    m_pHint->setColorKey("clr_default_gray");
    m_pHint->setFontKey("fnt_12");
    layout->addWidget(m_pHint);
    // These two write to m_pHint and m_pOk without a null check, so they have to come after both
    // are made.
    showHint();
    showProfit();
}

CTradeModifyDlg::~CTradeModifyDlg()
{
    // Drops the quote subscriptions while this class's members still exist; the base destructor
    // runs after they are gone, and afterQuote uses them.
    m_subscriptions.clear();
}

int CTradeModifyDlg::snapshotDigits() const
{
    return m_nDigits;
}

void CTradeModifyDlg::onInstrumentFound()
{
    // Replaces the default of 10 points set in the header. The new distance counts from the next
    // check, which setPosition runs after subscribing.
    m_nStopLevel = m_pInstrument->forex().stop_level();
    showHint();
}

void CTradeModifyDlg::showHint()
{
    m_pHint->setText(tr("止损价位和止盈价位的设定必须与在市场价位相差%1点").arg(m_nStopLevel));
}

void CTradeModifyDlg::showProfit()
{
    m_pOk->setText(tr("修改持仓/当前盈利(%1)").arg(uicore::formatNumber(m_dProfit, 2)));
}

void CTradeModifyDlg::afterQuote()
{
    m_dProfit = tradehelper::calForexPositionProfitLoss(m_pPosition, m_dBid, m_dAsk);
    showProfit();
    // The market has moved, so levels that kept their distance a moment ago may no longer do so;
    // this leads to check as an edit would.
    handleMsg(uicore::msg::MsgParameterTextChanged, 0, 0, QString(), nullptr);
}

void CTradeModifyDlg::setPosition(const std::shared_ptr<norva::mt5::PositionRsp>& position)
{
    // Without a position the dialog stays as it was, with OK grey if none was ever set.
    if (!position) {
        return;
    }
    // Set first because the open price, the price step and the point size in check all depend on
    // it.
    m_nDigits = static_cast<int>(position->digits());
    // A copy of its own, so getModifiedPosition does not alter the caller's object.
    m_pPosition = std::make_shared<norva::mt5::PositionRsp>(*position);
    m_pSymbol->setText(QString::fromStdString(position->symbol()));
    m_pOpenPrice->setValue(uicore::formatNumber(position->price_open(), m_nDigits));
    // The lots as the close dialog, the confirmation and the pages show them.
    m_pVolume->setValue(mt5LotsText(position->volume()));
    // Kept as the values check compares the cells with, to tell whether anything was edited.
    m_dLoadedTakeProfit = position->price_tp();
    m_dLoadedStopLoss = position->price_sl();
    const bool buy = position->action() == norva::mt5::POSITION_BUY;
    // For an action other than buy or sell the direction stays blank, and check leaves OK
    // untouched.
    if (buy || position->action() == norva::mt5::POSITION_SELL) {
        m_pDirection->setValue(buy ? tr("买入") : tr("卖出"));
        m_pDirection->setValueColor(buy ? QStringLiteral("clr_rise") : QStringLiteral("clr_fall"));
    }
    m_pSwap->setValue(uicore::formatNumber(position->storage(), 2));
    // In Beijing time, as the position pages show it.
    const auto created = uicore::marketDateTime(static_cast<qint64>(static_cast<std::uint32_t>(position->time_create())) * 1000);
    m_pOpenDate->setValue(uicore::formatDate(created.date()));
    m_pTicket->setValue(QString::number(position->position()));
    setAllPrices(position->price_current());
    // The profit reported with the position is shown until the first quote, when afterQuote
    // calculates it anew.
    m_dProfit = position->profit();
    showProfit();

    // One step is the last decimal of the price: 5 digits give 0.00001, 3 give 0.001.
    const double step = std::pow(10.0, -m_nDigits);
    m_pTakeProfit->setDoubleValue(position->price_tp());
    m_pTakeProfit->setDoubleRange(QString(), 0, 10000000, step);
    m_pTakeProfit->setUnitStep(QString(), {true, step});
    m_pStopLoss->setDoubleValue(position->price_sl());
    m_pStopLoss->setDoubleRange(QString(), 0, 10000000, step);
    m_pStopLoss->setUnitStep(QString(), {true, step});
    // Comes after m_pPosition and the digits are in place, as a quote leads to code that reads
    // both.
    subscribeQuote(position->symbol());
    check();
}

std::shared_ptr<norva::mt5::PositionRsp> CTradeModifyDlg::getModifiedPosition()
{
    // Gives null if no position was set. Each call writes to the same object, so a pointer handed
    // out earlier shows later edits too.
    if (m_pPosition) {
        m_pPosition->set_price_sl(stopLossValue());
        m_pPosition->set_price_tp(takeProfitValue());
    }
    return m_pPosition;
}

double CTradeModifyDlg::stopLossValue() const
{
    return m_pStopLoss->doubleValue();
}

double CTradeModifyDlg::takeProfitValue() const
{
    return m_pTakeProfit->doubleValue();
}

// The price the position would close at, from which both distances are measured. It dereferences
// m_pPosition, so callers test that first.
double CTradeModifyDlg::market() const
{
    return tradehelper::mt5ClosingPrice(*m_pPosition, m_dBid, m_dAsk);
}

bool CTradeModifyDlg::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case uicore::msg::MsgCommand:
        // Unusable text in a cell stops the press and the dialog stays open. The close button,
        // 101, skips this test.
        if (w == 102 && uicore::refuseEntries(stopFields(), this)) {
            return true;
        }
        if (w == 101 || w == 102) {
            done(w == 102 ? 1 : 0);
            return true;
        }
        break;
    case uicore::msg::MsgComboIndexChanged:
    case uicore::msg::MsgParameterTextChanged:
        check();
        return true;
    case uicore::msg::MsgLineStep:
        if ((w == static_cast<std::uint32_t>(kStopLossId) || w == static_cast<std::uint32_t>(kTakeProfitId)) &&
            m_pPosition &&
            (m_pPosition->action() == norva::mt5::POSITION_BUY || m_pPosition->action() == norva::mt5::POSITION_SELL)) {
            uicore::CParameterCell* cell = w == static_cast<std::uint32_t>(kStopLossId) ? m_pStopLoss : m_pTakeProfit;
            // An empty cell steps onto the market price, not a step beside it.
            if (cell->valueType(QString()) == QVariant::Double && std::fabs(cell->doubleValue()) < 1e-10) {
                const double spin = cell->currentUnitStep().step;
                // Sets the cell one step off the market, so that the cell's own step brings it
                // there. With the market at 1.10000 and a step of 0.00001, an l of 1000 sets
                // 1.09999 and any other value 1.10001.
                cell->setDoubleValue(l == 1000 ? market() - spin : market() + spin);
            }
        }
        return true;
    default:
        break;
    }
    return CBaseDialog::handleMsg(code, w, l, text, data);
}

// Read by the OK press as well as by check, so a text that lights the button in check is the same
// one the press refuses.
QList<QPair<const uicore::CParameterCell*, QString>> CTradeModifyDlg::stopFields() const
{
    return {{m_pStopLoss, tr("止损")}, {m_pTakeProfit, tr("止盈")}};
}

void CTradeModifyDlg::check()
{
    // Covers calls before setPosition, and calls while the constructor is still building, when the
    // later widgets are null.
    if (!m_pPosition || m_pStopLoss == nullptr || m_pTakeProfit == nullptr || m_pOk == nullptr) {
        return;
    }
    const auto action = m_pPosition->action();
    if (action != norva::mt5::POSITION_BUY && action != norva::mt5::POSITION_SELL) {
        return;
    }
    // A stop typed that is no price ("1e3") takes the press, which says why.
    if (!uicore::firstTypedRefusalTip(stopFields(), this).isEmpty()) {
        m_pOk->setEnabled(true);
        return;
    }
    // The sign lets one formula serve both directions: a buy needs its take profit above the
    // market and its stop loss below, a sell the reverse.
    const double side = action == norva::mt5::POSITION_BUY ? 1 : -1;
    const double m = market();
    // Turns a price difference into points: with 5 digits the factor is 100000, so 0.00010 is 10
    // points.
    const double f = std::trunc(std::pow(10.0, m_nDigits));
    const double takeProfit = m_pTakeProfit->doubleValue();
    const double stopLoss = m_pStopLoss->doubleValue();
    // The tenth of a point absorbs rounding in the doubles. At a level of 10 the limit is 9.9, so
    // a difference calculated as 9.9999999 still passes, while 9 points fail.
    const double least = m_nStopLevel - 0.1;
    // For a buy with the market at 1.10000, 5 digits and a level of 10, 1.10010 is 10 points away
    // and passes, 1.10005 is 5 and fails. For a sell, 1.09990 passes.
    const bool takeProfitHolds = takeProfit == 0 || side * (takeProfit - m) * f > least;
    const bool stopLossHolds = stopLoss == 0 || side * (m - stopLoss) * f > least;
    m_pOk->setEnabled(takeProfitHolds && stopLossHolds &&
                      (stopLoss != m_dLoadedStopLoss || takeProfit != m_dLoadedTakeProfit));
}

}  // namespace norva::pylon::ui
