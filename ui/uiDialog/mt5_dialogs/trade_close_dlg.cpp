#include "ui/uiDialog/mt5_dialogs/trade_close_dlg.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "bussiness/calculator/tradehelper/mt5_volume.h"
#include "bussiness/calculator/tradehelper/quote_converters.h"
#include "common/utils/market_time.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/Widgets/combo_box.h"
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

CTradeCloseDlg::CTradeCloseDlg(QWidget* parent) : CMt5QuoteDialog(parent)
{
    setFixedSize(380, 430);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setTitle(tr("平仓"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 34, 15, 34);
    layout->setSpacing(0);
    m_pSymbol = mt5parts::symbolRow(layout, tr("品种"), "clr_default_gray", this);
    layout->addSpacing(-40);
    layout->addWidget(mt5parts::captionLabel(tr("订单规格"), this));
    layout->addSpacing(-25);

    QGridLayout* grid = mt5parts::detailsPanel(layout, this);
    m_pOpenPrice = mt5parts::attributeRow(grid, 0, 0, tr("开仓价格"));
    m_pVolume = mt5parts::attributeRow(grid, 0, 1, tr("交易量"));
    m_pDirection = mt5parts::attributeRow(grid, 1, 0, tr("开仓方向"));
    m_pSwap = mt5parts::attributeRow(grid, 1, 1, tr("库存费"));
    m_pOpenTime = mt5parts::attributeRow(grid, 2, 0, tr("开仓时间"));
    m_pTicket = mt5parts::attributeRow(grid, 2, 1, tr("开仓单号"));
    layout->addSpacing(7);

    m_pParamPage = new COrderParamPage(kPageId, this);
    m_pParamPage->setContentsMargins(0, 0, 0, 0);
    m_pVolumeCell =
        m_pParamPage->addRealParamCellRow(tr("   交易量"), kVolumeId, QString(), 0, 100000, 0.1, nullptr, 6, true);
    m_pVolumeCell->setDoubleValue(0);
    m_pVolumeCell->setFixedSize(288, 30);
    m_pDeviationCell =
        m_pParamPage->addParamCellRow(tr("      偏差"), kDeviationId, QString(), 0, 10000000, 1, nullptr, 2, false);
    m_pDeviationCell->setIntValue(0);
    m_pDeviationCell->setFixedSize(288, 30);
    m_pFillType = static_cast<uicore::CComboBox*>(m_pParamPage->addComboRow(tr("成交类型"), kFillTypeId, true));
    {
        const QSignalBlocker blocker(m_pFillType);
        m_pFillType->setFixedSize(278, 30);
        m_pFillType->setView(new QListView(m_pFillType));
        m_pFillType->addItem(tr("全部或取消"));
    }
    m_pFillType->setEnabled(false);
    mt5parts::styleStepButtons(m_pVolumeCell);
    mt5parts::styleStepButtons(m_pDeviationCell);
    mt5parts::fitParamPage(m_pParamPage, {kVolumeId, kDeviationId, kFillTypeId});
    layout->addWidget(m_pParamPage);
    layout->addSpacing(20);

    auto* prices = new QHBoxLayout;
    prices->addWidget(m_pBidLabel);
    prices->addWidget(m_pAskLabel);
    layout->addLayout(prices);
    layout->addSpacing(14);

    m_pOk = mt5parts::okButton(102, 300, this);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 40, 0);
    buttons->addWidget(m_pOk);
    layout->addLayout(buttons);
    showProfit();
}

CTradeCloseDlg::~CTradeCloseDlg()
{
    m_subscriptions.clear();
}

void CTradeCloseDlg::showEvent(QShowEvent* event)
{
    CMt5QuoteDialog::showEvent(event);
    // The page's column learns of a row hidden before it was on screen only from a hide it sees:
    // hide the hidden one again once the column is shown, so it gives up its room.
    QTimer::singleShot(0, this, [this] {
        for (int id : {kDeviationId, kFillTypeId}) {
            QWidget* row = m_pParamPage->getParamRow(id);
            if (row != nullptr && row->isHidden()) {
                row->show();
                row->hide();
            }
        }
    });
}

int CTradeCloseDlg::snapshotDigits() const
{
    return m_pPosition ? static_cast<int>(m_pPosition->digits()) : 0;
}

