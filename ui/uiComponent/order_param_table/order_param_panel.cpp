/*
 * Builds the side panel that holds the order ticket pages in a tab control, and fills the current
 * page from an existing futures or stock order. Setters and loaders work through m_pCurrentPage,
 * which handleMsg replaces when the tab control reports a change; without a page they leave the
 * ticket alone. Loading first puts the trader's own choices aside, and restoreTraderChoices later
 * gives them back. When built scrollable, the tabs sit in a scroll area whose bar is faded by two
 * timers. A red banner can cover the title's caption and is positioned by hand.
 */
#include "ui/uiComponent/order_param_table/order_param_panel.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"
#include "ui/uiComponent/smartKeyboard/stock_code_smart_keyboard_widget.h"

namespace norva::pylon::ui {

namespace {

using uicore::CParameterCell;

// Shared by the title row, the height of the scroll area and the line drawn in paintEvent; the
// three must agree.
constexpr int kTitleHeight = 36;
// After a scroll the bar stays full for 2000 ms, then loses 0.01 every 15 ms: about 0.75 s down to
// 0.5, or 1.5 s down to 0.
constexpr int kFadeHoldMs = 2000;
constexpr int kFadeStepMs = 15;
constexpr double kFadeStep = 0.01;
// While the ticket is taller than its area the bar fades to this, not out: it shows that the
// ticket scrolls.
constexpr double kRestingOpacity = 0.5;
constexpr int kPanelMargin = 10;
// The futures order type whose text depends on the order's mode as well as its type; see
// loadFutureOrder.
constexpr int kOrderTypeSo = 17;
// The stock order status at which loadStockOrder may load only the unfilled rest.
constexpr int kPartlyExecuted = 6;
// The futures validity that carries an expiry date; for other validities loadFutureOrder leaves
// the date field as it is.
constexpr int kGoodTillDate = 2;

int skinSize(const char* key)
{
    return uicore::CUIResMgr::getInstance()->size(QString::fromLatin1(key));
}

// value / 10^precision into the cell as its rule reads it.
void setScaled(QWidget* widget, double value, std::uint32_t precision)
{
    // The cast gives null for a missing cell as well as for another widget type, so callers can
    // pass the result of getParamCell unchecked.
    auto* cell = qobject_cast<CParameterCell*>(widget);
    if (cell == nullptr) {
        return;
    }
    // 12345 at precision 2 is shown as 123.45; an integer cell rounds that to 123.
    const double shown = value / std::pow(10.0, precision);
    // Type 2 takes an integer and type 6 a double. A cell of another type keeps its old value.
    const int type = cell->valueType(QString());
    if (type == 2) {
        cell->setIntValue(static_cast<int>(std::llround(shown)));
    } else if (type == 6) {
        cell->setDoubleValue(shown);
    }
}

// Quantities arrive unscaled. Unlike in setScaled, a cell of any type but 6 takes the integer, so
// the quantity must fit an int there.
void setQuantity(QWidget* widget, std::int64_t quantity)
{
    auto* cell = qobject_cast<CParameterCell*>(widget);
    if (cell == nullptr) {
        return;
    }
    if (cell->valueType(QString()) == 6) {
        cell->setDoubleValue(static_cast<double>(quantity));
    } else {
        cell->setIntValue(static_cast<int>(quantity));
    }
}

// The market order's name as it reads for this instrument. handleMsg compares it with the text of
// the order type combo, so the wording here must stay the same as that of the combo's entry.
QString marketOrderText(const norva::common::InstrumentInfo& instrument)
{
    const int exchange = instrument.base().exchange();
    if (tradehelper::isStockOrIndex(exchange, instrument.proc().category_type()) &&
        (tradehelper::isSehk(exchange) || tradehelper::isUsExchange(exchange))) {
        return COrderParamPanel::tr("竞价市价盘");
    }
    // Reached also by SEHK instruments that are neither stock nor index: they get the last, plain
    // text, while the other Hong Kong exchanges get the auction one.
    return tradehelper::isHkExchange(exchange) && !tradehelper::isSehk(exchange) ? COrderParamPanel::tr("竞价市价单")
                                                                                 : COrderParamPanel::tr("市价单");
}

// The scroll area's viewport is a plain widget and would end the message chain of the pages: the
// tab control speaks to the panel directly.
class CScrolledTabControl : public uicore::CStandardTabControl
{
public:
    using CStandardTabControl::CStandardTabControl;
    void deliverTo(CMsgDeliver* next) { fixNextDeliver(next); }
};

}  // namespace

// Without scrollable, neither the scroll area nor the opacity effect is made, which is why the
// fade methods test both pointers for null.
COrderParamPanel::COrderParamPanel(QWidget* parent, bool scrollable) : CBaseBorderWidget(parent), m_bScrollable(scrollable)
{
    setBorderSides(1);
    auto* column = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    column->setSpacing(0);
    column->setMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
    setContentWidget(column);

    auto* title = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, column);
    title->setMargins(10, 10, 10, 0);
    title->setFixedHeight(kTitleHeight);
    auto* caption = new uicore::CSimpleTextWidget(tr("交易"), title);
    m_pCaption = caption;
    m_pHideButton = new uicore::CPushButton(QString(), kHideButtonId, title);
    m_pHideButton->setFixedSize(16, 16);
    m_pHideButton->setIconOnly(QStringLiteral("ico_do_hide_right"));
    // A click on the button must not take the keyboard focus away from the field being edited.
    m_pHideButton->setFocusPolicy(Qt::NoFocus);
    title->addWidget(caption, 1);
    title->addStretch(1);
    title->addWidget(m_pHideButton, 1);
    column->addWidget(title, 3);

