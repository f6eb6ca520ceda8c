#include "ui/uiPannel/trade/shrink_list.h"

#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::ui {

CShrinkList::CShrinkList(QWidget* parent) : CBaseBorderWidget(parent)
{
    setObjectName(QStringLiteral("trade_shrink_list"));
    setFixedSize(kWidth, 450);
    m_pList = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    m_pList->setFixedSize(kWidth, 450);
    m_pList->setMargins(0, 10, 0, 0);
    m_pList->setSpacing(20);
    const auto make = [this](int id, const char* image, const char* name) {
        auto* button = new uicore::CPushButton(QString::fromLatin1(image), 4, id, m_pList);
        button->setObjectName(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    m_pRestoreAll = make(kRestoreAllId, "ico_do_hide_left", "trade_shrink_all");
    m_pAccount = make(kAccountId, "norva_account", "trade_shrink_account");
    m_pTradeControl = make(kTradeControlId, "norva_trade_control", "trade_shrink_ticket");
    m_pChart = make(kChartId, "norva_chart", "trade_shrink_chart");
    for (uicore::CPushButton* button : {m_pRestoreAll, m_pAccount, m_pTradeControl, m_pChart}) {
        m_pList->addWidget(button, 1, button == m_pRestoreAll);
    }
    m_pAccount->hide();
    m_pTradeControl->hide();
    m_pChart->hide();
}

uicore::CPushButton* CShrinkList::button(int id) const
{
    switch (id) {
    case kRestoreAllId:
        return m_pRestoreAll;
    case kAccountId:
        return m_pAccount;
    case kTradeControlId:
        return m_pTradeControl;
    case kChartId:
        return m_pChart;
    default:
        return nullptr;
    }
}

bool CShrinkList::isItemVisible(int item) const
{
    const uicore::CPushButton* parts[] = {m_pAccount, m_pTradeControl, m_pChart};
    return item >= 0 && item < 3 && !parts[item]->isHidden();
}

void CShrinkList::setItemVisible(int item, bool visible)
{
    uicore::CPushButton* parts[] = {m_pAccount, m_pTradeControl, m_pChart};
    if (item >= 0 && item < 3) {
        parts[item]->setVisible(visible);
        m_pList->relayout();
    }
    updateVisibility();
}

void CShrinkList::updateVisibility()
{
    const bool any = isItemVisible(0) || isItemVisible(1) || isItemVisible(2);
    setFixedWidth(any ? kWidth : 0);
    setVisible(any);
}

bool CShrinkList::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == 5 && w >= kRestoreAllId && w <= kChartId) {
        if (w == kRestoreAllId || w == kAccountId) {
            m_pAccount->hide();
        }
        if (w == kRestoreAllId || w == kTradeControlId) {
            m_pTradeControl->hide();
        }
        if (w == kRestoreAllId || w == kChartId) {
            m_pChart->hide();
        }
        if (w == kChartId) {
            deliverMsg(5000014, 1, 1, QString(), nullptr);
        }
        m_pList->relayout();
        updateVisibility();
    }
    return CBaseBorderWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
