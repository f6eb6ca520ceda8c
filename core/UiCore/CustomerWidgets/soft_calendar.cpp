/*
 * Builds the pop-up calendar and the date field that opens it. The grid holds the chosen day; the
 * bar above it keeps the shown month only as label text, and its arrows ask the grid to turn the
 * page, which comes back through slotPageChanged to rewrite the labels. A clicked day or the today
 * button leaves the pad as text through sigResetText, and the pad hides; when the pad is shown
 * again, the field's text is parsed and put into the grid. Text travels both ways in one format,
 * so formatDate and dateFormat have to agree. All parts take today from calendarToday.
 */
#include "core/UiCore/CustomerWidgets/soft_calendar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegExpValidator>
#include <QTableView>
#include <QTextCharFormat>

#include <algorithm>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/data_center_helpers.h"

namespace norva::pylon::uicore {

namespace {

// Hands out a reference to one function-local static, so the setter assigns the very object
// calendarToday reads. No lock guards it: set and read it on one thread.
std::function<QDate()>& todayProvider()
{
    static std::function<QDate()> provider;
    return provider;
}

int skinSize(const char* key)
{
    return CUIResMgr::getInstance()->size(QString::fromLatin1(key));
}

QColor skinColor(const char* key)
{
    return CUIResMgr::getInstance()->color(QString::fromLatin1(key));
}

// The suffix has to be the character setYearMonth appends, or toInt fails and yields 0. "2024年"
// without 年 gives 2024.
int labelNumber(const CLabel* label, QChar suffix)
{
    QString text = label->text();
    text.remove(suffix);
    return text.toInt();
}

// Fixed, as is the white of its number, while the colours of the other days come from the skin.
const QColor kCurrentDay(55, 115, 225);
constexpr int kDayPixelSize = 14;

}  // namespace

// An empty provider means the data centre's date. The pad selects this day once, when it is built,
// so a provider set later changes the limits and the today button but not a selection already
// made.
QDate calendarToday()
{
    const auto& provider = todayProvider();
    return provider ? provider() : datacenter::dataCenterToday();
}

void setCalendarTodayProvider(std::function<QDate()> provider)
{
    todayProvider() = std::move(provider);
}

// Navigation bar

CNavigationBar::CNavigationBar(QWidget* parent) : CBaseWidget(parent)
{
    auto* list = new CWidgetList(CWidgetList::Horizontal, this);
    list->setFixedSize(skinSize("siz_soft_calendar_width"), skinSize("siz_soft_calendar_toolbar_height"));
    list->setMargins(20, 0, 20, 0);
    list->setSpacing(10);
    setContentWidget(list, true, 0, 0, 0, 0);
    // The ids 2 to 5 on the four buttons are the w values that handleMsg switches on: year back,
    // month back, month on, year on.
    list->addWidget(new CPushButton(QStringLiteral("norva_icon_double brace_ left"), 4, 2, list), 1);
    list->addWidget(new CPushButton(QStringLiteral("norva_icon_brace_ left"), 4, 3, list), 1);
    list->addStretch(1);
    m_pYear = new CLabel(6, list);
    m_pYear->setFixedWidth(45);
    m_pYear->setColorKey("clr_default");
    m_pYear->setFontKey("fnt_14");
    list->addWidget(m_pYear, 1);
    m_pMonth = new CLabel(7, list);
    m_pMonth->setFixedWidth(30);
    m_pMonth->setColorKey("clr_default");
    m_pMonth->setFontKey("fnt_14");
    list->addWidget(m_pMonth, 1);
    list->addStretch(1);
    list->addWidget(new CPushButton(QStringLiteral("norva_icon_brace_ right"), 4, 4, list), 1);
    list->addWidget(new CPushButton(QStringLiteral("norva_icon_double brace_ right"), 4, 5, list), 1);
}

void CNavigationBar::setYearMonth(int year, int month)
{
    // These labels are the bar's only record of its month. handleMsg parses them back, so the
    // signs 年 and 月 here and the code points there must change together.
    m_pYear->setText(tr("%1年").arg(year));
    m_pMonth->setText(tr("%1月").arg(month));
}

// Compares whole months, and today's own month passes in both modes. With today in May 2024, the
// normal mode takes 2023-12 and 2024-05 but not 2024-06; future mode takes 2024-05 and 2024-06 but
// not 2023-12.
bool CNavigationBar::allowed(int year, int month) const
{
    const QDate today = calendarToday();
    if (m_bFutureMode) {
        return year > today.year() || (year == today.year() && month >= today.month());
    }
    return year < today.year() || (year == today.year() && month <= today.month());
}

bool CNavigationBar::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // Other messages end here as handled and do not reach the base class; commands with an unknown
    // id do, through the default case below.
    if (code != msg::MsgCommand) {
        return true;
    }
    const int year = labelNumber(m_pYear, QChar(0x5E74));
    const int month = labelNumber(m_pMonth, QChar(0x6708));
    int y = year;
    int m = month;
    switch (w) {
    case 2:
        y = year - 1;
        break;
    case 3:
        // A month step carries into the year: back from 2024-01 gives 2023-12, and case 4 turns
        // 2023-12 into 2024-01.
        m = month == 1 ? 12 : month - 1;
        y = month == 1 ? year - 1 : year;
        break;
    case 4:
        m = month == 12 ? 1 : month + 1;
        y = month == 12 ? year + 1 : year;
        break;
    case 5:
        y = year + 1;
        break;
    default:
        return CBaseWidget::handleMsg(code, w, l, std::move(text), data);
    }
    // A refused step changes nothing and is not shortened to the nearest month allowed. With today
    // in May 2024 and 2023-08 shown, a year on would be 2024-08, so the bar stays at 2023-08.
    if (!allowed(y, m)) {
        return true;
    }
    setYearMonth(y, m);
    switch (w) {
    case 2:
        emit sigPreYearClicked();
        break;
    case 3:
        emit sigPreMonthClicked();
        break;
    case 4:
        emit sigNextMonthClicked();
        break;
    default:
        emit sigNextYearClicked();
        break;
    }
    // Sent last, after the grid has turned its page, so the labels finish on the month computed
    // here.
    emit sigCurrentPageChange(y, m);
    return true;
}

