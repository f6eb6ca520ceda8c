/*
 * Wraps one trading widget in a dockable panel: the slots hand instruments, prices and settings
 * down to it, and its sigDataChange is relayed out as the panel's own.
 */
#include "ui/uiPannel/trade/trade_dock_host.h"

#include <QResizeEvent>

#include "common_msg_def.pb.h"
#include "ui/uiPannel/trade/tradingwidget.h"

namespace norva::pylon::ui {

namespace {

constexpr int kPanelFlags = 512;

}  // namespace

CTradeDockHost::CTradeDockHost(int instanceNumber, QWidget* parent)
    : ITradeDockableWidget(false, QStringLiteral("trade"), instanceNumber, kPanelFlags, parent)
{
    setObjectName(QStringLiteral("trade_dock_host"));
    m_pTrading = new CTradingWidget(this, this);
    connect(m_pTrading, &CTradingWidget::sigDataChange, this, &CTradeDockHost::sigDataChange);
}

void CTradeDockHost::slotInstrumentDataChange(data::IMessagePtr instrument)
{
    // The message arrives as a general type; a null one or one of another type fails the cast and
    // leaves the widget's instrument as it was.
    if (auto info = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(instrument)) {
        m_pTrading->SetCode(std::move(info));
    }
}

void CTradeDockHost::slotPriceDataChange(QString price)
{
    m_pTrading->setPrice(price);
}

void CTradeDockHost::slotSettingDataChanged(int kind, int value)
{
    m_pTrading->settingDataChanged(kind, value);
}

void CTradeDockHost::resizeEvent(QResizeEvent* event)
{
    ITradeDockableWidget::resizeEvent(event);
    // No layout manages the child, so without this it would keep its old size.
    m_pTrading->setGeometry(rect());
}

}  // namespace norva::pylon::ui
