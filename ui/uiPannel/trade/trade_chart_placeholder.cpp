/*
 * Paints a plain panel with a centred caption and keeps an order pad on top of it. Most chart
 * operations append a line to m_calls, so the order of the list is the order of the calls. SetCode
 * and ChangeUpColor also pass their value on to the pad, and orderQuantity reads back from it. The
 * caption is built from m_strSymbol at paint time, so a change of symbol needs only update().
 */
#include "ui/uiPannel/trade/trade_chart_placeholder.h"

#include <QPainter>

#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::ui {

namespace {

constexpr int kPanelFlags = 512;
constexpr int kPadMargin = 8;

}  // namespace

CChartPanelPlaceholder::CChartPanelPlaceholder(int tradeType, const QString& baseName, int unused, QWidget* parent)
    : ITradeDockableWidget(false, QStringLiteral("chart"), tradeType, kPanelFlags, parent), m_strBaseName(baseName)
{
    Q_UNUSED(unused);
    setObjectName(QStringLiteral("trade_chart_placeholder"));
    m_pPad = new uicore::CCustomSellOrBuyWidget(this);
    m_pPad->move(kPadMargin, kPadMargin);
}

void CChartPanelPlaceholder::SetCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    // Noted before the null check, so a call without an instrument is in the list too.
    m_calls.append(QStringLiteral("SetCode"));
    // The symbol as the chart pages know it: exchange name, "|", code.
    m_strSymbol = instrument ? QString::fromStdString(utils::GetExchangeName(instrument->base())) + QLatin1Char('|') +
                                   QString::fromStdString(instrument->base().instr_code())
                             : QString();
    // A null instrument empties the symbol, and the caption shrinks to its first word; the pad is
    // handed only real instruments.
    if (instrument) {
        m_pPad->setInstrument(instrument);
    }
    update();
}

void CChartPanelPlaceholder::setIntervalByKey(int key)
{
    m_calls.append(QStringLiteral("setIntervalByKey %1").arg(key));
}

void CChartPanelPlaceholder::SetIntraday(int type)
{
    m_calls.append(QStringLiteral("SetIntraday %1").arg(type));
}

void CChartPanelPlaceholder::createWeb()
{
    m_calls.append(QStringLiteral("createWeb"));
}

void CChartPanelPlaceholder::releaseWeb()
{
    m_calls.append(QStringLiteral("releaseWeb"));
}

void CChartPanelPlaceholder::ChangeUpColor(int mode, bool force)
{
    // Mode 2 with force set is noted as "ChangeUpColor 2 1"; the pad gets the mode alone.
    m_calls.append(QStringLiteral("ChangeUpColor %1 %2").arg(mode).arg(force ? 1 : 0));
    m_pPad->setRiseFallMode(mode);
}

double CChartPanelPlaceholder::orderQuantity()
{
    return m_pPad->quantity();
}

void CChartPanelPlaceholder::retranslate()
{
    m_calls.append(QStringLiteral("retranslate"));
    // A repaint is enough here, because paintEvent calls tr() each time.
    update();
}

void CChartPanelPlaceholder::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Colours and font are fetched on each paint rather than stored, so a repaint picks up
    // whatever the skin then returns.
    const uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    painter.fillRect(rect(), skin->color(QStringLiteral("clr_table_background")));
    painter.setPen(skin->color(QStringLiteral("clr_default_gray")));
    painter.setFont(skin->font(QStringLiteral("fnt_14")));
    const QString caption = m_strSymbol.isEmpty() ? tr("图表") : tr("图表") + QStringLiteral("  ") + m_strSymbol;
    painter.drawText(rect(), Qt::AlignCenter, caption);
}

}  // namespace norva::pylon::ui