    auto* tabs = new CScrolledTabControl(column);
    m_pTabControl = tabs;
    // handleMsg recognises the tab control's messages by this id.
    m_pTabControl->setId(m_nTabControlId);
    m_pTabControl->setTabSpacing(skinSize("siz_oder_param_header_space"));
    m_pTabControl->setTabStartOffset(skinSize("siz_oder_param_first_offset"));
    // Taller than the scroll area on purpose. With a skin height of 600 the tabs get 650 and the
    // area 600 - 20 - 36 = 544, so 106 pixels are left to scroll.
    m_pTabControl->setFixedHeight(skinSize("siz_oder_param_fix_height") + 50);
    if (m_bScrollable) {
        m_pScrollArea = new QScrollArea(column);
        // Inside the ticket's own height under its title, so its foot is on screen.
        m_pScrollArea->setFixedHeight(skinSize("siz_oder_param_fix_height") - 2 * kPanelMargin - kTitleHeight);
        // Lets the tabs follow the width of the area; their height stays fixed, so only the
        // vertical direction scrolls.
        m_pScrollArea->setWidgetResizable(true);
        m_pScrollArea->setFrameShape(QFrame::NoFrame);
        m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pScrollArea->setStyleSheet(QStringLiteral(
            "QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"
            "QScrollBar::handle:horizontal { background: rgb(48, 59, 73); }"
            "QScrollBar::handle:horizontal:hover { background: rgb(67, 78, 92); }"));
        m_pScrollArea->setWidget(m_pTabControl);
        // Done after setWidget, which makes the tabs a child of the viewport: the link to the
        // panel is set once the parent is final.
        tabs->deliverTo(this);
        m_pOpacity = new QGraphicsOpacityEffect(m_pScrollArea->verticalScrollBar());
        m_pOpacity->setOpacity(m_dOpacity);
        // The scroll bar owns the effect from here on; m_pOpacity only refers to it.
        m_pScrollArea->verticalScrollBar()->setGraphicsEffect(m_pOpacity);
        m_holdTimer.setInterval(kFadeHoldMs);
        m_fadeTimer.setInterval(kFadeStepMs);
        connect(m_pScrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
        const auto rest = [this] {
            // Only ever raises the opacity: a hidden bar goes from 0 to 0.5 when the ticket starts
            // to scroll, while a bar still at 1 after a scroll is not dimmed. Lowering is left to
            // onFadeTick.
            m_dOpacity = std::max(m_dOpacity, restingOpacity());
            m_pOpacity->setOpacity(m_dOpacity);
        };
        connect(m_pScrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, rest);
        // The area took its range when it was given the tab control, before any change of it
        // is heard: a ticket that scrolls from the start shows its bar from the start.
        rest();
        connect(&m_holdTimer, &QTimer::timeout, this, [this] { m_fadeTimer.start(); });
        connect(&m_fadeTimer, &QTimer::timeout, this, [this] { onFadeTick(); });
        column->addWidget(m_pScrollArea, 3);
    } else {
        column->addWidget(m_pTabControl, 3);
    }
    column->addStretch(1);

    // A child of the panel and not added to the column, so it floats above the layout. The size
    // given here is provisional, as placeBanner sets size and position when the banner shows.
    m_pBanner = new uicore::CWidgetList(uicore::CWidgetList::Vertical, "norva_custom_dialog_bg", 0, 0, 0, 0, this);
    m_pBanner->setFixedSize(skinSize("siz_oder_param_width"), 37);
    m_pBanner->setMargins(0, 0, 0, 0);
    m_pBanner->setStyleSheet(QStringLiteral("background: rgb(255, 0, 0)"));
    auto* box = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, m_pBanner);
    box->setMargins(11, 0, 0, 0);
    box->setSpacing(0);
    m_pBannerText = new uicore::CSimpleTextWidget(tr("改单中"), box);
    m_pBannerText->setColorKey(QStringLiteral("clr_default_gray"));
    m_pBannerText->setFontKey(QStringLiteral("fnt_14"));
    box->addWidget(m_pBannerText, 1);
    box->addStretch(1);
    m_pBanner->addStretchWidget(box, 1);
    m_pBanner->hide();
    // eventFilter uses the caption and the hide button, so the filter goes on only after both
    // exist.
    m_pBanner->installEventFilter(this);
}

