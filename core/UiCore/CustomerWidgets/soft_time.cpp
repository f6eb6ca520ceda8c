/*
 * Lets the user pick an hour and a minute from two columns of numbers and writes each change into
 * a line edit. A wheel step or a click on an outer label goes to offer(), which checks the
 * minimum, and from there to setHour() or setMinute(), which redraw the labels and emit a signal
 * without a usable time. The pad takes that signal as a cue to read both columns, builds a time
 * with zero seconds and signals it on to the edit. The minute column keeps a copy of the hour,
 * handed over by the pad, because its lower limit depends on it.
 */
#include "core/UiCore/CustomerWidgets/soft_time.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/utils/format_utils.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kHours = 24;
constexpr int kMinutes = 60;
// The five labels have ids from here to 10094; handleMsg() subtracts this base to get the label
// index back.
constexpr int kFirstLabelId = 10090;
constexpr int kMiddle = 2;

// In C++ the remainder of a negative number is not positive, so count is added and the remainder
// taken again: wrap(-1, 24) gives 23 and wrap(24, 24) gives 0.
int wrap(int value, int count)
{
    return ((value % count) + count) % count;
}

}  // namespace

// Column

CTimeWidget::CTimeWidget(int type, QWidget* parent) : CBaseWidget(parent), m_nType(type)
{
    // paintEvent() draws its lines at fixed pixel positions, so the column must keep this size.
    setFixedSize(76, 231);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 19, 0, 16);
    layout->setSpacing(0);
    static const int kSpacings[4] = {19, 27, 30, 20};
    QFont font;
    font.setPointSize(14);
    for (int i = 0; i < 5; ++i) {
        auto* label = new CLabel(kFirstLabelId + i, this);
        label->setText(type == SeparatorColumn ? QStringLiteral(":") : QString::number(11 + i));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(font);
        const bool outer = i != kMiddle && type != SeparatorColumn;
        label->setClickable(outer);
        if (outer) {
            label->setCursor(Qt::PointingHandCursor);
        }
        label->setColorKey(i == kMiddle && type != SeparatorColumn ? "clr_default" : "clr_default_gray");
        layout->addWidget(label, 3);
        if (i < 4) {
            layout->addSpacing(kSpacings[i]);
        }
        m_labels[i] = label;
    }
}

// Puts value in the middle with its neighbours around it: hour 0 gives 22 23 00 01 02. A click
// reads its value back from the label text, so the text must stay a plain number.
void CTimeWidget::showAround(int value, int count)
{
    for (int i = 0; i < 5; ++i) {
        m_labels[i]->setText(QStringLiteral("%1").arg(wrap(value - kMiddle + i, count), 2, 10, QLatin1Char('0')));
    }
}

// The hour column shows and announces the hour. The minute column only stores it for its limit and
// lifts a minute that has become too early: with a minimum of 09:30, minute 10 turns into 30 when
// hour 9 arrives.
void CTimeWidget::setHour(int hour)
{
    m_nHour = hour;
    if (m_nType == HourColumn) {
        showAround(hour, kHours);
        emit sigSetEditTime(QTime());
    } else if (m_nType == MinuteColumn && hour == m_nMinHour && m_nMinute < m_nMinMinute) {
        setMinute(m_nMinMinute);
    }
}

void CTimeWidget::setMinute(int minute)
{
    m_nMinute = minute;
    if (m_nType != SeparatorColumn) {
        showAround(minute, kMinutes);
    }
    emit sigSetEditTime(QTime());
}

void CTimeWidget::setMinimum(int hour, int minute)
{
    m_nMinHour = hour;
    m_nMinMinute = minute;
}

// Applies the minimum to wheel steps and clicks; a refused value leaves the column as it is. With
// a minimum of 09:30, minute 15 is refused at hour 9 but taken at hour 10, and a wheel step from
// 23 to 0 is refused as well.
void CTimeWidget::offer(int value)
{
    if (m_nType == HourColumn) {
        if (value >= m_nMinHour) {
            setHour(value);
        }
    } else if (m_nType == MinuteColumn) {
        if (m_nMinHour < m_nHour || value >= m_nMinMinute) {
            setMinute(value);
        }
    }
}

void CTimeWidget::wheelEvent(QWheelEvent* event)
{
    const int step = event->angleDelta().y() < 0 ? 1 : -1;
    if (m_nType == HourColumn) {
        offer(wrap(m_nHour + step, kHours));
    } else if (m_nType == MinuteColumn) {
        offer(wrap(m_nMinute + step, kMinutes));
    }
    event->accept();
}

bool CTimeWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    const int index = static_cast<int>(w) - kFirstLabelId;
    if (code == msg::MsgLabelClicked && index >= 0 && index < 5 && index != kMiddle) {
        offer(m_labels[index]->text().toInt());
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, std::move(text), data);
}

void CTimeWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (m_nType == SeparatorColumn) {
        return;
    }
    QPainter painter(this);
    painter.setPen(QColor(109, 116, 143));
    // The two lines frame the chosen value in the middle.
    painter.drawLine(12, 95, 64, 95);
    painter.drawLine(12, 134, 64, 134);
}

// Pad

CSoftTimeWidget::CSoftTimeWidget(QWidget* parent)
    : ISoftKeyboardWidget("norva_panel_bg_white", 5, 7, 5, 7, parent), m_time(QTime::currentTime())
{
    auto* list = new CWidgetList(CWidgetList::Horizontal, "norva_custom_dialog_bg", 5, 41, 5, 15, this);
    list->setSpacing(0);
    list->setMargin(0);
    setContentWidget(list, true, 0, 0, 0, 0);
    const CUIResMgr* res = CUIResMgr::getInstance();
    resize(res->size(QStringLiteral("siz_soft_calendar_width")) - 32, res->size(QStringLiteral("siz_soft_calendar_height")) + 5);
    m_pHours = new CTimeWidget(CTimeWidget::HourColumn, list);
    m_pSeparator = new CTimeWidget(CTimeWidget::SeparatorColumn, list);
    m_pMinutes = new CTimeWidget(CTimeWidget::MinuteColumn, list);
    for (CTimeWidget* column : {m_pHours, m_pSeparator, m_pMinutes}) {
        list->addWidget(column, 3, true);
    }
    installEventFilter(this);
    connect(m_pHours, &CTimeWidget::sigSetEditTime, this, &CSoftTimeWidget::slotSetTime);
    connect(m_pMinutes, &CTimeWidget::sigSetEditTime, this, &CSoftTimeWidget::slotSetTime);
}

// Each column signals by itself, so listeners first get the new hour with the old minute: going
// from 10:15 to 14:30 emits 14:15 and then 14:30.
void CSoftTimeWidget::setTime(const QTime& time)
{
    m_pHours->setHour(time.hour());
    m_pMinutes->setMinute(time.minute());
}

void CSoftTimeWidget::setMinimumTime(const QTime& time)
{
    // Only the limits change here: the columns stay on the edited time unless it lies below them.
    for (CTimeWidget* column : {m_pHours, m_pMinutes}) {
        if (time.isValid()) {
            column->setMinimum(time.hour(), time.minute());
        } else {
            // An invalid time lifts the limit, since 00:00 refuses nothing.
            column->setMinimum(0, 0);
        }
    }
    if (!time.isValid() || !(m_time < time)) {
        return;
    }
    m_pHours->setHour(time.hour());
    m_pMinutes->setMinute(time.minute());
}

// The hour must reach the minute column before the minute is read, because it may raise the
// minute. Such a raise signals and enters this slot a second time; there the minute already meets
// its limit, so the nesting ends and the same time is emitted twice.
void CSoftTimeWidget::slotSetTime(const QTime& time)
{
    Q_UNUSED(time);
    m_pMinutes->setHour(m_pHours->hour());
    m_time = QTime(m_pHours->hour(), m_pMinutes->minute(), 0, 0);
    emit sigSetEditTime(m_time);
}

// Takes the focus when the pad is shown; this works because the constructor installs the pad as
// its own event filter.
bool CSoftTimeWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Show) {
        setFocus(Qt::OtherFocusReason);
    }
    return ISoftKeyboardWidget::eventFilter(watched, event);
}

// Time edit

CSoftTimeLineEdit::CSoftTimeLineEdit(int id, QWidget* parent) : CSoftKeyboardLineEdit(parent, 5, id, QStringList{QString()})
{
    if (keyboard() != nullptr) {
        keyboard()->installEventFilter(this);
    }
    setTextColorKey(QStringLiteral("clr_default"));
    const QMargins margins = textMargins();
    setTextMargins(CUIResMgr::getInstance()->size(QStringLiteral("siz_lineedit_left_margin")), margins.top(),
                   margins.right(), margins.bottom());
    setIconImage(QStringLiteral("norva_ico_time"));
    if (CSoftTimeWidget* pad = timePad()) {
        connect(pad, &CSoftTimeWidget::sigSetEditTime, this, [this](const QTime& time) {
            setText(formatTime(time));
            m_time = time;
        });
    }
}

// The pad signals back into the lambda connected in the constructor, so with a pad m_time ends up
// with zero seconds: 14:30:45 becomes 14:30:00.
void CSoftTimeLineEdit::setTime(const QTime& time)
{
    setText(formatTime(time));
    m_time = time;
    if (CSoftTimeWidget* pad = timePad()) {
        pad->setTime(time);
    }
}

void CSoftTimeLineEdit::setMinimumTime(const QTime& time)
{
    if (CSoftTimeWidget* pad = timePad()) {
        pad->setMinimumTime(time);
    }
}

}  // namespace norva::pylon::uicore
