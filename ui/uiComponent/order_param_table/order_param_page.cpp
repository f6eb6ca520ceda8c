#include "ui/uiComponent/order_param_table/order_param_page.h"

#include <QDate>
#include <QFontMetrics>
#include <QTime>

#include <cmath>
#include <cstdint>
#include <limits>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/hk_price_steps.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/CustomerWidgets/soft_time.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/order_type_combo_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"

namespace norva::pylon::ui {

namespace {

using uicore::CParameterCell;
using uicore::CPushButton;
using uicore::CSimpleTextWidget;
using uicore::CWidgetList;

constexpr int kTextFlags = 0x180;
constexpr int kCategoryStocks = 1;

int rowHeight()
{
    return uicore::CUIResMgr::getInstance()->size(QStringLiteral("size_trade_combox_height"));
}

CSimpleTextWidget* captionText(const QString& text, QWidget* parent)
{
    auto* caption = new CSimpleTextWidget(text, parent);
    caption->setColorKey(QStringLiteral("clr_default_gray"));
    return caption;
}

double tickOf(const norva::common::InstrumentInfo& instrument)
{
    return static_cast<double>(instrument.price_tick()) / std::pow(10.0, instrument.precision());
}

// The shortest text of at most six significant digits.
QString shortText(double value)
{
    return QString::number(value, 'g', 6);
}

}  // namespace

void COrderParamPage::remeasureRow(int id)
{
    // Texts size themselves; their row keeps the width they had when added until told.
    if (auto* row = qobject_cast<CWidgetList*>(m_rows.value(id))) {
        row->handleMsg(uicore::msg::MsgRemeasure, 0, 0, QString(), nullptr);
    }
}

COrderParamPage::COrderParamPage(int pageId, QWidget* parent)
    : CBaseWidget(QStringLiteral("order_param_page"), false, parent),
      m_nPageId(pageId),
      m_pRelay(datacenter::CGuiRecordRelay::create())
{
    m_pMainColumn = new CWidgetList(CWidgetList::Vertical, this);
    m_pMainColumn->setMargins(0, 0, 0, 0);
    m_pMainColumn->setSpacing(5);
    m_pMainColumn->addSpacing(1);
    setContentWidget(m_pMainColumn);
    initFeed();
}

COrderParamPage::~COrderParamPage()
{
    releaseProxy();
    m_pTradeStatusClient.reset();
    m_pLastOrderBook.reset();
    m_subscriptions.clear();
}

// Rows

CWidgetList* COrderParamPage::newRow(const QString& caption, int id, CSimpleTextWidget** captionOut)
{
    auto* row = new CWidgetList(CWidgetList::Horizontal, m_pMainColumn);
    row->setSpacing(8);
    row->setMargins(0, 0, 3, 0);
    CSimpleTextWidget* text = captionText(caption, row);
    row->addWidget(text, 1);
    m_captions.insert(id, text);
    if (captionOut != nullptr) {
        *captionOut = text;
    }
    return row;
}

void COrderParamPage::appendRow(QWidget* row, bool show)
{
    // The row's height is fixed by its builder before it comes here.
    m_pMainColumn->addWidget(row, 3, false);
    m_pMainColumn->relayout();
    if (show) {
        row->show();
    }
}

void COrderParamPage::appendInputRow(CWidgetList* row, int id, QWidget* input, bool show)
{
    row->addStretchWidget(input, 1);
    row->setFixedHeight(rowHeight());
    m_inputs.insert(id, input);
    m_rows.insert(id, row);
    appendRow(row, show);
}

void COrderParamPage::setDateTimeEditSize(QWidget* edit)
{
    const auto* skin = uicore::CUIResMgr::getInstance();
    edit->setFixedSize(skin->size(QStringLiteral("siz_query_his_data_time_item_width")),
                       skin->size(QStringLiteral("siz_query_his_data_time_item_height")));
}

CStockCodeLineEdit* COrderParamPage::addCodeRow(const QString& caption, int id, bool show)
{
    CWidgetList* row = newRow(caption, id, nullptr);
    auto* entry = new CStockCodeLineEdit(id, 1, "norva_custom_dialog_bg", 15, 25, 11, 13, row);
    entry->setDropDownVisible(false);
    m_pCodeEntry = entry;
    appendInputRow(row, id, entry, show);
    return entry;
}

QWidget* COrderParamPage::addComboRow(const QString& caption, int id, bool show)
{
    CWidgetList* row = newRow(caption, id, nullptr);
    auto* combo = new uicore::CComboBox(id, row);
    combo->setObjectName(QStringLiteral("order_param_combobox"));
    appendInputRow(row, id, combo, show);
    return combo;
}

QWidget* COrderParamPage::addOrderTypeRow(const QString& caption, int id, bool show)
{
    CWidgetList* row = newRow(caption, id, nullptr);
    auto* combo = new uicore::COrderTypeComboBox(id, row);
    combo->setObjectName(QStringLiteral("order_param_combobox"));
    appendInputRow(row, id, combo, show);
    return combo;
}

QWidget* COrderParamPage::addDateRow(const QString& caption, int id, bool show)
{
    CWidgetList* row = newRow(caption, id, nullptr);
    auto* edit = new uicore::CSoftCalendarLineEdit(id, row);
    edit->setDate(uicore::calendarToday());
    edit->setReadOnly(true);
    edit->setInputMask(QStringLiteral("0000-00-00"));
    setDateTimeEditSize(edit);
    appendInputRow(row, id, edit, show);
    edit->fitWholeDate(edit->width());
    return edit;
}

QWidget* COrderParamPage::addTimeRow(const QString& caption, int id, bool show)
{
    CWidgetList* row = newRow(caption, id, nullptr);
    auto* edit = new uicore::CSoftTimeLineEdit(id, row);
    edit->setTime(QTime::currentTime());
    edit->setReadOnly(true);
    edit->setInputMask(QStringLiteral("00:00"));
    setDateTimeEditSize(edit);
    appendInputRow(row, id, edit, show);
    return edit;
}

QWidget* COrderParamPage::addCheckRow(const QString& checkText, int id, int placement, const QString& caption,
                                      int captionId, const QString& valueText, int valueId, bool show)
{
    auto* row = new CWidgetList(CWidgetList::Horizontal, m_pMainColumn);
    row->setSpacing(8);
    row->setMargins(0, 0, 3, 0);
    CSimpleTextWidget* captionWidget = captionText(caption, row);
    auto* value = new CSimpleTextWidget(0, valueId, valueText, row);
    value->setColorKey(QStringLiteral("clr_default_gray"));
    auto* box = new uicore::CCheckBox(id, checkText, row);
    box->setTextColorKey(QStringLiteral("clr_default_gray"));
    row->addWidget(captionWidget, 1);
    row->addWidget(value, 1);
    if (placement == 1) {
        row->addWidget(box, 1);
        row->addStretch(1);
    } else {
        row->addStretch(1);
        row->addWidget(box, 1);
    }
    row->setFixedHeight(20);
    m_captions.insert(captionId, captionWidget);
    m_captions.insert(valueId, value);
    m_inputs.insert(id, box);
    m_rows.insert(id, row);
    appendRow(row, show);
    return box;
}

CParameterCell* COrderParamPage::paramCellRow(const QString& caption, int id, const QString& unit, double min,
                                              double max, double step, CPushButton* extra, int valueType, bool show)
{
    CWidgetList* row = newRow(caption, id, nullptr);
    row->setSpacing(0);
    row->setMargins(0, 0, 0, 0);
    auto* cell = new CParameterCell(id, QString(), unit, row);
    // What the trader typed stands and is told; the ticket's check refuses what is out of range.
    cell->setKeepOutOfRange(true);
    if (valueType == 2) {
        cell->setIntRange(unit, static_cast<int>(min), static_cast<int>(max), static_cast<int>(step));
        cell->setUnitStep(unit, {true, std::trunc(step)});
    } else if (valueType == 6) {
        cell->setDoubleRange(unit, min, max, step);
        cell->setUnitStep(unit, {true, step});
    }
    // An order needs every value it is built from; a ticket makes its optional ones (a stop loss)
    // optional again. Built after the rule, so the cell starts from the rule's value.
    cell->setRequired(true);
    if (extra != nullptr) {
        auto* holder = new CWidgetList(CWidgetList::Horizontal, row);
        holder->setMargins(0, 0, 0, 0);
        holder->setFixedWidth(rowHeight());
        extra->setParent(holder);
        holder->addStretch(1);
        holder->addWidget(extra, 1);
        holder->addStretch(1);
        // The cell takes the row but the button's room: a fixed 148 px left a five-digit price
        // with three decimals (an index handed over, 20007.440) cut between the step buttons.
        row->addStretchWidget(cell, 1);
        row->addWidget(holder, 3);
        m_rows.insert(extra->id(), holder);
    } else {
        row->addStretchWidget(cell, 1);
    }
    row->setFixedHeight(rowHeight());
    m_inputs.insert(id, cell);
    m_rows.insert(id, row);
    appendRow(row, show);
    return cell;
}

CParameterCell* COrderParamPage::addParamCellRow(const QString& caption, int id, const QString& unit, int min,
                                                 int max, int step, CPushButton* extra, int valueType, bool show)
{
    return paramCellRow(caption, id, unit, min, max, step, extra, valueType, show);
}

CParameterCell* COrderParamPage::addRealParamCellRow(const QString& caption, int id, const QString& unit, double min,
                                                     double max, double step, CPushButton* extra, int valueType,
                                                     bool show)
{
    if (valueType == 2) {
        min = std::trunc(min);
        max = std::trunc(max);
        step = std::trunc(step);
    }
    return paramCellRow(caption, id, unit, min, max, step, extra, valueType, show);
}

void COrderParamPage::addButtonRow(QList<CPushButton*>& out, const QString& caption, const ButtonSpecs& buttons,
                                   int spacing, bool show, bool reverse)
{
    auto* row = new CWidgetList(CWidgetList::Horizontal, m_pMainColumn);
    row->setSpacing(0);
    row->setMargins(0, 0, 0, 0);
    auto* captionWidget = captionText(caption, row);
    auto* inner = new CWidgetList(CWidgetList::Horizontal, row);
    inner->setMargins(0, 0, 0, 0);
    inner->setSpacing(spacing);
    QList<CPushButton*> made;
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
        const QString& key = it.value().second;
        auto* button = new CPushButton(key, 4, it.key(), 2, 4, 2, 4, inner);
        button->setText(it.value().first);
        button->setTextColorKey("clr_default_white");
        if (key.isEmpty()) {
            button->setGridImage(QStringLiteral("bg_button_blue"), 2, 4, 2, 4, 4);
        } else if (it.value().first == tr("取消")) {
            button->setGridImage(QStringLiteral("bg_button_white"), 2, 4, 2, 4, 3);
            button->setTextColorKey("clr_dialog_cancel_btn_color");
        }
        m_buttons.insert(it.key(), button);
        made.push_back(button);
    }
    if (reverse) {
        std::reverse(made.begin(), made.end());
    }
    for (CPushButton* button : made) {
        inner->addStretchWidget(button, 1);
        out.push_back(button);
    }
    row->addWidget(captionWidget, 1);
    row->addStretchWidget(inner, 1);
    row->setFixedHeight(rowHeight());
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
        m_rows.insert(it.key(), row);
    }
    appendRow(row, show);
}