COrderParamPanel::~COrderParamPanel()
{
    // The timers' handlers use members and child widgets that are destroyed after this body, so no
    // tick may come later.
    m_holdTimer.stop();
    m_fadeTimer.stop();
}

// Starts the cycle over: full opacity, hold, fade. The fade timer is stopped too, otherwise a
// scroll during a fade would go on dimming the bar at once instead of holding it for the full
// time.
void COrderParamPanel::onScrolled()
{
    m_dOpacity = 1;
    if (m_pOpacity != nullptr) {
        m_pOpacity->setOpacity(m_dOpacity);
    }
    m_holdTimer.stop();
    m_fadeTimer.stop();
    m_holdTimer.start();
}

double COrderParamPanel::restingOpacity() const
{
    // A maximum above 0 means that part of the ticket lies outside the area. Without a scroll
    // area, or with everything in view, the bar may fade out completely.
    return m_pScrollArea != nullptr && m_pScrollArea->verticalScrollBar()->maximum() > 0 ? kRestingOpacity : 0.0;
}

void COrderParamPanel::onFadeTick()
{
    // Read again on each tick, since the range can change during a fade and move the level at
    // which it ends.
    const double rest = restingOpacity();
    // The clamp makes the last step land exactly on the resting value, so the comparison below
    // ends the fade whatever rounding the repeated subtraction of 0.01 leaves.
    m_dOpacity = std::max(rest, m_dOpacity - kFadeStep);
    if (m_pOpacity != nullptr) {
        m_pOpacity->setOpacity(m_dOpacity);
    }
    if (m_dOpacity <= rest) {
        m_fadeTimer.stop();
    }
}