void CTradeCloseDlg::setPosition(const std::shared_ptr<norva::mt5::PositionRsp>& position)
{
    if (!position) {
        return;
    }
    m_pPosition = std::make_shared<norva::mt5::PositionRsp>(*position);
    const InstrumentPtr instrument = findForexInstrument(position->symbol());
    const bool instant = instrument && instrument->forex().exec_mode() == norva::common::EXECUTION_INSTANT;
    m_pParamPage->getParamRow(kDeviationId)->setVisible(instant);
    m_pParamPage->getParamRow(kFillTypeId)->setVisible(!instant);
    mt5parts::fitParamPage(m_pParamPage, {kVolumeId, kDeviationId, kFillTypeId});

    // The cell steps in the instrument's lot step, so every volume the server allows can be typed,
    // the position's whole volume included.
    const std::uint64_t volumeStep = instrument ? instrument->forex().volume_step() : 0;
    // Without a known step, the hundredth the lots are shown in: the whole volume stays typeable.
    const double step = volumeStep > 0 ? static_cast<double>(volumeStep) / 10000.0 : 0.01;
    // From the least volume a close may carry, as the ticket's volume starts, to no more than the
    // position holds: more, typed, stands and the cell tells the range it has.
    const double held = tradehelper::mt5VolumeToLots(position->volume());
    m_dLeastVolume = std::min(tradehelper::mt5LeastLots(instrument ? instrument->forex().volume_min() : 0, step), held);
    m_pVolumeCell->setDoubleRange(QString(), m_dLeastVolume, held, step);
    m_pVolumeCell->setUnitStep(QString(), {true, step});

    const int digits = static_cast<int>(position->digits());
    m_pSymbol->setText(QString::fromStdString(position->symbol()));
    m_pOpenPrice->setValue(uicore::formatNumber(position->price_open(), digits));
    const QString volumeText = mt5LotsText(position->volume());
    m_pVolume->setValue(volumeText);
    const bool buy = position->action() == norva::mt5::POSITION_BUY;
    m_pDirection->setValue(buy ? tr("买入") : tr("卖出"));
    m_pDirection->setValueColor(buy ? QStringLiteral("clr_rise") : QStringLiteral("clr_fall"));
    m_pSwap->setValue(uicore::formatNumber(position->storage(), 2));
    // In Beijing time, as the position pages show it.
    const auto created = uicore::marketDateTime(static_cast<qint64>(static_cast<std::uint32_t>(position->time_create())) * 1000);
    m_pOpenTime->setValue(uicore::formatDateTime(created).left(10));
    m_pTicket->setValue(QString::number(position->position()));

    // The cell is filled before the volumes are known, so its change keeps the delivered profit.
    const double lots = volumeText.toDouble();
    m_nPositionUnits = position->volume();
    m_dPositionVolume = 0;
    m_pVolumeCell->setDoubleValue(lots);
    setAllPrices(position->price_current());
    m_dProfit = position->profit();
    m_dCloseVolume = m_dPositionVolume = lots;
    showProfit();
    const int priceDigits = instrument ? static_cast<int>(instrument->precision()) : digits;
    const QString price = smallLastDigit(uicore::formatNumber(position->price_current(), priceDigits));
    m_pBidLabel->setText(price);
    m_pAskLabel->setText(price);
    subscribeQuote(position->symbol());
}

std::shared_ptr<norva::mt5::PositionRsp> CTradeCloseDlg::getClosePosition()
{
    if (m_pPosition) {
        m_pPosition->set_volume(tradehelper::mt5LotsToVolume(m_pVolumeCell->doubleValue()));
        // A market close asks the price it closes at: the side of the book shown at the press.
        const double price = tradehelper::mt5ClosingPrice(*m_pPosition, m_dBid, m_dAsk);
        if (price > 0) {
            m_pPosition->set_price_current(price);
        }
    }
    return m_pPosition;
}

bool CTradeCloseDlg::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && (w == 101 || w == 102)) {
        if (w == 102 && uicore::refuseEntries(requiredFields(), this)) {
            return true;
        }
        done(w == 102 ? 1 : 0);
        return true;
    }
    if (code == uicore::msg::MsgParameterTextChanged) {
        if (m_pVolumeCell != nullptr && m_pOk != nullptr && m_pPosition) {
            const double value = m_pVolumeCell->doubleValue();
            const double exact = tradehelper::mt5VolumeToLots(m_pPosition->volume());
            // An emptied cell, or one typed that is no volume, takes the press, which says why.
            const bool missing = !uicore::firstTypedRefusalTip(requiredFields(), this).isEmpty();
            m_pOk->setEnabled(missing || (value > 0 && value >= m_dLeastVolume - 1e-9 && value <= exact));
            m_dCloseVolume = value;
            recomputeProfit();
        }
        return true;
    }
    return CBaseDialog::handleMsg(code, w, l, text, data);
}

QList<QPair<const uicore::CParameterCell*, QString>> CTradeCloseDlg::requiredFields() const
{
    return {{m_pVolumeCell, tr("交易量")}, {m_pDeviationCell, tr("偏差")}};
}

void CTradeCloseDlg::afterQuote()
{
    recomputeProfit();
}

void CTradeCloseDlg::recomputeProfit()
{
    if (!m_pPosition || m_dPositionVolume == 0) {
        return;
    }
    // The whole position at the current prices; getClosePosition may have replaced the copy's volume.
    auto whole = std::make_shared<norva::mt5::PositionRsp>(*m_pPosition);
    whole->set_volume(m_nPositionUnits);
    const double p = tradehelper::calForexPositionProfitLoss(whole, m_dBid, m_dAsk);
    // The profit of what can be closed: a volume past the position's closes no more than it holds.
    const double closing = std::clamp(m_dCloseVolume, 0.0, m_dPositionVolume);
    m_dProfit = p * closing / m_dPositionVolume;
    showProfit();
}

void CTradeCloseDlg::showProfit()
{
    m_pOk->setText(tr("平仓/当前盈利(%1)").arg(uicore::formatNumber(m_dProfit, 2), 0, QLatin1Char(' ')));
}

}  // namespace norva::pylon::ui
