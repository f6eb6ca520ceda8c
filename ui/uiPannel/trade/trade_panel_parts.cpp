/*
 * Hands out a panel and an account summary for an account kind: what the registered makers return,
 * or a plain placeholder widget when they return nothing. The makers sit in one shared object that
 * has to be filled before the first panel is asked for, since a panel already made is not replaced
 * here. The panel placeholder logs the calls it receives as strings and keeps the few values its
 * host reads back: the instrument and whether ticket and chart are visible.
 */
#include "ui/uiPannel/trade/trade_panel_parts.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common_msg_def.pb.h"
#include "core/UiCore/Widgets/layout_widgets.h"

namespace norva::pylon::ui {

namespace {

QString kindName(int kind)
{
    switch (kind) {
    case kStockKind:
        return QStringLiteral("stock");
    case kFuturesKind:
        return QStringLiteral("futures");
    case kForexKind:
        return QStringLiteral("forex");
    default:
        return QStringLiteral("unknown");
    }
}

}  // namespace

// The function-local static is built on first use and returned by reference, so what start-up code
// assigns is what both make functions read later.
CTradePanelMakers& tradePanelMakers()
{
    static CTradePanelMakers makers;
    return makers;
}

// Falls back in two steps: an unset maker and a maker that returns null for this kind both lead to
// the placeholder, so the caller gets a panel for an unknown kind too. The placeholder does not
// receive the owner.
ILoggedInTradePanel* makeLoggedInTradePanel(int kind, QWidget* owner, QWidget* parent)
{
    if (tradePanelMakers().panel) {
        if (ILoggedInTradePanel* panel = tradePanelMakers().panel(kind, owner, parent)) {
            return panel;
        }
    }
    return new CTradePanelPlaceholder(kind, parent);
}

ITradeAccountSummary* makeTradeAccountSummary(int kind, QWidget* parent)
{
    if (tradePanelMakers().summary) {
        if (ITradeAccountSummary* summary = tradePanelMakers().summary(kind, parent)) {
            return summary;
        }
    }
    return new CTradeSummaryPlaceholder(kind, parent);
}

CTradePanelPlaceholder::CTradePanelPlaceholder(int kind, QWidget* parent) : CBaseWidget(parent), m_nKind(kind)
{
    // The object name is also the text paintEvent draws: kind 2 gives "trade_placeholder_futures".
    setObjectName(QStringLiteral("trade_placeholder_%1").arg(kindName(kind)));
}

void CTradePanelPlaceholder::createUI()
{
    record(QStringLiteral("createUI"));
}

void CTradePanelPlaceholder::setTradeType(int category, int exchange)
{
    record(QStringLiteral("setTradeType %1 %2").arg(category).arg(exchange));
}

void CTradePanelPlaceholder::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    record(QStringLiteral("SetCode %1").arg(instrument ? QString::fromStdString(instrument->base().instr_code()) : QString()));
    // A null instrument is logged with an empty code but leaves the previous one in place, so
    // getCurrentInstrument does not change its answer.
    if (instrument) {
        m_instrument = instrument;
    }
}

void CTradePanelPlaceholder::setPrice(const QString& price)
{
    record(QStringLiteral("setPrice ") + price);
}

void CTradePanelPlaceholder::showRowsForOrderType(int orderType)
{
    record(QStringLiteral("showRowsForOrderType %1").arg(orderType));
}

void CTradePanelPlaceholder::resetTicket()
{
    record(QStringLiteral("resetTicket"));
}

void CTradePanelPlaceholder::closeConfirmForm()
{
    record(QStringLiteral("closeConfirmForm"));
}

void CTradePanelPlaceholder::setOrderParamVisible(bool visible)
{
    // Stored as well as logged, because the trading widget's layout reads the flag back through
    // isOrderParamVisible.
    m_bTicketVisible = visible;
    record(QStringLiteral("setOrderParamVisible %1").arg(visible ? 1 : 0));
}

void CTradePanelPlaceholder::setTicketGap(int gap)
{
    record(QStringLiteral("setTicketGap %1").arg(gap));
}

void CTradePanelPlaceholder::setRightMargin(int margin)
{
    record(QStringLiteral("setRightMargin %1").arg(margin));
}

void CTradePanelPlaceholder::showOrderHistory()
{
    record(QStringLiteral("showOrderHistory"));
}

void CTradePanelPlaceholder::onTableAction(void* row, int action)
{
    Q_UNUSED(row);
    record(QStringLiteral("onTableAction %1").arg(action));
}

void CTradePanelPlaceholder::settingDataChanged(int kind, int value)
{
    record(QStringLiteral("settingDataChanged %1 %2").arg(kind).arg(value));
}

void CTradePanelPlaceholder::retranslateUi()
{
    record(QStringLiteral("retranslateUi"));
}

void CTradePanelPlaceholder::setBuyingPower(const QString& text)
{
    record(QStringLiteral("setBuyingPower ") + text);
}

bool CTradePanelPlaceholder::isUsOrder(void* row)
{
    Q_UNUSED(row);
    return false;
}

void CTradePanelPlaceholder::showFastOrderForm(double quantity, bool sell, double price)
{
    // The sell flag is written as 0 or 1: selling 2 at 101.5 gives "showFastOrderForm 2 1 101.5".
    record(QStringLiteral("showFastOrderForm %1 %2 %3").arg(quantity).arg(sell ? 1 : 0).arg(price));
}

void CTradePanelPlaceholder::setChartVisible(bool visible)
{
    m_bChartVisible = visible;
    record(QStringLiteral("setChartVisible %1").arg(visible ? 1 : 0));
}

void CTradePanelPlaceholder::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, objectName());
}

CTradeSummaryPlaceholder::CTradeSummaryPlaceholder(int kind, QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("trade_summary_%1").arg(kindName(kind)));
    m_pText = new uicore::CSimpleTextWidget(QStringLiteral("--"), this);
    m_pText->setObjectName(QStringLiteral("trade_summary_text"));
    m_pText->setColorKey(QStringLiteral("clr_default_gray"));
    m_pText->setFontKey(QStringLiteral("fnt_14"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(44, 8, 10, 8);
    layout->addWidget(m_pText, 0, Qt::AlignLeft);
}

QString CTradeSummaryPlaceholder::shownText() const
{
    return m_pText->text();
}

}  // namespace norva::pylon::ui
