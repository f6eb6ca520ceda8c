/*
 * Lets a history page pick a date range and checks it before passing it to the page's send hook.
 * The page feeds messages to takeMsg: the button leads to query, and a change or focus in a date
 * field leads to keepOrder, which pulls the other date along. place sets the parts in one line or
 * two by the bar's width and has the list above measure again when the height changes.
 * CHisQueryHost holds the bar for a page and answers with null or false until installQueryBar has
 * run.
 */
#include "ui/uiPannel/trade/common/his_query_bar.h"

#include <algorithm>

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
// The bar's measures: a line of parts 34 high between margins of 4, 10 on the left; 8 between a
// caption and its date, 30 between the start date and the end's caption, 20 before 查询.
constexpr int kLineHeight = 34;
constexpr int kMarginY = 4;
constexpr int kMarginLeft = 10;
constexpr int kCaptionGap = 8;
constexpr int kDatesGap = 30;
constexpr int kQueryGap = 20;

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
    setFixedHeight(kLineHeight + 2 * kMarginY);
    // The default range ends today and starts six days earlier, seven days with both ends counted:
    // the 4th to the 10th.
    const QDate today = datacenter::dataCenterToday();
    m_pStartLabel = makeCaption(tr("开始时间"));
    m_pStart = makeDate(m_options.ids.start, today.addDays(-6), m_options.names.start);
    m_pEndLabel = makeCaption(tr("结束时间"));
    m_pEnd = makeDate(m_options.ids.end, today, m_options.names.end);
    // The button has to stay the last part made: place and minimumSizeHint take a null m_pQuery to
    // mean that the bar is unfinished, and use the other parts freely once it is set.
    m_pQuery = new uicore::CPushButton(QStringLiteral("bg_button_blue"), 4, m_options.ids.query, 2, 4, 2, 4, this);
    if (!m_options.names.query.isEmpty()) {
        m_pQuery->setObjectName(m_options.names.query);
    }
    m_pQuery->setFixedSize(60, 30);
    m_pQuery->setText(tr("查询"));
    m_pQuery->setTextColorKey("clr_default_white");
    m_pQuery->setFontKey("fnt_12");
    place();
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
    // A skin without a positive height leaves the field at its own.
    if (height > 0) {
        edit->setFixedHeight(height);
    }
    edit->fitWholeDate(uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_query_his_data_time_item_width")));
    edit->setMaximumDate(datacenter::dataCenterToday());
    edit->setDate(date);
    // In a Qt input mask 0 stands for a digit that may be left out, so a typed date can be
    // incomplete; query and keepOrder both test for that.
    if (m_options.typedDates) {
        edit->setReadOnly(false);
        edit->setInputMask(QStringLiteral("0000-00-00"));
    }
    return edit;
}

// True means the bar has used the message; false leaves it to the page. Both date fields share one
// path, and keepOrder learns from w which of them spoke.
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
    // The start's limit moves only with followsToday, the end's at every call. keepOrder calls
    // this whatever the option says.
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
    // A page that gives no unlocked hook is refused just like a locked one.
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
    // Counts the days between the dates: 1 January to 1 April of a common year is 90 and passes, 2
    // April is 91 and is refused.
    if (start.daysTo(end) > kMaxDays) {
        refuse(tr("查询区间不得超过90天"));
        return;
    }
    if (m_hooks.send) {
        m_hooks.send(start, end);
    }
}

// The field being edited wins. A start moved to the 10th with the end on the 5th takes the end to
// the 10th; an end moved before the start takes the start back. If setDate reports a text change
// in turn, the nested call finds equal dates and stops.
void CHisQueryBar::keepOrder(std::uint32_t editId)
{
    followToday();
    const QDate start = m_pStart->date();
    const QDate end = m_pEnd->date();
    // An incomplete date cannot be compared, so the other field is left alone while the user
    // types.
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
    // New texts may need other widths, which can shift the parts or change the number of lines.
    place();
}