// Tool bar

CCalenderToolBar::CCalenderToolBar(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("calenderToolBar"));
    auto* list = new CWidgetList(CWidgetList::Horizontal, this);
    list->setSpacing(0);
    list->setMargin(1);
    list->addStretch(1);
    auto* today = new CSmallNoNormalButton(0, true, tr("今天"), list);
    today->setFixedSize(40, 22);
    list->addWidget(today, 1);
    list->addStretch(1);
    setContentWidget(list, true, 0, 0, 0, 0);
}

bool CCalenderToolBar::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == msg::MsgCommand && w == 0) {
        // The date goes out as text because slotSetDate parses it again and fits it into the
        // grid's range. Id 0 is the button made in the constructor.
        emit sigSetDate(formatDate(calendarToday()));
        return true;
    }
    return CBaseWidget::handleMsg(code, w, l, std::move(text), data);
}

// Grid

void CCalendarWidget::paintCell(QPainter* painter, const QRect& rect, const QDate& date) const
{
    bool current = false;
    // The day is matched by its cell in the table view inside QCalendarWidget, not by its date.
    // Should no such view be found, no day is highlighted.
    if (const auto* view = findChild<QTableView*>()) {
        current = view->indexAt(rect.center()) == view->currentIndex();
    }
    // The grid paints its cells with one painter, so font, pen and brush are put back at the end
    // or they would carry over into the next cell.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QFont font = painter->font();
    font.setPixelSize(kDayPixelSize);
    painter->setFont(font);
    if (current) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(kCurrentDay);
        const int h = rect.height();
        // A square as high as the cell, centred across it, with a radius of half its side, makes a
        // circle. A cell 40 wide and 24 high gets a 24 px square starting 8 px in, with radius 12.
        painter->drawRoundedRect(QRect(rect.left() + (rect.width() - h) / 2, rect.top(), h, h), h / 2, h / 2);
        painter->setPen(QColor(255, 255, 255));
    } else {
        // A day before the earliest or after the latest the grid takes looks as one it will not take.
        const bool choosable = date >= minimumDate() && date <= maximumDate();
        painter->setPen(skinColor(choosable ? "clr_default" : "clr_text_disable_color"));
    }
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

// Pad

