#include "core/UiCore/DockSystem/dock_float_title.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kPollMs = 500;

int bandHeight()
{
    return std::max(0, CUIResMgr::getInstance()->size(QStringLiteral("siz_dock_tab_height_header")));
}

void paintVeil(QWidget* widget)
{
    QPainter painter(widget);
    painter.fillRect(widget->rect(), QColor(200, 214, 229, 80));
}

}  // namespace

CFloatDockTitleWidget::CFloatDockTitleWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("test"), false, parent), m_pTimer(new QTimer(this))
{
    setFixedHeight(bandHeight());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseMode(MouseBubble);
    m_pTimer->setInterval(kPollMs);
    connect(m_pTimer, &QTimer::timeout, this, &CFloatDockTitleWidget::slotTimeOut);
}

void CFloatDockTitleWidget::startTimer()
{
    m_pTimer->start();
}

bool CFloatDockTitleWidget::isPolling() const
{
    return m_pTimer->isActive();
}

void CFloatDockTitleWidget::slotTimeOut()
{
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    if (!isVisible()) {
        m_pTimer->stop();
        return;
    }
    if (cursor.y() >= 0 && cursor.y() <= bandHeight()) {
        return;
    }
    m_pTimer->stop();
    hide();
    if (m_pButtons != nullptr) {
        m_pButtons->hide();
    }
}

void CFloatDockTitleWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    paintVeil(this);
}

CFloatDockTitleBtnWidget::CFloatDockTitleBtnWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("float_btn_widget"), false, parent)
{
    setFixedSize(40, bandHeight());
    m_pCloseButton = new CPushButton(QStringLiteral("img_float_close"), 0, this);
    m_pCloseButton->setToolTipText(QCoreApplication::translate("CFloatDockTitleBtnWidget", "关闭窗口"));
    m_pCopyButton = new CPushButton(QStringLiteral("img_float_copy"), 1, this);
    m_pCopyButton->setToolTipText(QCoreApplication::translate("CFloatDockTitleBtnWidget", "复制页面"));
    for (CPushButton* button : {m_pCloseButton, m_pCopyButton}) {
        button->setFocusPolicy(Qt::NoFocus);
    }
}

void CFloatDockTitleBtnWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    paintVeil(this);
}

void CFloatDockTitleBtnWidget::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    m_pCloseButton->move(width() - m_pCloseButton->width() - 2, (height() - m_pCloseButton->height()) / 2);
    m_pCopyButton->move(2, (height() - m_pCopyButton->height()) / 2);
}

}  // namespace norva::pylon::uicore