// The id is both the page's own and its key in m_pages, through which applyRiseFallColor finds the
// ticket page.
COrderParamPage* COrderParamPanel::addTabPage(const QString& title, int id, const QString&, const QString&)
{
    auto* page = new COrderParamPage(id, this);
    uicore::CBaseTabPage* tab = m_pTabControl->addTabPage(title, 0x180, page);
    // A null tab skips only the styling; the page is registered and returned all the same.
    if (tab != nullptr) {
        tab->setSelectedBgImage(QString(), 4, 6, 4, 6);
        tab->setNormalBgImage(QString(), 4, 6, 4, 6);
        const int x = skinSize("siz_oder_param_tab_header_x_space");
        const int y = skinSize("siz_oder_param_tab_header_y_space");
        tab->setTextMargins(x, y, x, y);
        tab->setTextStyle(QStringLiteral("clr_default"), QStringLiteral("fnt_14"), QStringLiteral("clr_btn_m_normal_0"),
                          QStringLiteral("fnt_14"), 0x180);
    }
    m_pages.insert(id, page);
    // The tab control may have made the page current before it was registered.
    if (m_pCurrentPage == nullptr) {
        // Asks the control which page is current instead of assuming the new one. Pages added
        // later do not change the current page here.
        m_pCurrentPage = qobject_cast<COrderParamPage*>(m_pTabControl->pageWidget(m_pTabControl->currentIndex()));
    }
    return page;
}

// Null when there is no page, so callers must test the result, as handleMsg does.
COrderParamPanel::InstrumentPtr COrderParamPanel::getCurrentInstrument() const
{
    return m_pCurrentPage != nullptr ? m_pCurrentPage->getCurrentInstrument() : nullptr;
}

void COrderParamPanel::setInstrumentCode(const QString& code, bool notify)
{
    if (m_pCurrentPage != nullptr && m_pCurrentPage->codeEntry() != nullptr) {
        m_pCurrentPage->codeEntry()->setCode(code, notify);
    }
}

QWidget* COrderParamPanel::setParamEnabled(int id, bool on)
{
    return m_pCurrentPage != nullptr ? m_pCurrentPage->setParamEnabled(id, on) : nullptr;
}

// One text goes to both the trigger and the price cell; the last argument differs, true for the
// trigger and false for the price.
void COrderParamPanel::setPrice(const QString& text)
{
    if (m_pCurrentPage == nullptr) {
        return;
    }
    m_pCurrentPage->setCellValue(qobject_cast<CParameterCell*>(m_pCurrentPage->getParamCell(order_param::kTrigger)),
                                 text, true);
    m_pCurrentPage->setCellValue(qobject_cast<CParameterCell*>(m_pCurrentPage->getParamCell(order_param::kPrice)),
                                 text, false);
}

int COrderParamPanel::getPriceDigits() const
{
    // Three decimals stand in until a page exists.
    return m_pCurrentPage != nullptr ? m_pCurrentPage->priceDigits() : 3;
}

void COrderParamPanel::setCodeSearchFilter(int kind)
{
    if (m_pCurrentPage == nullptr || m_pCurrentPage->codeEntry() == nullptr) {
        return;
    }
    // The kind is stored before the popup is told to reset, so that the reset already meets the
    // new kind.
    m_pCurrentPage->setCodeFilterKind(kind);
    if (CStockCodeSmartKeyboardWidget* popup = m_pCurrentPage->codeEntry()->popup()) {
        popup->resetFilter();
    }
}