void COrderParamPage::addRadioRow(QList<uicore::CRadioButton*>& out, const QString& caption,
                                  const ButtonSpecs& radios, int spacing, bool show, bool reverse)
{
    auto* row = new CWidgetList(CWidgetList::Horizontal, m_pMainColumn);
    row->setSpacing(8);
    row->setMargins(0, 0, 0, 0);
    auto* captionWidget = captionText(caption, row);
    auto* inner = new CWidgetList(CWidgetList::Horizontal, row);
    inner->setMargins(0, 0, 0, 0);
    inner->setSpacing(spacing);
    QList<uicore::CRadioButton*> made;
    for (auto it = radios.cbegin(); it != radios.cend(); ++it) {
        auto* radio = new uicore::CRadioButton(it.value().first, it.key(), inner);
        const QString checked = QStringLiteral("norva_radio_check_%1").arg(it.value().second);
        radio->setImageKeys(QStringLiteral("norva_radio_uncheck_%1").arg(it.value().second), checked, checked,
                            checked, checked, checked);
        m_radios.insert(it.key(), radio);
        made.push_back(radio);
    }
    if (reverse) {
        std::reverse(made.begin(), made.end());
    }
    for (uicore::CRadioButton* radio : made) {
        inner->addStretchWidget(radio, 1);
        out.push_back(radio);
    }
    row->addWidget(captionWidget, 1);
    row->addStretchWidget(inner, 1);
    row->setFixedHeight(rowHeight());
    // The caption is found by its radios' ids, so a language change can reach it.
    for (auto it = radios.cbegin(); it != radios.cend(); ++it) {
        m_rows.insert(it.key(), row);
        m_captions.insert(it.key(), captionWidget);
    }
    appendRow(row, show);
}