CSoftCalendarWidget::CSoftCalendarWidget(QWidget* parent) : ISoftKeyboardWidget("norva_panel_bg_white", 5, 7, 5, 7, parent)
{
    const int width = skinSize("siz_soft_calendar_width");
    const int height = skinSize("siz_soft_calendar_height");
    const int barHeight = skinSize("siz_soft_calendar_toolbar_height");

    auto* outer = new CWidgetList(CWidgetList::Vertical, "norva_custom_dialog_bg", 5, 41, 5, 15, this);
    outer->setSpacing(0);
    outer->setMargin(0);
    m_pNavigation = new CNavigationBar(outer);
    m_pNavigation->setFixedSize(width, barHeight);
    outer->addWidget(m_pNavigation, 3, true);

    auto* holder = new CWidgetList(CWidgetList::Vertical, "norva_custom_dialog_bg", 5, 41, 5, 15, outer);
    holder->setFixedSize(width, height);
    holder->setSpacing(0);
    holder->setMargin(10);
    outer->addStretchWidget(holder, 1, 3);

    m_pGrid = new CCalendarWidget(holder);
    m_pGrid->setLocale(QLocale(QLocale::Chinese));
    m_pGrid->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    QTextCharFormat header;
    header.setBackground(skinColor("clr_bk"));
    header.setForeground(skinColor("clr_default"));
    m_pGrid->setHeaderTextFormat(header);
    m_pGrid->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_pGrid->setNavigationBarVisible(false);
    m_pGrid->setFirstDayOfWeek(Qt::Monday);
    // Qt shows weekends in red unless told otherwise; this gives them the colour of the other
    // days.
    QTextCharFormat weekend;
    weekend.setForeground(skinColor("clr_default"));
    m_pGrid->setWeekdayTextFormat(Qt::Saturday, weekend);
    m_pGrid->setWeekdayTextFormat(Qt::Sunday, weekend);
    holder->addStretchWidget(m_pGrid, 1, 3);

    m_pToolBar = new CCalenderToolBar(outer);
    m_pToolBar->setFixedSize(width, barHeight);
    outer->addWidget(m_pToolBar, 3, true);
    connect(m_pToolBar, &CCalenderToolBar::sigSetDate, this, &CSoftCalendarWidget::slotSetDate);

    setContentWidget(outer, true, 0, 0, 0, 0);
    // One bar's height above the grid and one below it: a grid of 200 with bars of 30 makes 260.
    resize(width, height + 2 * barHeight);

    connect(m_pGrid, &QCalendarWidget::clicked, this, &CSoftCalendarWidget::slotDateClicked);
    connect(m_pGrid, &QCalendarWidget::currentPageChanged, this, &CSoftCalendarWidget::slotPageChanged);
    connect(m_pGrid, &QCalendarWidget::activated, this, &CSoftCalendarWidget::slotActived);
    // The filter sees the grid's own events, which is how the pad learns that its window lost
    // activation or that Escape was pressed.
    m_pGrid->installEventFilter(this);

    m_pGrid->setSelectedDate(calendarToday());
    // Set by hand because the grid signals only a change of page. If it already shows today's
    // month, slotPageChanged is not called and the labels would stay blank.
    m_pNavigation->setYearMonth(m_pGrid->selectedDate().year(), m_pGrid->selectedDate().month());
    connect(m_pNavigation, &CNavigationBar::sigPreYearClicked, m_pGrid, &QCalendarWidget::showPreviousYear);
    connect(m_pNavigation, &CNavigationBar::sigPreMonthClicked, m_pGrid, &QCalendarWidget::showPreviousMonth);
    connect(m_pNavigation, &CNavigationBar::sigNextMonthClicked, m_pGrid, &QCalendarWidget::showNextMonth);
    connect(m_pNavigation, &CNavigationBar::sigNextYearClicked, m_pGrid, &QCalendarWidget::showNextYear);
    // A signal wired to a signal: the grid emits it as its own currentPageChanged, which runs
    // slotPageChanged with the bar's year and month.
    connect(m_pNavigation, &CNavigationBar::sigCurrentPageChange, m_pGrid, &QCalendarWidget::currentPageChanged);
}

// An invalid date selects today. The labels are read back from the grid, which may hold another
// day than the one asked for when a range is set. Selecting by code emits no clicked signal, so
// neither a message nor sigResetText goes out.
void CSoftCalendarWidget::setDate(const QDate& date)
{
    m_pGrid->setSelectedDate(date.isValid() ? date : calendarToday());
    m_pGrid->setFocus(Qt::OtherFocusReason);
    m_pNavigation->setYearMonth(m_pGrid->selectedDate().year(), m_pGrid->selectedDate().month());
}

void CSoftCalendarWidget::setMinimumDate(const QDate& date)
{
    m_pGrid->setMinimumDate(date);
}

void CSoftCalendarWidget::setMaximumDate(const QDate& date)
{
    m_pGrid->setMaximumDate(date);
}

void CSoftCalendarWidget::setFutureMode(bool on)
{
    // Reaches the arrows of the bar only. The days that can be picked depend on the minimum and
    // maximum date, which the owner sets separately.
    m_pNavigation->setFutureMode(on);
}