// Takes the snapshot only once until it is restored: when order A and then order B are loaded, the
// second call returns early and the trader's own choices are kept, not those of A. Fields that the
// page lacks keep their defaults, which restoreTraderChoices skips.
void COrderParamPanel::keepTraderChoices()
{
    COrderParamPage* page = m_pCurrentPage;
    if (page == nullptr || m_choices.held) {
        return;
    }
    TraderChoices choices;
    choices.held = true;
    if (const auto* combo = qobject_cast<uicore::CComboBox*>(page->getParamCell(order_param::kOrderType))) {
        // Kept by item data, not by index, so that the choice can be found again if the list has
        // been refilled in another order.
        choices.orderType = combo->currentData();
    }
    if (const auto* combo = qobject_cast<uicore::CComboBox*>(page->getParamCell(order_param::kValidity))) {
        choices.validity = combo->currentData();
    }
    if (const auto* date = qobject_cast<uicore::CSoftCalendarLineEdit*>(page->getParamCell(order_param::kDate))) {
        choices.date = date->date();
    }
    if (const auto* box = qobject_cast<uicore::CCheckBox*>(page->getParamCell(order_param::kTPlusOne))) {
        choices.tPlusOne = box->isChecked() ? 1 : 0;
    }
    // Holds the id of the radio button to check again, so the restore needs no separate cases for
    // yes and no.
    if (const uicore::CRadioButton* yes = page->getRadio(order_param::kPreMarketYes)) {
        choices.preMarket = yes->isChecked() ? order_param::kPreMarketYes : order_param::kPreMarketNo;
    }
    m_choices = choices;
}

void COrderParamPanel::restoreTraderChoices()
{
    COrderParamPage* page = m_pCurrentPage;
    if (page == nullptr || !m_choices.held) {
        return;
    }
    // Emptied before the fields are set: the signals they send find nothing held, and a second
    // call does nothing. Without a page the method returns above and the snapshot is kept.
    const TraderChoices choices = std::exchange(m_choices, TraderChoices());
    // Not blocked: the ticket's rules follow the type and the validity as on a choice by hand.
    const auto reselect = [page](int id, const QVariant& data) {
        auto* combo = qobject_cast<uicore::CComboBox*>(page->getParamCell(id));
        if (combo == nullptr || !data.isValid()) {
            return;
        }
        // An entry that is no longer in the list gives -1, and the combo then stays as it is.
        const int index = combo->findData(data);
        if (index >= 0 && index != combo->currentIndex()) {
            combo->setCurrentIndex(index);
        }
    };
    // The type goes first, then the validity, then the date, so that what the ticket's rules
    // change in answer to the two combos happens before the date is put back.
    reselect(order_param::kOrderType, choices.orderType);
    reselect(order_param::kValidity, choices.validity);
    if (auto* date = qobject_cast<uicore::CSoftCalendarLineEdit*>(page->getParamCell(order_param::kDate));
        date != nullptr && choices.date.isValid()) {
        date->setDate(choices.date);
    }
    if (auto* box = qobject_cast<uicore::CCheckBox*>(page->getParamCell(order_param::kTPlusOne));
        box != nullptr && choices.tPlusOne >= 0) {
        box->setChecked(choices.tPlusOne == 1);
    }
    if (uicore::CRadioButton* radio = page->getRadio(choices.preMarket)) {
        radio->setChecked(true);
    }
}