void COrderParamPage::addPreMarketRow(QList<uicore::CRadioButton*>& out, const QString& caption,
                                      const ButtonSpecs& radios, int spacing, bool show)
{
    auto* row = new CWidgetList(CWidgetList::Horizontal, m_pMainColumn);
    row->setSpacing(8);
    row->setMargins(0, 0, 3, 0);
    auto* captionWidget = new CSimpleTextWidget(0, order_param::kPreMarket, caption, row);
    captionWidget->setColorKey(QStringLiteral("clr_default_gray"));
    auto* help = new CPushButton(QStringLiteral("icon_question"), order_param::kPreMarketHelp, row);
    help->setFixedSize(12, 12);
    auto* inner = new CWidgetList(CWidgetList::Horizontal, row);
    inner->setMargins(0, 0, 0, 0);
    inner->setSpacing(spacing);
    for (auto it = radios.cbegin(); it != radios.cend(); ++it) {
        auto* radio = new uicore::CRadioButton(it.value().first, it.key(), inner);
        radio->setFontKey(QStringLiteral("fnt_12"));
        radio->setStyleSheet(QStringLiteral("color: %1;").arg(
            uicore::CUIResMgr::getInstance()->colorString(QStringLiteral("clr_noChange"))));
        const QString checked = QStringLiteral("norva_radio_check_%1").arg(it.value().second);
        radio->setImageKeys(QStringLiteral("norva_radio_uncheck_%1").arg(it.value().second), checked, checked,
                            checked, checked, checked);
        inner->addWidget(radio, 1);
        m_radios.insert(it.key(), radio);
        out.push_back(radio);
    }
    row->addWidget(captionWidget, 1);
    row->addWidget(help, 1);
    row->addStretchWidget(inner, 1);
    row->setFixedHeight(rowHeight());
    m_captions.insert(order_param::kPreMarket, captionWidget);
    m_buttons.insert(order_param::kPreMarketHelp, help);
    m_rows.insert(order_param::kPreMarket, row);
    appendRow(row, show);
}