void CSoftCalendarWidget::slotDateClicked(const QDate& date)
{
    const QString text = formatDate(date);
    // The owner's message goes out before the signal, both with the same text. The today button
    // takes the other path, slotSetDate, which sends the signal alone.
    deliverMsg(msg::MsgCalendarDateClicked, 0, 0, text, nullptr);
    emit sigResetText(text);
    // A day picked is the pick done: left open, the pad lies over what the trader clicks next
    // (a query bar's 查询) and takes his clicks and keys.
    hide();
}

void CSoftCalendarWidget::slotPageChanged(int year, int month)
{
    m_pNavigation->setYearMonth(year, month);
}

void CSoftCalendarWidget::slotActived(const QDate& date)
{
    Q_UNUSED(date);
    hide();
}

void CSoftCalendarWidget::slotSetDate(const QString& qsDate)
{
    m_pGrid->setFocus(Qt::OtherFocusReason);
    QString text = qsDate;
    const QDate parsed = QDate::fromString(text, dateFormat());
    // Clamped into the grid's range at both ends (a maximum before today must win as well).
    if (!parsed.isValid() || parsed < m_pGrid->minimumDate()) {
        // Text that does not parse lands here too and becomes the earliest day. With a maximum of
        // 2024-05-17, a today of 2024-05-20 takes the next branch and becomes 2024-05-17.
        text = formatDate(m_pGrid->minimumDate());
    } else if (parsed > m_pGrid->maximumDate()) {
        text = formatDate(m_pGrid->maximumDate());
    }
    m_pGrid->setSelectedDate(QDate::fromString(text, dateFormat()));
    emit sigResetText(text);
    hide();
}

bool CSoftCalendarWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Activation going to another window closes the pad. The event is still passed on below,
    // whereas Escape is consumed.
    if (watched == m_pGrid && event->type() == QEvent::WindowDeactivate) {
        hide();
    } else if (watched == m_pGrid && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    return ISoftKeyboardWidget::eventFilter(watched, event);
}

// Date edit

CSoftCalendarLineEdit::CSoftCalendarLineEdit(int id, QWidget* parent)
    : CSoftKeyboardLineEdit(parent, 4, id, QStringList{QString()})
{
    // Watched for its Show event, at which the field's text is loaded into the pad.
    if (keyboard() != nullptr) {
        keyboard()->installEventFilter(this);
    }
    setTextColorKey(QStringLiteral("clr_default"));
    const QMargins margins = textMargins();
    setTextMargins(skinSize("siz_lineedit_left_margin"), margins.top(), margins.right(), margins.bottom());
}

void CSoftCalendarLineEdit::setDate(const QDate& date)
{
    setText(formatDate(date));
    if (CSoftCalendarWidget* pad = calendar()) {
        pad->setDate(date);
    }
}

bool CSoftCalendarLineEdit::textAcceptable() const
{
    // Format type 0 runs without a validator, so its text never counts as acceptable here; date()
    // parses it before asking.
    if (validator() == nullptr) {
        return false;
    }
    // validate takes its arguments by reference and may alter them, so it gets copies and the
    // field stays as it is.
    QString current = text();
    int position = 0;
    return validator()->validate(current, position) == QValidator::Acceptable;
}

QDate CSoftCalendarLineEdit::date() const
{
    if (m_nFormatType == 0) {
        return QDate::fromString(text(), CSoftCalendarWidget::dateFormat());
    }
    if (textAcceptable()) {
        return QDateTime::fromString(text(), m_strFormat).date();
    }
    // A half-typed time still gives its day: "2024-05-20 1" fails the validator, but its first 10
    // characters parse. "2024-05-2" has 9 and gives a null date.
    if (text().size() > 9) {
        return QDate::fromString(text().left(10), CSoftCalendarWidget::dateFormat());
    }
    return QDate();
}

QDateTime CSoftCalendarLineEdit::dateTime() const
{
    if (m_nFormatType != 0 && textAcceptable()) {
        return QDateTime::fromString(text(), m_strFormat);
    }
    // Reached by type 0 and by an unfinished time alike. The time part is dropped, so "2024-05-20
    // 1" yields the start of 2024-05-20.
    if (text().size() > 9) {
        return QDateTime(QDate::fromString(text().left(10), CSoftCalendarWidget::dateFormat()).startOfDay());
    }
    return QDateTime();
}

void CSoftCalendarLineEdit::setMinimumDate(const QDate& date)
{
    // Bounds the pad only; the validator made in setDateFormatType checks the shape of the text
    // and knows no range.
    if (CSoftCalendarWidget* pad = calendar()) {
        pad->setMinimumDate(date);
    }
}