// Fills the current page from a futures order. The side is recorded even without a page. Once the
// loading flag is set there is no early return, so it is cleared again at the end; keep it so when
// adding steps.
void COrderParamPanel::loadFutureOrder(const std::shared_ptr<norva::trade_gateway::FutureOrderInfo>& order)
{
    if (!order) {
        return;
    }
    // Must come before the first field is written, or the order's values would be kept as the
    // trader's.
    keepTraderChoices();
    m_nSide = order->direct() == norva::trade_gateway::BUY ? order_param::kBuy : order_param::kSell;
    COrderParamPage* page = m_pCurrentPage;
    if (page == nullptr) {
        return;
    }
    // The loaded prices stand: the first quote of the instrument must not refill them.
    page->setLoadingOrder(true);
    if (page->codeEntry() != nullptr) {
        // The entry takes the exchange's enum name directly followed by the instrument's code. It
        // is set before the prices, because a new instrument can change the cells that setScaled
        // fills.
        page->codeEntry()->setCode(QString::fromStdString(norva::trade::common::ExchangeType_Name(order->exchange())) +
                                       QString::fromStdString(order->instr_code()),
                                   true);
    }
    if (auto* combo = qobject_cast<uicore::CComboBox*>(page->getParamCell(order_param::kOrderType))) {
        QString text;
        if (order->order_type() != kOrderTypeSo) {
            text = tradehelper::getOrderTypeText(order->order_type(), tradehelper::convertExchange(order->exchange(), true));
        } else {
            // For this type the mode decides the text: nonzero is the falling trigger, zero the
            // rising one.
            text = order->mode() != 0 ? tr("限价跌势触发") : tr("限价升势触发");
        }
        combo->setCurrentText(text);
    }
    const std::uint32_t precision = order->precision();
    // The four prices share the order's one precision; the volume below is a plain count.
    setScaled(page->getParamCell(order_param::kTrigger), static_cast<double>(order->stop_price()), precision);
    setScaled(page->getParamCell(order_param::kPrice), static_cast<double>(order->price()), precision);
    setScaled(page->getParamCell(order_param::kChase), static_cast<double>(order->toler()), precision);
    setScaled(page->getParamCell(order_param::kGradient), static_cast<double>(order->price_step()), precision);
    setQuantity(page->getParamCell(order_param::kQuantity), order->vol());
    // By its code: the list may hold fewer validities than there are codes.
    if (auto* combo = qobject_cast<uicore::CComboBox*>(page->getParamCell(order_param::kValidity))) {
        const int index = combo->findData(static_cast<int>(order->time_in_force()));
        if (index >= 0) {
            combo->setCurrentIndex(index);
        }
    }
    if (order->time_in_force() == kGoodTillDate) {
        if (auto* date = qobject_cast<uicore::CSoftCalendarLineEdit*>(page->getParamCell(order_param::kDate))) {
            // Only the first ten characters, the yyyy-MM-dd part, are parsed: with a time behind
            // it the text would not match the format and the date would be invalid.
            date->setDate(QDate::fromString(QString::fromStdString(order->expire_time()).left(10), QStringLiteral("yyyy-MM-dd")));
        }
    }
    if (auto* box = qobject_cast<uicore::CCheckBox*>(page->getParamCell(order_param::kTPlusOne))) {
        box->setChecked(order->is_add_one() == "Y");
    }
    // Called while the loading flag is still set; loadStockOrder ends in the same order.
    page->keepLoadedPrices();
    page->setLoadingOrder(false);
}

