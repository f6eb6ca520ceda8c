#include "ui/uiPannel/trade/common/his_query_bar.h"

#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/data_center_helpers.h"

namespace norva::pylon::ui {

namespace {

constexpr int kMaxDays = 90;
constexpr int kPopupSeconds = 8;

}  // namespace

CHisQueryBar::CHisQueryBar(Options options, Hooks hooks, QWidget* page)
    : uicore::CWidgetList(uicore::CWidgetList::Horizontal, "norva_panel_bg_white", 2, 5, 2, 5, page),
      m_options(std::move(options)),
      m_hooks(std::move(hooks)),
      m_pPage(page)
{
    if (!m_options.names.bar.isEmpty()) {
        setObjectName(m_options.names.bar);
    }
    setSpacing(8);
    setMargins(10, 4, 0, 4);
    setFixedHeight(42);
    const QDate today = datacenter::dataCenterToday();
    m_pStartLabel = makeCaption(tr("开始时间"));
    m_pStart = makeDate(m_options.ids.start, today.addDays(-6), m_options.names.start);
    m_pEndLabel = makeCaption(tr("结束时间"));
    m_pEnd = makeDate(m_options.ids.end, today, m_options.names.end);
    m_pQuery = new uicore::CPushButton(QStringLiteral("bg_button_blue"), 4, m_options.ids.query, 2, 4, 2, 4, this);
    if (!m_options.names.query.isEmpty()) {
        m_pQuery->setObjectName(m_options.names.query);
    }
    m_pQuery->setFixedSize(60, 30);
    m_pQuery->setText(tr("查询"));
    m_pQuery->setTextColorKey("clr_default_white");
    m_pQuery->setFontKey("fnt_12");
    addWidget(m_pStartLabel, 1, true);
    addWidget(m_pStart, 1, true);
    addSpacing(14);
    addWidget(m_pEndLabel, 1, true);
    addWidget(m_pEnd, 1, true);
    addSpacing(4);
    addWidget(m_pQuery, 1, true);
    relayout();
}

CHisQueryBar::~CHisQueryBar() = default;

uicore::CSimpleTextWidget* CHisQueryBar::makeCaption(const QString& text)
{
    auto* caption = new uicore::CSimpleTextWidget(text, this);
    caption->setFontKey(QStringLiteral("fnt_14"));
    caption->setColorKey(QStringLiteral("clr_default_gray"));
    return caption;
}

uicore::CSoftCalendarLineEdit* CHisQueryBar::makeDate(int id, const QDate& date, const QString& name)
{
    auto* edit = new uicore::CSoftCalendarLineEdit(id, this);
    if (!name.isEmpty()) {
        edit->setObjectName(name);
    }
    edit->setFutureMode(false);
    const int height = uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_query_his_data_time_item_height"));
    if (height > 0) {
        edit->setFixedHeight(height);
    }
    edit->fitWholeDate(uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_query_his_data_time_item_width")));
    edit->setMaximumDate(datacenter::dataCenterToday());
    edit->setDate(date);
    if (m_options.typedDates) {
        edit->setReadOnly(false);
        edit->setInputMask(QStringLiteral("0000-00-00"));
    }
    return edit;
}

bool CHisQueryBar::takeMsg(std::uint32_t code, std::uint32_t w)
{
    if (code == uicore::msg::MsgCommand && w == static_cast<std::uint32_t>(m_options.ids.query)) {
        query();
        return true;
    }
    if ((code == uicore::msg::MsgLineTextChanged || code == uicore::msg::MsgLineFocusIn) &&
        (w == static_cast<std::uint32_t>(m_options.ids.start) || w == static_cast<std::uint32_t>(m_options.ids.end))) {
        keepOrder(w);
        return true;
    }
    return false;
}

void CHisQueryBar::followToday()
{
    const QDate today = datacenter::dataCenterToday();
    if (m_options.followsToday) {
        m_pStart->setMaximumDate(today);
    }
    m_pEnd->setMaximumDate(today);
}

void CHisQueryBar::refuse(const QString& text)
{
    uicore::CMessageBox::question(m_pPage, QString(), tr("提示"), text, uicore::CMessageBox::Ok,
                                  uicore::CMessageBox::Ok);
}

void CHisQueryBar::query()
{
    if (!m_hooks.unlocked || !m_hooks.unlocked()) {
        refuse(tr("未解锁交易，无法进行查询"));
        return;
    }
    // The day may have turned since the bar was made.
    if (m_options.followsToday) {
        followToday();
    }
    const QDate start = m_pStart->date();
    const QDate end = m_pEnd->date();
    // A partly typed date does not parse: refused before the rows go.
    if (!start.isValid() || !end.isValid() || end < start) {
        refuse(m_options.startWording ? tr("开始日期不能大于结束日期") : tr("结束日期必须大于开始日期"));
        return;
    }
    if (start.daysTo(end) > kMaxDays) {
        refuse(tr("查询区间不得超过90天"));
        return;
    }
    if (m_hooks.send) {
        m_hooks.send(start, end);
    }
}

void CHisQueryBar::keepOrder(std::uint32_t editId)
{
    followToday();
    const QDate start = m_pStart->date();
    const QDate end = m_pEnd->date();
    if (!start.isValid() || !end.isValid() || end >= start) {
        return;
    }
    if (editId == static_cast<std::uint32_t>(m_options.ids.start)) {
        m_pEnd->setDate(start);
    } else {
        m_pStart->setDate(end);
    }
}

void CHisQueryBar::retranslateUi()
{
    m_pStartLabel->setText(tr("开始时间"));
    m_pEndLabel->setText(tr("结束时间"));
    m_pQuery->setText(tr("查询"));
}

void CHisQueryBar::tellNoData(QWidget* page)
{
    uicore::CGlobalMessageDialog::showMessage(tr("消息提示"), tr("该时间段内无数据"), QString(),
                                              QStringLiteral("img_global_msg_dialog_warning"), kPopupSeconds, -1,
                                              false, page);
}

uicore::CSoftCalendarLineEdit* CHisQueryHost::startEdit() const
{
    return m_pBar != nullptr ? m_pBar->startEdit() : nullptr;
}

uicore::CSoftCalendarLineEdit* CHisQueryHost::endEdit() const
{
    return m_pBar != nullptr ? m_pBar->endEdit() : nullptr;
}

uicore::CPushButton* CHisQueryHost::queryButton() const
{
    return m_pBar != nullptr ? m_pBar->queryButton() : nullptr;
}

void CHisQueryHost::installQueryBar(CHisQueryBar::Options options, CHisQueryBar::Hooks hooks, QWidget* page,
                                    uicore::CWidgetList* list)
{
    m_pBar = new CHisQueryBar(std::move(options), std::move(hooks), page);
    // Its own height above the table: as a stretch item of no stretch the table was laid over it.
    list->addWidget(m_pBar, 3, true);
}

bool CHisQueryHost::takeQueryMsg(std::uint32_t code, std::uint32_t w)
{
    return m_pBar != nullptr && m_pBar->takeMsg(code, w);
}

void CHisQueryHost::retranslateQueryBar()
{
    if (m_pBar != nullptr) {
        m_pBar->retranslateUi();
    }
}

}  // namespace norva::pylon::ui
