/*
 * Runs the part of a logged-in trade panel that does not depend on its market. The constructor
 * wires the services and signals; a derived panel then builds its row and mask widgets, and its
 * own set-up waits until activate() finds it visible with its pages made. Results go through
 * showTip to the popup or to the result view, and the form and that view go through showOnMask,
 * which falls back to plain show and hide when the owner is no trade panel. The two register
 * functions at the end chain makers, so that each account kind finds its own panel or summary.
 */
#include "ui/uiPannel/trade/common/panel_logined_base.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"
#include "ui/uiPannel/trade/common/order_road.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiPannel/trade/trade_panel.h"

namespace norva::pylon::ui {

namespace {

// The trade panel's mask adopts the form and the result view; their answers still come here.
template <class Base>
class CPanelOwned : public Base
{
public:
    // The panel goes to Base as the last argument, after args: the form is built as Base(market,
    // panel), the result view as Base(panel).
    template <class... Args>
    CPanelOwned(CPanelLoginedBase* panel, Args&&... args) : Base(std::forward<Args>(args)..., panel)
    {
        this->fixNextDeliver(panel);
    }
};

// Any kind other than stock and futures gets the MT5 form, as isAccountLoggedIn falls back to the
// fx account.
int formMarket(int kind)
{
    switch (kind) {
    case kStockKind:
        return CTradeFormWidget::MarketStock;
    case kFuturesKind:
        return CTradeFormWidget::MarketFutures;
    default:
        return CTradeFormWidget::MarketMt5;
    }
}

}  // namespace

CPanelLoginedBase::CPanelLoginedBase(int kind, QWidget* owner, QWidget* parent, CTradeLoginServices services)
    : CBaseWidget(parent), m_nKind(kind), m_pOwner(owner), m_services(std::move(services))
{
    setObjectName(QStringLiteral("xub_Longined_panel"));
    // The whole set is replaced, not just the data center: a zhongTai client passed without a data
    // center is dropped with it.
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    // Null when owner is null or another kind of widget; the mask methods test this pointer to
    // choose their fallback.
    m_pTradePanel = qobject_cast<CPanelTrade*>(owner);
    // The trading widget's page stack is a plain Qt widget: the ticket's unlock, hide and show
    // commands still reach the trading widget and the trade panel.
    if (auto* next = dynamic_cast<uicore::CMsgDeliver*>(parent)) {
        fixNextDeliver(next);
    }
    connect(this, &CPanelLoginedBase::sigTipMessge, this, &CPanelLoginedBase::slotTipMessage);
    if (m_services.zhongTai) {
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigOrderNotify, this,
                &CPanelLoginedBase::slotOrerNotify);
    }
}

CPanelLoginedBase::~CPanelLoginedBase()
{
    // They may live on the trade panel's mask, and they speak to this panel.
    delete m_pForm.data();
    // Both are QPointers: if the mask was destroyed first and took the widgets along, data() is
    // null and the delete does nothing.
    delete m_pResult.data();
}

CTradeFormWidget* CPanelLoginedBase::confirmForm() const
{
    return m_pForm.data();
}

CTradeBackDataWidget* CPanelLoginedBase::resultView() const
{
    return m_pResult.data();
}

void CPanelLoginedBase::createMaskWidgets(const QList<int>& resultItems)
{
    m_pForm = new CPanelOwned<CTradeFormWidget>(this, formMarket(m_nKind));
    m_pResult = new CPanelOwned<CTradeBackDataWidget>(this);
    m_pResult->setItemIds(resultItems);
    // A child widget that was not hidden explicitly would appear together with its parent.
    m_pForm->hide();
    m_pResult->hide();
    if (m_pTradePanel != nullptr) {
        m_pTradePanel->addMaskWidget(m_pForm);
        m_pTradePanel->addMaskWidget(m_pResult);
    }
}

// To be called once per panel, since a widget holds a single top-level layout. The returned row is
// for the caller to append to: the tab page's column has stretch 1 and takes the spare width,
// while what is added after it without stretch keeps its own.
QHBoxLayout* CPanelLoginedBase::createRow(QWidget* tabPage, int spacing)
{
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tabPage);
    m_pRowLayout = new QHBoxLayout();
    m_pRowLayout->setSpacing(spacing);
    m_pRowLayout->setContentsMargins(0, 0, 0, 0);
    m_pRowLayout->addLayout(column, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(m_pRowLayout);
    return m_pRowLayout;
}

void CPanelLoginedBase::showOnMask(QWidget* widget)
{
    if (widget == nullptr) {
        return;
    }
    if (m_pTradePanel != nullptr) {
        m_pTradePanel->showMaskWidget(widget);
        return;
    }
    // As the mask does: one of the two at a time.
    for (QWidget* other : {static_cast<QWidget*>(m_pForm.data()), static_cast<QWidget*>(m_pResult.data())}) {
        if (other != nullptr && other != widget) {
            other->hide();
        }
    }
    widget->show();
    widget->raise();
}