void CSoftCalendarLineEdit::setMaximumDate(const QDate& date)
{
    if (CSoftCalendarWidget* pad = calendar()) {
        pad->setMaximumDate(date);
    }
}

void CSoftCalendarLineEdit::setFutureMode(bool on)
{
    if (CSoftCalendarWidget* pad = calendar()) {
        pad->setFutureMode(on);
    }
}

void CSoftCalendarLineEdit::setDateFormatType(int type, bool withSeconds)
{
    const QValidator* previous = validator();
    // Taken off the edit before it is deleted, so the edit does not keep a validator that is gone.
    // Whatever validator is set gets deleted, so it must be a heap object this edit may dispose
    // of.
    setValidator(nullptr);
    delete previous;
    if (!inputMask().isEmpty()) {
        setInputMask(QString());
    }
    m_nFormatType = static_cast<quint8>(type);
    setProperty(kKeepTimeOfDayProperty, m_nFormatType != 0);
    if (m_nFormatType == 0) {
        // Type 0 is a plain date that cannot be typed, only set by code or picked in the pad. Any
        // other type can be typed and carries a time.
        setReadOnly(true);
        m_strFormat.clear();
        return;
    }
    setReadOnly(false);
    m_strFormat = withSeconds ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : QStringLiteral("yyyy-MM-dd hh:mm");
    // Pattern and m_strFormat describe the same text, with or without seconds, and must change
    // together. Each part is bounded by itself (month 01-12, day 01-31, hour 00-23); whether the
    // day exists in its month is settled when the text is parsed.
    const QString date = QStringLiteral(R"(^[1-9]\d{3}-(0[1-9]|1[0-2])-(0[1-9]|[1-2][0-9]|3[0-1])\s(20|21|22|23|[0-1]\d):[0-5]\d)");
    const QString pattern = date + (withSeconds ? QStringLiteral(R"(:[0-5]\d$)") : QStringLiteral("$"));
    setValidator(new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), this));
}

// The width at which ten characters of date show uncut. With a frame of 10, margins of 8 and 24,
// the 5 px inside and a text of 70, that is 117.
int CSoftCalendarLineEdit::wholeDateWidth() const
{
    // What the frame (style sheet borders and padding included) leaves of the width for text.
    const int chrome = width() - lineEditContentsWidth(this, contentsRect());
    // The line edit keeps 2 px each side inside its contents, and room for the cursor.
    constexpr int kInside = 2 + 2 + 1;
    const QMargins margins = textMargins();
    return chrome + margins.left() + margins.right() + kInside +
           fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00"));
}

void CSoftCalendarLineEdit::fitWholeDate(int atLeast)
{
    // At least 1, because refitWholeDate reads 0 as fitting not asked for. A caller passing 0
    // still switches it on.
    m_nDateWidthFloor = std::max(1, atLeast);
    refitWholeDate();
}

void CSoftCalendarLineEdit::refitWholeDate()
{
    if (m_nDateWidthFloor <= 0) {
        return;
    }
    // The margins of the size the edit has now, the pad's icon kept clear.
    updateLayout();
    const int fitted = std::max(m_nDateWidthFloor, wholeDateWidth());
    // Nothing is set or sent when the width already fits, so repeated font and style events do not
    // make the owner lay out again each time.
    if (minimumWidth() == fitted && maximumWidth() == fitted && width() == fitted) {
        return;
    }
    setFixedWidth(fitted);
    // A fixed width alone does not tell the owner, so it is asked to measure again, with the
    // edit's id to say which one changed.
    deliverMsg(msg::MsgRemeasure, static_cast<std::uint32_t>(id()), 0, QString(), nullptr);
}

bool CSoftCalendarLineEdit::event(QEvent* event)
{
    // The base class goes first, so that the new font or style is in force when the width is
    // measured.
    const bool handled = CSoftKeyboardLineEdit::event(event);
    const QEvent::Type type = event->type();
    // A style sheet gives its font when the edit is polished, or later.
    if (type == QEvent::Polish || type == QEvent::FontChange || type == QEvent::StyleChange) {
        refitWholeDate();
    }
    return handled;
}

bool CSoftCalendarLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == keyboard() && event->type() == QEvent::Show) {
        if (CSoftCalendarWidget* pad = calendar()) {
            // The text is the source at each opening, so a day typed since the last one is
            // selected. Text without a valid date opens the pad on today.
            pad->setDate(date());
            // The pad closes when its window is deactivated, and for that it has to have been
            // active.
            pad->activateWindow();
        }
    }
    return CSoftKeyboardLineEdit::eventFilter(watched, event);
}

}  // namespace norva::pylon::uicore