// Fills the current page from a stock order. forModify decides two things: whether the page is
// marked as loading an order, and whether a partly executed order shows its full or its remaining
// quantity.
void COrderParamPanel::loadStockOrder(const std::shared_ptr<norva::ayers_gateway::QryClientOrderSubRsp>& order,
                                      bool forModify)
{
    if (!order) {
        return;
    }
    keepTraderChoices();
    COrderParamPage* page = m_pCurrentPage;
    if (page != nullptr) {
        page->setLoadingOrder(forModify);
    }
    m_nSide = order->bs_flag() == norva::ayers_gateway::BUY ? order_param::kBuy : order_param::kSell;
    if (page == nullptr) {
        return;
    }
    QString exchange = QString::fromStdString(norva::ayers_gateway::ExchangeCode_Name(order->exchange_code()));
    // For US orders the exchange name comes from the instrument found in the contract data. If the
    // data centre, the contracts or the instrument is not there, the gateway's own name stays.
    if (tradehelper::isUsExchange(order->exchange_code())) {
        if (const auto center = uicore::sellOrBuyDataCenter()) {
            if (const auto contracts = center->getContractData()) {
                if (const auto found = contracts->findInstrumentByCode(order->product_code())) {
                    exchange = QString::fromStdString(norva::common::ExchangeType_Name(found->base().exchange()));
                }
            }
        }
    }
    if (page->codeEntry() != nullptr) {
        page->codeEntry()->setCode(exchange + QString::fromStdString(order->product_code()), true);
    }
    // After the code: the cell has the order's market's step, so the price reads at its decimals
    // (three in Hong Kong, two in the US), not at those of the order loaded before.
    if (auto* cell = qobject_cast<CParameterCell*>(page->getParamCell(order_param::kPrice))) {
        if (cell->valueType(QString()) == 2) {
            cell->setIntValue(static_cast<int>(order->price()));
        } else if (cell->valueType(QString()) == 6) {
            cell->setDoubleValue(order->price());
        }
    }
    if (auto* combo = qobject_cast<uicore::CComboBox*>(page->getParamCell(order_param::kOrderType))) {
        // Keeps the type's change signals from reaching the ticket while it is filled. The blocker
        // ends with this block, so the validity below signals as usual.
        const QSignalBlocker blocker(combo);
        combo->setCurrentText(tradehelper::getHkOrderTypeText(order->order_type()));
    }
    std::int64_t quantity = order->qty();
    // With 1000 ordered and 400 executed, a new order starts from the remaining 600, while a
    // modification shows the whole 1000.
    if (!forModify && order->order_status() == kPartlyExecuted) {
        quantity = static_cast<std::int64_t>(order->qty()) - order->exec_qty();
    }
    setQuantity(page->getParamCell(order_param::kQuantity), quantity);
    if (auto* combo = qobject_cast<uicore::CComboBox*>(page->getParamCell(order_param::kValidity))) {
        combo->setCurrentText(tradehelper::getStockTimeInForceText(order->order_validity()));
    }
    if (auto* date = qobject_cast<uicore::CSoftCalendarLineEdit*>(page->getParamCell(order_param::kDate))) {
        // Comes after the validity, which may decide whether the date shows. isVisible is true
        // only while the field and its parents are all shown.
        if (date->isVisible()) {
            date->setDate(QDate::fromString(QString::fromStdString(order->order_expiry_date()), QStringLiteral("yyyy-MM-dd")));
        }
    }
    // The same test as for m_nSide above, so the radio button and the recorded side agree.
    const int radio = order->bs_flag() == norva::ayers_gateway::BUY ? order_param::kBuyRadio : order_param::kSellRadio;
    if (uicore::CRadioButton* button = page->getRadio(radio)) {
        button->setChecked(true);
    }
    // The order's own pre-market flag, which its forms name; one without it has none.
    const bool preMarket = order->extended_trading() == norva::ayers_gateway::EXTENDED_TRADING_Y;
    if (uicore::CRadioButton* button = page->getRadio(preMarket ? order_param::kPreMarketYes : order_param::kPreMarketNo)) {
        button->setChecked(true);
    }
    page->keepLoadedPrices();
    page->setLoadingOrder(false);
}

void COrderParamPanel::applyRiseFallColor(int kind, int value)
{
    // Other settings are ignored; the panel passes on just these two kinds.
    if (kind != 5000005 && kind != 5000006) {
        return;
    }
    // Looked up by id and not through m_pCurrentPage, so the ticket's colours are updated while
    // another tab is in front. The result is null until that page has been added.
    COrderParamPage* ticket = m_pages.value(order_param::kTicketPage);
    if (ticket != nullptr && ticket->getButton(order_param::kBuy) != nullptr) {
        ticket->onSettingChanged(kind, value);
    }
    if (ticket != nullptr && ticket->getButton(order_param::kSell) != nullptr) {
        ticket->onSettingChanged(kind, value);
    }
    m_pTabControl->update();
}