void CPanelLoginedBase::hideMask()
{
    if (m_pTradePanel != nullptr) {
        m_pTradePanel->hideHelpOverlay();
    }
    // Hidden on its own as well, because without a trade panel there is no overlay whose closing
    // would take the form away.
    if (m_pForm != nullptr) {
        m_pForm->hide();
    }
}

// A push uses title, detail and rows; any other tip uses values, heading and detail, and is
// dropped if createMaskWidgets has not run yet.
void CPanelLoginedBase::showTip(const CTradeTipContent& tip, bool push)
{
    if (push) {
        order_road::popupTip(tip.title, tip.detail, tip.heading, tip.icon, tip.rows, this);
        return;
    }
    if (m_pResult != nullptr) {
        m_pResult->setValues(tip.values, tip.heading, tip.detail);
        m_pResult->setIcon(tip.icon);
        showOnMask(m_pResult);
    }
}

bool CPanelLoginedBase::isAccountLoggedIn() const
{
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    if (center == nullptr) {
        return false;
    }
    switch (m_nKind) {
    case kStockKind:
        return center->isCurrentStockAccountLoggedIn();
    case kFuturesKind:
        return center->isCurrentFutureAccountLoggedIn();
    default:
        return center->isCurrentFxAccountLoggedIn();
    }
}

void CPanelLoginedBase::activate()
{
    // A call that fails a test leaves the flag unset, so a later one tries again: a focus message
    // while hidden returns here, and the next show event gets through.
    if (m_bInitialised || !hasPages() || !CCommonPage::uiReady() || !isVisible()) {
        return;
    }
    // Set before the call, so a show event or focus message raised while the pages are being built
    // does not start a second activation.
    m_bInitialised = true;
    onFirstActivation();
}

void CPanelLoginedBase::showEvent(QShowEvent* event)
{
    // Qt marks a widget visible before it delivers the show event, so the isVisible() test in
    // activate() passes here.
    CBaseWidget::showEvent(event);
    // The trading widget's page stack passes no activation on: being shown is this panel's.
    activate();
}

bool CPanelLoginedBase::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // These cases act and then break instead of returning, so the base still receives the message
    // and its answer is the one returned.
    switch (code) {
    case uicore::msg::MsgFocusIn:
        activate();
        break;
    case uicore::msg::MsgCodeTyped:
    case uicore::msg::MsgCodeLineEdit:
        if (m_pForm != nullptr && m_pForm->isVisible() && isAccountLoggedIn()) {
            closeConfirmForm();
        }
        break;
    default:
        break;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CPanelLoginedBase::setTradeType(int category, int exchange)
{
    Q_UNUSED(category);
    Q_UNUSED(exchange);
}

// Leaves the closing to the form's own closeForm, unlike hideMask, which takes down the overlay
// and simply hides the form.
void CPanelLoginedBase::closeConfirmForm()
{
    if (m_pForm != nullptr) {
        m_pForm->closeForm();
    }
}

// Also clears all four margins, so a right margin has to be set after the gap: setRightMargin(12)
// followed by setTicketGap(8) ends with a margin of 0.
void CPanelLoginedBase::setTicketGap(int gap)
{
    if (m_pRowLayout != nullptr) {
        m_pRowLayout->setSpacing(gap);
        m_pRowLayout->setContentsMargins(0, 0, 0, 0);
    }
}

void CPanelLoginedBase::setRightMargin(int margin)
{
    if (m_pRowLayout != nullptr) {
        m_pRowLayout->setContentsMargins(0, 0, margin, 0);
    }
}

void CPanelLoginedBase::setBuyingPower(const QString& text)
{
    Q_UNUSED(text);
}

bool CPanelLoginedBase::isUsOrder(void* row)
{
    Q_UNUSED(row);
    return false;
}

// Each registration wraps the maker before it. With futures registered first and stock second, a
// request for futures misses the stock wrapper and is passed on to the futures one. Registering a
// kind again makes the newest maker win, and a kind that nobody registered yields null.
void registerLoggedInPanel(int kind, std::function<ILoggedInTradePanel*(QWidget* owner, QWidget* parent)> make)
{
    // Copied before the slot is overwritten; the new maker holds this copy, which keeps the
    // earlier registrations reachable.
    auto previous = tradePanelMakers().panel;
    tradePanelMakers().panel = [kind, make = std::move(make), previous](int asked, QWidget* owner,
                                                                         QWidget* parent) -> ILoggedInTradePanel* {
        if (asked == kind) {
            return make(owner, parent);
        }
        return previous ? previous(asked, owner, parent) : nullptr;
    };
}

// The same chain for summaries, kept in its own slot: a kind may have a panel and no summary, in
// which case the request ends in null.
void registerAccountSummary(int kind, std::function<ITradeAccountSummary*(QWidget* parent)> make)
{
    auto previous = tradePanelMakers().summary;
    tradePanelMakers().summary = [kind, make = std::move(make), previous](int asked,
                                                                           QWidget* parent) -> ITradeAccountSummary* {
        if (asked == kind) {
            return make(parent);
        }
        return previous ? previous(asked, parent) : nullptr;
    };
}

}  // namespace norva::pylon::ui