void COrderParamPage::addInfoRow(QMap<int, CSimpleTextWidget*>& out, const QList<int>& ids, bool show)
{
    if (ids.isEmpty()) {
        return;
    }
    auto* row = new CWidgetList(CWidgetList::Horizontal, m_pMainColumn);
    row->setFixedHeight(20);
    row->setMargins(31, 0, 5, 0);
    row->setSpacing(0);
    for (int i = 0; i < ids.size(); ++i) {
        auto* value = new CSimpleTextWidget(QString(), row);
        value->setColorKey(QStringLiteral("clr_default"));
        value->setFontKey(QStringLiteral("fnt_12"));
        value->setTextFlags(kTextFlags);
        value->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(value, 1);
        if (i + 1 < ids.size()) {
            row->addStretch(1);
        }
        m_infoValues.insert(ids[i], value);
        m_rows.insert(ids[i], row);
        out.insert(ids[i], value);
    }
    appendRow(row, false);
    row->setVisible(show);
}

void COrderParamPage::addCaptionValueRow(QMap<int, CSimpleTextWidget*>& out, const QMap<int, QString>& captions,
                                         bool show, int height)
{
    if (captions.isEmpty()) {
        return;
    }
    auto* row = new CWidgetList(CWidgetList::Horizontal, m_pMainColumn);
    row->setMargins(0, 0, 5, 0);
    row->setSpacing(0);
    row->setFixedHeight(height);
    int index = 0;
    for (auto it = captions.cbegin(); it != captions.cend(); ++it, ++index) {
        CSimpleTextWidget* caption = captionText(it.value(), row);
        caption->setTextFlags(kTextFlags);
        auto* value = new CSimpleTextWidget(QString(), row);
        value->setColorKey(QStringLiteral("clr_default"));
        value->setTextFlags(kTextFlags);
        row->addWidget(caption, 1);
        row->addWidget(value, 1);
        if (index + 1 < captions.size()) {
            row->addStretch(1);
        }
        m_captions.insert(it.key(), caption);
        m_infoValues.insert(it.key(), value);
        m_rows.insert(it.key(), row);
        out.insert(it.key(), value);
    }
    appendRow(row, show);
}