// Must add up the same parts and gaps that place lays out. Captions of 60, dates of 110 and a
// button of 60 need 476.
int CHisQueryBar::oneLineWidth() const
{
    return kMarginLeft + m_pStartLabel->width() + kCaptionGap + m_pStart->width() + kDatesGap + m_pEndLabel->width() +
           kCaptionGap + m_pEnd->width() + kQueryGap + m_pQuery->width();
}

// Both dates start behind the wider caption, and the button follows the end date. The same sizes
// need only 268.
int CHisQueryBar::twoLinesWidth() const
{
    const int caption = std::max(m_pStartLabel->width(), m_pEndLabel->width());
    return kMarginLeft + caption + kCaptionGap + std::max(m_pStart->width(), m_pEnd->width()) + kQueryGap +
           m_pQuery->width();
}

QSize CHisQueryBar::minimumSizeHint() const
{
    if (m_pQuery == nullptr) {
        return uicore::CWidgetList::minimumSizeHint();
    }
    // Reports the two-line form even for a wide bar, so that a parent may narrow it below
    // oneLineWidth; with two lines the height is 2 * 34 + 2 * 4 = 76.
    return QSize(twoLinesWidth(), 2 * kLineHeight + 2 * kMarginY);
}

void CHisQueryBar::place()
{
    // A date measures itself while the bar is still being made.
    if (m_pQuery == nullptr) {
        return;
    }
    // A width exactly equal to the need still fits one line. The height is then 42, otherwise 76.
    const bool oneLine = width() >= oneLineWidth();
    const int height = (oneLine ? 1 : 2) * kLineHeight + 2 * kMarginY;
    // Centres a part in its line: one 30 high sits at y 6 in the first line and at 40 in the
    // second.
    const auto put = [](QWidget* part, int x, int line) {
        part->move(x, kMarginY + line * kLineHeight + (kLineHeight - part->height()) / 2);
    };
    put(m_pStartLabel, kMarginLeft, 0);
    int x = kMarginLeft + m_pStartLabel->width() + kCaptionGap;
    put(m_pStart, x, 0);
    int line = 0;
    if (oneLine) {
        x += m_pStart->width() + kDatesGap;
    } else {
        // The end under the start, the captions' column as wide as the wider caption.
        line = 1;
        x = kMarginLeft;
        const int dates = kMarginLeft + std::max(m_pStartLabel->width(), m_pEndLabel->width()) + kCaptionGap;
        // Moved again because the end's caption may be the wider one; y stays as put set it. This
        // has to precede the end date, which takes its x from here.
        m_pStart->move(dates, m_pStart->y());
    }
    put(m_pEndLabel, x, line);
    x = oneLine ? x + m_pEndLabel->width() + kCaptionGap : m_pStart->x();
    put(m_pEnd, x, line);
    put(m_pQuery, x + m_pEnd->width() + kQueryGap, line);
    // Setting the height resizes the bar and so calls place again; the comparison ends that round,
    // since an unchanged width gives the same height.
    if (this->height() != height) {
        setFixedHeight(height);
        // The list above lays the table under the bar's new height.
        if (auto* list = qobject_cast<uicore::CWidgetList*>(parentWidget())) {
            list->handleMsg(uicore::msg::MsgRemeasure, 0, 0, QString(), nullptr);
        }
    }
}

void CHisQueryBar::resizeEvent(QResizeEvent* event)
{
    uicore::CWidgetList::resizeEvent(event);
    place();
}

bool CHisQueryBar::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // A date or caption took another width.
    if (code == uicore::msg::MsgRemeasure) {
        place();
        return true;
    }
    return uicore::CWidgetList::handleMsg(code, w, l, text, data);
}

// The bar does not call this itself, as it takes no result from send; the page reports an empty
// answer.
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

// page becomes the parent of the bar's message boxes as well as its first parent widget. list is
// used without a check and must not be null.
void CHisQueryHost::installQueryBar(CHisQueryBar::Options options, CHisQueryBar::Hooks hooks, QWidget* page,
                                    uicore::CWidgetList* list)
{
    m_pBar = new CHisQueryBar(std::move(options), std::move(hooks), page);
    // Its own height above the table: as a stretch item of no stretch the table was laid over it.
    list->addWidget(m_pBar, 3, true);
}

// Without a bar nothing is taken, so the page handles the message itself.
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