// A tab change carries the control's id in w and the new index in l; a command carries the
// button's id in w. Apart from the early return for a page without an instrument, messages go on
// to the base class.
bool COrderParamPanel::handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text, void* result)
{
    if (msg == uicore::msg::MsgTabChanged && static_cast<int>(w) == m_nTabControlId) {
        // Read from the old page before m_pCurrentPage is replaced, so that the instrument follows
        // the trader to the new tab.
        const QString code = m_pCurrentPage != nullptr && m_pCurrentPage->codeEntry() != nullptr
                                 ? m_pCurrentPage->codeEntry()->getCode()
                                 : QString();
        m_pCurrentPage = qobject_cast<COrderParamPage*>(m_pTabControl->pageWidget(static_cast<int>(l)));
        if (m_pCurrentPage != nullptr) {
            CStockCodeLineEdit* entry = m_pCurrentPage->codeEntry();
            // An empty code must not clear the new page's instrument, and an equal one needs no
            // second notification.
            if (entry != nullptr && !code.isEmpty() && code != entry->getCode()) {
                entry->setCode(code, true);
            }
            if (auto* combo = qobject_cast<uicore::CComboBox*>(m_pCurrentPage->getParamCell(order_param::kOrderType))) {
                const InstrumentPtr instrument = m_pCurrentPage->getCurrentInstrument();
                // The market order's text depends on the instrument, so without one there is
                // nothing to compare and the message ends here.
                if (!instrument) {
                    return true;
                }
                // A market order has no price of its own to enter: the cell is disabled while the
                // combo shows the market order's text and enabled for other types.
                m_pCurrentPage->setParamEnabled(order_param::kPrice, combo->currentText() != marketOrderText(*instrument));
            }
        }
    } else if (msg == uicore::msg::MsgCommand &&
               (w == order_param::kBuy || w == order_param::kSell || w == order_param::kMt5Trade)) {
        // Remembers the side or trade button last pressed, in the same field that the order
        // loaders set.
        m_nSide = static_cast<int>(w);
    }
    return CBaseBorderWidget::handleMsg(msg, w, l, text, result);
}

// tr() gives a finished string, so the texts set in the constructor stay in the old language until
// they are set again.
void COrderParamPanel::retranslateUi()
{
    m_pCaption->setText(tr("交易"));
    m_pBannerText->setText(tr("改单中"));
}

bool COrderParamPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The tickets only show and hide the banner: it takes the title's place while it shows.
    if (watched == m_pBanner && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const bool shown = event->type() == QEvent::Show;
        // The hidden caption keeps its last geometry, which placeBanner still measures. The event
        // itself is not consumed and goes on to the banner.
        m_pCaption->setVisible(!shown);
        if (shown) {
            placeBanner();
        }
    }
    return CBaseBorderWidget::eventFilter(watched, event);
}

void COrderParamPanel::resizeEvent(QResizeEvent* event)
{
    CBaseBorderWidget::resizeEvent(event);
    // isVisibleTo ignores whether the panel itself is on screen, so a banner that is due to show
    // is also placed while the panel is hidden.
    if (m_pBanner->isVisibleTo(this)) {
        placeBanner();
    }
}

void COrderParamPanel::placeBanner()
{
    // Its text where the caption's stands, up to the hide button.
    const int textMargin = 11;
    const QPoint caption = m_pCaption->mapTo(this, QPoint(0, 0));
    const int left = std::max(0, caption.x() - textMargin);
    const int right = m_pHideButton->mapTo(this, QPoint(0, 0)).x() - 4;
    // At least one pixel wide, since a very narrow panel could make the difference zero or
    // negative.
    m_pBanner->setFixedSize(std::max(1, right - left), m_pCaption->height());
    m_pBanner->move(left, caption.y());
    // The banner overlaps the column, its sibling, and must be on top to be seen.
    m_pBanner->raise();
}

void COrderParamPanel::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that its border and background do not cover the line under
    // the title.
    CBaseBorderWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_widget_border_line")));
    painter.drawLine(0, kTitleHeight, width() - 1, kTitleHeight);
}

}  // namespace norva::pylon::ui
