/*
 * Builds a frameless list of ticket and result rows and closes itself when a one-second countdown
 * runs out. Call initDialog once, before the first AddTextItem: it creates the layout that rows go
 * into, and a second call would add a second set of widgets and connections. Three timers drive
 * the rest: the countdown ticks update, while m_pFadeDelay and m_pFadeStep take turns hiding the
 * scroll bar. Each new ticket puts the countdown back to its full length.
 */
#include "ui/uiDialog/mt5_dialogs/trade_cls_pos_ret_dlg.h"

#include <QGraphicsOpacityEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/log/norva_log.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"

namespace norva::pylon::ui {

namespace {

// Must equal the starting value of m_nCountdown in the header, or the first countdown would differ
// from the later ones.
constexpr int kCountdownSeconds = 8;

}  // namespace

CTradeClsPosRetDlg::CTradeClsPosRetDlg(QWidget* parent)
    : CCommonDialog(parent), m_pFadeDelay(new QTimer(this)), m_pFadeStep(new QTimer(this))
{
    m_pFadeDelay->setInterval(2000);
    m_pFadeDelay->setSingleShot(true);
    m_pFadeStep->setInterval(15);
    auto* countdown = new QTimer(this);
    // update finds this timer again by its object name, since no member keeps it; the two strings
    // must stay the same.
    countdown->setObjectName(QStringLiteral("close_countdown"));
    connect(countdown, &QTimer::timeout, this, &CTradeClsPosRetDlg::update);
    // Ticks begin at construction, not at initDialog, so update can run before the label exists;
    // showCountdown checks for that.
    countdown->start(1000);
}

void CTradeClsPosRetDlg::initDialog(int positionCount)
{
    setFixedWidth(298);
    // Grows by 20 per position within limits: 1 position gives 190, 5 give 270, 12 give 410, and
    // from there on the rows scroll.
    setFixedHeight(qBound(190, 20 * positionCount + 170, 410));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setTitle(tr("平仓结果"));

    m_pContent = new uicore::CBaseWidget(this);
    m_pContent->setObjectName(QStringLiteral("close_results"));
    m_pHeader = new CAttributeItem(QMargins(0, 0, 0, 0), QStringLiteral("fnt_14"), m_pContent);
    m_pHeader->setTitle(tr("订单号"));
    m_pHeader->setValue(tr("结果"));

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setStyleSheet(QStringLiteral("background:transparent;"));
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setWidget(m_pContent);

    QScrollBar* bar = m_pScrollArea->verticalScrollBar();
    m_pOpacity = new QGraphicsOpacityEffect(bar);
    m_pOpacity->setOpacity(m_dOpacity);
    bar->setGraphicsEffect(m_pOpacity);
    connect(bar, &QScrollBar::valueChanged, this, &CTradeClsPosRetDlg::onScrolled);
    // The end of the two-second delay starts the repeating fade timer, which runs until fadeStep
    // or onScrolled stops it.
    connect(m_pFadeDelay, &QTimer::timeout, m_pFadeStep, QOverload<>::of(&QTimer::start));
    connect(m_pFadeStep, &QTimer::timeout, this, &CTradeClsPosRetDlg::fadeStep);

    m_pContentLayout = new QVBoxLayout(m_pContent);
    m_pContentLayout->setContentsMargins(0, 17, 0, 0);
    m_pContentLayout->setSpacing(6);
    m_pContentLayout->addWidget(m_pHeader);
    // This stretch must remain the last item: AddTextItem inserts each row just before it.
    m_pContentLayout->addStretch(1);

    m_pCountdown = new uicore::CLabel(this);
    m_pCountdown->setObjectName(QStringLiteral("close_countdown_label"));
    m_pCountdown->setColorKey("clr_default_gray");
    m_pCountdown->setAlignment(Qt::AlignCenter);
    showCountdown();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 40, 20, 30);
    layout->setSpacing(0);
    layout->addWidget(m_pScrollArea, 1);
    layout->addSpacing(18);
    layout->addWidget(m_pCountdown);
}

void CTradeClsPosRetDlg::AddTextItem(const QString& ticket, bool success)
{
    NLOG_INFO << " order=" << ticket.toStdString();
    // A repeated ticket is dropped whole: its first result stands and the countdown is not
    // renewed. A row that comes before initDialog is not recorded either.
    if (ticket.isEmpty() || m_results.contains(ticket) || m_pContentLayout == nullptr) {
        return;
    }
    m_results.insert(ticket, success);
    auto* row = new CAttributeItem(QMargins(0, 0, 0, 0), QStringLiteral("fnt_14"), m_pContent);
    row->setTitle(ticket);
    if (success) {
        row->setValue(tr("成功"));
    } else {
        row->setValue(tr("失败"));
        row->setValueColor(QStringLiteral("clr_rise"));
    }
    // Rows go above the closing stretch, so they stack from the top.
    m_pContentLayout->insertWidget(m_pContentLayout->count() - 1, row);
    // The number goes back to 8 but the timer keeps its beat, so the next tick may come less than
    // a second later.
    m_nCountdown = kCountdownSeconds;
    showCountdown();
}

// Hides QWidget::update, so a plain update() call on this class takes a second off the countdown
// instead of asking for a repaint.
void CTradeClsPosRetDlg::update()
{
    --m_nCountdown;
    showCountdown();
    if (m_nCountdown <= 0) {
        if (auto* timer = findChild<QTimer*>(QStringLiteral("close_countdown"))) {
            timer->stop();
        }
        done(0);
    }
}

void CTradeClsPosRetDlg::showCountdown()
{
    if (m_pCountdown != nullptr) {
        m_pCountdown->setText(QString::number(m_nCountdown) + tr("秒后自动关闭"));
    }
}

void CTradeClsPosRetDlg::onScrolled()
{
    m_dOpacity = 1;
    m_pOpacity->setOpacity(m_dOpacity);
    // Both timers stop first, so scrolling during a fade returns the bar to full opacity and the
    // two-second wait starts afresh.
    m_pFadeDelay->stop();
    m_pFadeStep->stop();
    m_pFadeDelay->start();
}

void CTradeClsPosRetDlg::fadeStep()
{
    // A hundredth every 15 ms takes the bar from 1 to 0 in about a second and a half. Rounding can
    // carry the sum slightly below zero, hence the qMax.
    m_dOpacity -= 0.01;
    m_pOpacity->setOpacity(qMax(0.0, m_dOpacity));
    if (m_dOpacity <= 0) {
        m_pFadeStep->stop();
    }
}

bool CTradeClsPosRetDlg::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand) {
        if (w == 102) {
            done(1);
        } else if (w == 101) {
            done(0);
        }
        // Commands end here whatever their id; just 101 and 102 close the dialog.
        return true;
    }
    return CBaseDialog::handleMsg(code, w, l, text, data);
}

void CTradeClsPosRetDlg::resizeEvent(QResizeEvent* event)
{
    CCommonDialog::resizeEvent(event);
}

}  // namespace norva::pylon::ui