void COrderParamPage::addQuoteLabelRow(QMap<int, uicore::CLabel*>& out, const QList<int>& ids,
                                       const QString& fontKey, bool show)
{
    auto* row = new CWidgetList(CWidgetList::Horizontal, m_pMainColumn);
    row->setMargins(0, 0, 0, 0);
    row->setFixedHeight(20);
    const QByteArray font = fontKey.toLatin1();
    // A lone label spans the row: a text set later is never cut to the first one's width.
    const bool alone = ids.size() == 1;
    for (int id : ids) {
        auto* label = new uicore::CLabel(QStringLiteral("  "), row);
        label->setColorKey("clr_default");
        label->setFontKey(font.constData());
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        if (alone) {
            row->addStretchWidget(label, 1);
        } else {
            row->addStretch(1);
            row->addWidget(label, 1);
        }
        m_quoteLabels.insert(id, label);
        m_rows.insert(id, row);
        out.insert(id, label);
    }
    if (!alone) {
        row->addStretch(1);
    }
    appendRow(row, show);
}

// Small operations

QWidget* COrderParamPage::setParamEnabled(int id, bool on)
{
    QWidget* row = m_rows.value(id);
    if (row != nullptr) {
        row->setEnabled(on);
    }
    return row;
}

void COrderParamPage::setRowEnabled(int id, bool on)
{
    setParamEnabled(id, on);
}

void COrderParamPage::showRowsForOrderType(int mode)
{
    for (int id : {order_param::kUnlock, order_param::kBuy, order_param::kCancel, order_param::kMt5Trade}) {
        if (QWidget* row = m_rows.value(id)) {
            row->setVisible(id == mode);
        }
    }
}

void COrderParamPage::setParamTip(int id, const QString& text)
{
    CSimpleTextWidget* value = m_infoValues.value(id);
    if (value == nullptr) {
        return;
    }
    QWidget* row = m_rows.value(id);
    if (text.isEmpty()) {
        if (row != nullptr) {
            row->hide();
        }
        value->setText(QString());
        return;
    }
    if (row != nullptr) {
        row->show();
    }
    QString shown = text;
    if (id == order_param::kName) {
        // Whole: a cut name may name another contract of the series.
        value->setText(text);
        remeasureRow(id);
        return;
    }
    if (id == order_param::kLastPrice) {
        m_dLastPrice = text.toDouble();
        const QString code = m_pCodeEntry != nullptr ? m_pCodeEntry->getCode() : QString();
        if (m_bRefillPending || code != m_strFilledCode) {
            refillPrices(shown);
        }
    }
    value->setText(shown);
    remeasureRow(id);
}

