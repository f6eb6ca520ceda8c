/*
 * Asks whether an order should go in again at a changed price. The constructor builds a fixed,
 * frameless layout with two empty labels, and setRequote fills them from the server's reply, so it
 * has to run before the dialog is shown or both lines stay blank. The answer leaves through
 * handleMsg, which ends the dialog with the id of the pressed button; sending the order is left to
 * the caller.
 */
#include "ui/uiDialog/mt5_dialogs/trade_update_price_dlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "mt5_msg.pb.h"
#include "ui/uiDialog/trade_confirm/confirm_figures.h"

namespace norva::pylon::ui {

namespace {

uicore::CLabel* centredLabel(const QString& text, const char* fontKey, QWidget* parent)
{
    auto* label = new uicore::CLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setColorKey("clr_default");
    label->setFontKey(fontKey);
    return label;
}

}  // namespace

CTradeUpdatePriceDlg::CTradeUpdatePriceDlg(QWidget* parent) : CCommonDialog(parent)
{
    setFixedSize(300, 230);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setTitle(tr("报价更新"));

    m_pConfirm = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, kConfirmId, 2, 4, 2, 4, this);
    m_pConfirm->setText(tr("确认"));
    m_pCancel = new uicore::CPushButton(QStringLiteral("bg_button_gray"), 3, kCancelId, 2, 4, 2, 4, this);
    m_pCancel->setText(tr("取消"));
    for (uicore::CPushButton* button : {m_pConfirm, m_pCancel}) {
        button->setFixedSize(80, 30);
        button->setTextColorKey("clr_dialog_ok_btn_color");
    }
    m_pPriceChange = centredLabel(QString(), "fnt_18", this);
    m_pPriceChange->setObjectName(QStringLiteral("requote_price"));
    m_pOrder = centredLabel(QString(), "fnt_14", this);
    m_pOrder->setObjectName(QStringLiteral("requote_order"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 56, 0, 20);
    layout->setSpacing(0);
    layout->addWidget(centredLabel(tr("是否接受新的行情并下单？"), "fnt_14", this));
    layout->addSpacing(20);
    layout->addWidget(m_pPriceChange);
    layout->addSpacing(10);
    layout->addWidget(m_pOrder);
    layout->addSpacing(25);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(20);
    // Equal stretches on both sides centre the pair: 80 + 20 + 80 takes 180 of the 300 pixels,
    // which leaves 60 at each end.
    buttons->addStretch(1);
    buttons->addWidget(m_pConfirm);
    buttons->addWidget(m_pCancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

// A null reply leaves the labels as they were. The data centre, the contract data and the
// instrument may each be absent; that costs only the price format, and both texts are still set.
void CTradeUpdatePriceDlg::setRequote(const std::shared_ptr<norva::mt5::DealResultRsp>& reply)
{
    if (!reply) {
        return;
    }
    const auto& deal = reply->result();
    const auto center = bussiness::CBussinessCenter::getInstance()->getDataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    const auto instrument = contracts ? contracts->findInstrument(norva::common::FX, deal.symbol()) : nullptr;
    // With the instrument known, its precision sets the decimals. Without it the value gets six
    // significant digits and no trailing zeros: 1.234567 becomes 1.23457 and 1.10000 becomes 1.1.
    const auto price = [&](double value) {
        return instrument ? uicore::formatNumber(value, static_cast<int>(instrument->precision()))
                          : QString::number(value, 'g', 6);
    };
    m_pPriceChange->setText(price(deal.price_order()) + QStringLiteral(" → ") + price(deal.result_price()));
    m_pOrder->setText(QString::fromStdString(deal.symbol()) + QLatin1Char(';') +
                      tradehelper::getMt5OrderTypeText(static_cast<int>(deal.type())) + QLatin1Char(' ') +
                      mt5LotsText(deal.volume()));
}

// Only the three known ids end the dialog. Any other command is reported as handled and leaves it
// open, while messages that are not commands go on to CBaseDialog.
bool CTradeUpdatePriceDlg::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand) {
        if (w == 101 || w == static_cast<std::uint32_t>(kConfirmId) || w == static_cast<std::uint32_t>(kCancelId)) {
            done(static_cast<int>(w));
        }
        return true;
    }
    return CBaseDialog::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
