/*
 * Keeps the keys of the instruments last shown in the dock and paints them as a plain text column
 * under a title. addRecentlyViewed reorders the list and asks for a repaint, and paintEvent draws
 * from that list alone. Settings cause a repaint and timer ticks are ignored.
 */
#include "ui/uiPannel/trade/trade_outline_standin.h"

#include <QPainter>

#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::ui {

namespace {

constexpr int kMaxRecent = 30;
constexpr int kRowHeight = 24;
constexpr int kMargin = 10;

}  // namespace

CQuoteOutlineStandIn::CQuoteOutlineStandIn(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("trade_outline_standin"));
}

void CQuoteOutlineStandIn::addRecentlyViewed(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    if (!instrument) {
        return;
    }
    const QString key = QString::fromStdString(utils::GetExchangeName(instrument->base())) + QLatin1Char('_') +
                        QString::fromStdString(instrument->base().instr_code());
    // Taking the key out before putting it in front keeps it unique: with A, B, C in the list,
    // viewing C gives C, A, B.
    m_recent.removeAll(key);
    m_recent.prepend(key);
    while (m_recent.size() > kMaxRecent) {
        m_recent.removeLast();
    }
    update();
}

void CQuoteOutlineStandIn::settingDataChanged(int type, int value)
{
    Q_UNUSED(type);
    Q_UNUSED(value);
    update();
}

void CQuoteOutlineStandIn::timerTick(int timerId, int a, int b)
{
    Q_UNUSED(timerId);
    Q_UNUSED(a);
    Q_UNUSED(b);
}

void CQuoteOutlineStandIn::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    painter.fillRect(rect(), skin->color(QStringLiteral("clr_table_background")));
    painter.setFont(skin->font(QStringLiteral("fnt_14")));
    painter.setPen(skin->color(QStringLiteral("clr_default")));
    QRect row(kMargin, 0, width() - 2 * kMargin, kRowHeight);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, tr("最近浏览"));
    painter.setPen(skin->color(QStringLiteral("clr_default_gray")));
    for (const QString& key : m_recent) {
        row.translate(0, kRowHeight);
        // Rows are 24 high and the title takes the first. At a height of 100 the keys start at 24,
        // 48, 72 and 96, the last one cut off, and the one at 120 ends the loop.
        if (row.top() > height()) {
            break;
        }
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, key);
    }
}

}  // namespace norva::pylon::ui