void COrderParamPage::refillPrices(QString& text)
{
    const InstrumentPtr instrument = getCurrentInstrument();
    if (instrument && tradehelper::isUsExchange(instrument->base().exchange())) {
        const int dot = text.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            text = text.left(dot + 3);
        }
    }
    if (!m_bLoadingOrder) {
        setCellValue(qobject_cast<CParameterCell*>(getParamCell(order_param::kPrice)), text, false);
    }
    setCellValue(qobject_cast<CParameterCell*>(getParamCell(order_param::kTrigger)), text, true);
    const double tick = instrument ? tickOf(*instrument) : 0;
    for (const auto& [id, value] : {std::pair<int, double>{order_param::kChase, 2 * tick},
                                    std::pair<int, double>{order_param::kGradient, 20 * tick}}) {
        setCellValue(qobject_cast<CParameterCell*>(getParamCell(id)), shortText(value), false);
    }
    if (const auto center = uicore::sellOrBuyDataCenter()) {
        if (const auto account = center->getCurrentAccount()) {
            if (const auto info = account->getAccountInfo()) {
                const auto portfolio = account->getDataAs<norva::ayers_gateway::PortfolioRsp>(
                    datacenter::recordTypeId<norva::ayers_gateway::PortfolioRsp>(), info->tradeaccountnumber());
                updateBuyableQuantity(portfolio, m_dLastPrice);
            }
        }
    }
    m_dLastPriceAtFill = m_dLastPrice;
    m_strFilledCode = m_pCodeEntry != nullptr ? m_pCodeEntry->getCode() : QString();
    m_dChaseDefault = 2 * tick;
    m_dGradientDefault = 20 * tick;
}

void COrderParamPage::keepLoadedPrices()
{
    m_bRefillPending = false;
    m_dLastPriceAtFill = 0;  // the prices are the order's, not a fill of the page's
    m_strFilledCode = m_pCodeEntry != nullptr ? m_pCodeEntry->getCode() : QString();
}

void COrderParamPage::clearTips()
{
    for (CSimpleTextWidget* value : qAsConst(m_infoValues)) {
        value->setText(QString());
    }
}

COrderParamPage::InstrumentPtr COrderParamPage::getCurrentInstrument() const
{
    return m_pCodeEntry != nullptr ? m_pCodeEntry->getInstrumentInfo() : nullptr;
}

COrderParamPage::InstrumentPtr COrderParamPage::orderInstrument() const
{
    return m_pCodeEntry != nullptr && !m_pCodeEntry->typedCodePending() ? m_pCodeEntry->getInstrumentInfo() : nullptr;
}

void COrderParamPage::setCellValue(CParameterCell* cell, const QString& text, bool addTick)
{
    if (cell == nullptr || text.isEmpty()) {
        return;
    }
    double offset = 0;
    if (addTick) {
        if (const InstrumentPtr instrument = getCurrentInstrument()) {
            offset = tickOf(*instrument);
            if (m_nPageId != order_param::kTicketPage) {
                offset = -offset;
            }
        }
    }
    const int type = cell->valueType(QString());
    if (type == 2) {
        cell->setIntValue(static_cast<int>(text.toDouble() + offset));
    } else if (type == 6) {
        cell->setDoubleValue(text.toDouble() + offset);
    }
}

void COrderParamPage::applyTickRules(CParameterCell* cell, const InstrumentPtr& instrument)
{
    if (cell == nullptr || !instrument) {
        return;
    }
    const double tick = tickOf(*instrument);
    if (tick != std::floor(tick)) {
        cell->setDoubleRange(QString(), -10000000, 10000000, 1 / std::pow(10.0, instrument->precision()));
    } else {
        cell->setIntRange(QString(), -10000000, 10000000, 1);
    }
    cell->setUnitStep(QString(), {true, tick == 0 ? 1 : tick});
}

void COrderParamPage::applyTickRulesNonNegative(CParameterCell* cell, const InstrumentPtr& instrument)
{
    if (cell == nullptr || !instrument) {
        return;
    }
    const double tick = tickOf(*instrument);
    if (tick != std::floor(tick)) {
        cell->setDoubleRange(QString(), 0, 10000000, 1 / std::pow(10.0, instrument->precision()));
    } else {
        cell->setIntRange(QString(), 0, 10000000, 1);
    }
    cell->setUnitStep(QString(), {true, tick == 0 ? 1 : tick});
}

void COrderParamPage::updateBuyableQuantity(const std::shared_ptr<norva::ayers_gateway::PortfolioRsp>& portfolio,
                                            double price)
{
    const InstrumentPtr instrument = getCurrentInstrument();
    if (!portfolio || !instrument || instrument->proc().category_type() != kCategoryStocks) {
        return;
    }
    const auto center = uicore::sellOrBuyDataCenter();
    // A locked stock account's buying power is its ended session's: it buys nothing that can be told.
    if (std::fabs(price) <= 1e-10 || !center || !center->isCurrentStockAccountLoggedIn()) {
        setParamTip(order_param::kBuyable, QStringLiteral("--"));
        return;
    }
    double rate = 1;
    if (center) {
        if (const auto account = center->getCurrentAccount()) {
            const int exchange = instrument->base().exchange();
            const char* currency = tradehelper::isSehk(exchange)         ? "HKD"
                                   : tradehelper::isUsExchange(exchange) ? "USD"
                                                                         : nullptr;
            if (currency != nullptr) {
                const auto stored = account->getDataAs<norva::ayers_gateway::CcyEnqSubRsp>(
                    datacenter::recordTypeId<norva::ayers_gateway::CcyEnqSubRsp>(), currency);
                // A rate of 0 or less is no rate: it would divide by zero or turn the sign.
                if (stored && stored->rate() > 0) {
                    rate = stored->rate();
                }
            }
        }
    }
    // 64 bits: a large buying power on a low-priced stock passes 2^31 shares.
    const double raw = std::trunc(portfolio->avail_pp() / rate / price);
    std::int64_t quantity = 0;
    if (std::isfinite(raw) && raw > 0) {
        quantity = raw >= 9.2e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(raw);
    }
    std::int64_t lot = tradehelper::boardLot(*instrument);
    if (lot == 0) {
        lot = 1;
    }
    if (lot > 0) {
        quantity -= quantity % lot;
    }
    setParamTip(order_param::kBuyable, QString::number(quantity < 1 ? 0 : quantity));
}

void COrderParamPage::onSettingChanged(int kind, int value)
{
    if (kind == 5000006) {
        if (value == m_nRiseFallMode) {
            return;
        }
        CSimpleTextWidget* last = m_infoValues.value(order_param::kLastPrice);
        CSimpleTextWidget* change = m_infoValues.value(order_param::kChange);
        if (last != nullptr && change != nullptr) {
            const QString current = change->currentColorKey();
            const QString swapped = current == QLatin1String("clr_rise")   ? QStringLiteral("clr_fall")
                                    : current == QLatin1String("clr_fall") ? QStringLiteral("clr_rise")
                                                                           : current;
            last->setColorKey(swapped);
            change->setColorKey(swapped);
        }
        m_nRiseFallMode = value;
        swapRiseFallColor(order_param::kMt5Bid);
        swapRiseFallColor(order_param::kMt5Ask);
    } else if (kind == 5000005) {
        if (const InstrumentPtr instrument = getCurrentInstrument()) {
            setParamTip(order_param::kName, tradehelper::getInstrumentName(instrument));
        }
        // The 代码 box names the instrument as the line under it does.
        if (m_pCodeEntry != nullptr) {
            m_pCodeEntry->retranslateUi();
        }
        updateSkin(0, 0);
    }
}

void COrderParamPage::swapRiseFallColor(int id)
{
    uicore::CLabel* label = m_quoteLabels.value(id);
    if (label == nullptr) {
        return;
    }
    const QString current = label->colorKeys().value(0);
    if (current == QLatin1String("clr_rise")) {
        label->setColorKey("clr_fall");
    } else if (current == QLatin1String("clr_fall")) {
        label->setColorKey("clr_rise");
    }
}

void COrderParamPage::resetBestQuotes()
{
    for (int id : {order_param::kBestBid, order_param::kBestAsk}) {
        if (CSimpleTextWidget* value = m_captions.value(id)) {
            value->setText(QStringLiteral("0"));
            value->setColorKey(QStringLiteral("clr_default_gray"));
            remeasureRow(id == order_param::kBestBid ? 373 : order_param::kTPlusOne);
        }
    }
}

void COrderParamPage::setMt5Quote(double bid, double ask)
{
    m_dPreBid = m_dBid;
    m_dBid = bid;
    m_dPreAsk = m_dAsk;
    m_dAsk = ask;
}

}  // namespace norva::pylon::ui
