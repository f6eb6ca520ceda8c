/*
 * Extends QLineEdit into a skinned number and text field with unit names, step buttons, a hint and
 * validation tips. The value setters note a value type and write the text, and that type decides
 * whether and how step() changes it. Clicks, the + and - keys and the wheel first report the step
 * to the owner and then call step(), so the owner can set a new step size in between. The step in
 * force is looked up by the current unit, so a change of unit or step has to run updateLayout(),
 * which shows the buttons and reserves text margins. Edits, focus changes and Enter go out through
 * send().
 */
#include "core/UiCore/Widgets/line_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "common/utils/number_utils.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/key_events.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/validators.h"
#include "core/UiCore/Widgets/wheel_guard.h"
#include "core/UiCore/utils/format_utils.h"

namespace norva::pylon::uicore {

namespace {

// The first repeat comes later than the following ones, so that a plain click on a step button
// ends before it.
constexpr int kRepeatFirstMs = 500;
constexpr int kRepeatMs = 80;

CUIResMgr* skin()
{
    return CUIResMgr::getInstance();
}

// Parts the owner's style sheet from the colour rule appended to it; applyTextColor() cuts from
// here on and event() looks for it. As a sheet comment it has no effect on the style.
const QString kTextColourMark = QStringLiteral("/* text colour key */");

}  // namespace

CLineEditButton::CLineEditButton(int id, QWidget* parent)
    : CPushButton(QStringLiteral("img_lineedit_btn"), id, 1, 12, 1, 7, parent)
{
    setTextColorKeys("clr_lineedit_btn_text_normal", "clr_lineedit_btn_text_hover", "clr_lineedit_btn_text_pressed",
                     "clr_lineedit_btn_text_disable");
}

CLineEdit::CLineEdit(int id, QWidget* parent)
    : CMsgWidgetT<QLineEdit>(parent), CJiuGongBgPainter(true, nullptr, -1, -1, -1, -1), m_nId(id)
{
    commonSetup();
    setStyleSheet(QStringLiteral("QLineEdit {border: 1px solid %1}QLineEdit:focus {border: 1px solid %2}")
                      .arg(skin()->colorString(QStringLiteral("clr_lineedit_border")),
                           skin()->colorString(QStringLiteral("clr_lineedit_border_focus"))));
}

CLineEdit::CLineEdit(int id, const char* bgImageKey, int x1, int x2, int y1, int y2, QWidget* parent)
    : CMsgWidgetT<QLineEdit>(parent),
      CJiuGongBgPainter(true, bgImageKey, x1, x2, y1, y2),
      m_nId(id),
      m_strBgImageKey(QString::fromUtf8(bgImageKey != nullptr ? bgImageKey : "")),
      m_nX1(x1),
      m_nX2(x2),
      m_nY1(y1),
      m_nY2(y2)
{
    // Frame and background are turned off below because paintEvent() draws the image before the
    // line edit paints itself; an opaque background would cover it.
    commonSetup();
    setFrame(false);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
}

CLineEdit::~CLineEdit() = default;

// Creates both step buttons up front, so updateLayout() can use them unchecked; the unit and icon
// buttons are made on demand and may be null.
void CLineEdit::commonSetup()
{
    // The edit filters itself: eventFilter() then sees a key press before QLineEdit types it or
    // Tab moves the focus.
    installEventFilter(this);
    CWheelGuard::guard(this);
    // Under this policy Qt passes the menu event on to the parent; contextMenuEvent() runs only if
    // the policy is set back to the default.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::editingFinished, this, &CLineEdit::slotEditingFinished);
    connect(this, &QLineEdit::textEdited, this, &CLineEdit::slotTextEdited);
    connect(this, &QLineEdit::textChanged, this, &CLineEdit::slotTextChanged);
    connect(this, &QLineEdit::returnPressed, this, &CLineEdit::slotReturnPressed);
    m_pIncreaseButton = new CLineEditButton(IncreaseButtonId, this);
    m_pIncreaseButton->setFontKey("fnt_spin_text_inc");
    m_pDecreaseButton = new CLineEditButton(DecreaseButtonId, this);
    m_pDecreaseButton->setFontKey("fnt_spin_text_dec");
    for (CLineEditButton* button : {m_pIncreaseButton, m_pDecreaseButton}) {
        button->setText(QString());
        // A press on a step button must not take the focus: that would end the edit and raise
        // editingFinished.
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
    }
    m_pRepeatTimer = new QTimer(this);
    m_pRepeatTimer->setInterval(kRepeatFirstMs);
    connect(m_pRepeatTimer, &QTimer::timeout, this, &CLineEdit::slotTimeout);
}

// Every message sent here carries the edit's own id in w. With withSelf the data pointer is this
// edit as a QObject, and a receiver must take it back as that type, not directly as CLineEdit.
void CLineEdit::send(std::uint32_t code, std::uint32_t l, const QString& text, bool withSelf)
{
    deliverMsg(code, static_cast<std::uint32_t>(m_nId), l, text, withSelf ? static_cast<QObject*>(this) : nullptr);
}

// Values and text

int CLineEdit::doubleDecimals() const
{
    // Only a CDoubleValidator is asked for its decimals; under another validator or none, doubles
    // are written with two.
    const auto* validator = qobject_cast<const CDoubleValidator*>(this->validator());
    return validator != nullptr ? validator->decimals() : 2;
}

// With check on, a text the validator does not accept is handed to its fixup(), which may rewrite
// it in place; the result is set even if it is still not acceptable. Separators are added last, so
// the validator sees the plain number here.
void CLineEdit::applyText(QString text, bool check)
{
    // A missing value (INT_MAX, DBL_MAX) empties the field whatever the validator's default is.
    if (check && validator() != nullptr && !text.isEmpty()) {
        int position = 0;
        if (validator()->validate(text, position) != QValidator::Acceptable) {
            validator()->fixup(text);
        }
    }
    setText(addGroupSeparators(text));
}

void CLineEdit::setDoubleValue(double value)
{
    // The type is stored before the text, because setText() runs slotTextChanged() at once and
    // what it triggers may already step the field.
    m_nValueType = ValueDouble;
    applyText(formatNumber(value, doubleDecimals()), true);
}

void CLineEdit::setIntValue(int value)
{
    m_nValueType = ValueInt;
    applyText(value == INT_MAX ? QString() : QString::number(value), true);
}

// For a value that must show as it is, even outside the validator's range; setIntValue() would let
// fixup() change it.
void CLineEdit::setIntValueNoCheck(int value)
{
    m_nValueType = ValueInt;
    applyText(value == INT_MAX ? QString() : QString::number(value), false);
}

void CLineEdit::setStringValue(const QString& value)
{
    // A text value makes step() do nothing, and neither validation nor grouping is applied to it.
    m_nValueType = ValueText;
    setText(value);
}

// An empty or unreadable text gives 0, and so does "12.5", which is no integer. A caller that must
// tell these from a real 0 has to look at text().
int CLineEdit::intValue() const
{
    return stripGroupSeparators(text()).toInt();
}

double CLineEdit::doubleValue() const
{
    return stripGroupSeparators(text()).toDouble();
}

QString CLineEdit::addGroupSeparators(const QString& text) const
{
    return m_bDigitGrouping ? insertGroupSeparators(text) : text;
}

QString CLineEdit::stripGroupSeparators(const QString& text) const
{
    if (!m_bDigitGrouping) {
        // A number pasted as the program writes it elsewhere ("1,000.5") is that number here too.
        return removeGroupSeparators(text);
    }
    // With grouping on, each comma goes wherever it stands, so a number half edited to "12,34"
    // still reads 1234.
    QString stripped = text;
    stripped.remove(QLatin1Char(','));
    return stripped;
}

// Looks

void CLineEdit::setBgImage(const char* key, int x1, int x2, int y1, int y2)
{
    // Key and borders are kept because updateSkin() loads the image again from them; a null key
    // becomes an empty one, which it skips.
    m_strBgImageKey = QString::fromUtf8(key != nullptr ? key : "");
    m_nX1 = x1;
    m_nX2 = x2;
    m_nY1 = y1;
    m_nY2 = y2;
    setImage(true, key, x1, x2, y1, y2);
    update();
}

void CLineEdit::setTextColorKey(const QString& key)
{
    m_strTextColorKey = key;
    applyTextColor();
}

void CLineEdit::applyTextColor()
{
    // Without a key the colours of the palette and the owner's sheet stay untouched.
    if (m_strTextColorKey.isEmpty()) {
        return;
    }
    const QString colour = skin()->colorString(m_strTextColorKey);
    QPalette p = palette();
    p.setBrush(QPalette::All, QPalette::Text, QBrush(skin()->color(m_strTextColorKey)));
    setPalette(p);
    // A line edit under a style sheet paints its text in the sheet's colour, whatever its palette
    // (the application's sheet gives every widget one): the key's colour is the last rule of its own.
    QString sheet = styleSheet();
    // The old rule is cut off before the new one is added, so repeated calls replace it instead of
    // piling up. A rule an owner appends behind the mark is lost with it.
    const int mark = sheet.indexOf(kTextColourMark);
    if (mark >= 0) {
        sheet.truncate(mark);
    }
    sheet += kTextColourMark + QStringLiteral("QLineEdit{color:%1;}").arg(colour);
    // Setting a sheet restyles the widget and raises another StyleChange, so an equal one is not
    // set again.
    if (sheet != styleSheet()) {
        setStyleSheet(sheet);
    }
}

bool CLineEdit::event(QEvent* event)
{
    const bool handled = CMsgWidgetT<QLineEdit>::event(event);
    // An owner's new sheet replaced the rule of the key's colour: it goes back on.
    if (event->type() == QEvent::StyleChange && !m_strTextColorKey.isEmpty() &&
        !styleSheet().contains(kTextColourMark)) {
        // This raises a nested StyleChange, which finds the mark in place and stops there.
        applyTextColor();
    }
    return handled;
}

void CLineEdit::setHintText(const QString& text)
{
    m_strHint = text;
    update();
}

void CLineEdit::setHintColorKey(const QString& key)
{
    m_strHintColorKey = key;
    update();
}

void CLineEdit::setHintFontKey(const QString& key)
{
    m_strHintFontKey = key;
    update();
}

void CLineEdit::setUnitColorKey(const QString& key)
{
    m_strUnitColorKey = key;
    update();
}

void CLineEdit::setUnitFontKey(const QString& key)
{
    m_strUnitFontKey = key;
    // The unit's font decides how much room a painted unit needs, so the margins are worked out
    // again; its colour needs only a repaint.
    updateLayout();
    update();
}

void CLineEdit::setIconButton(bool show, const QString& imageKey)
{
    if (show) {
        // The button is made once, by the first show that brings an image key; later calls only
        // show or hide it. With neither button nor key, a show leaves m_bIconShown as it is.
        if (m_pIconButton == nullptr && !imageKey.isEmpty()) {
            m_pIconButton = new CPushButton(imageKey, 1, IconButtonId, this);
            m_pIconButton->setText(QString());
            m_pIconButton->setIconOnly(imageKey, 1);
        }
        if (m_pIconButton != nullptr) {
            m_pIconButton->show();
            m_bIconShown = true;
        }
    } else {
        if (m_pIconButton != nullptr) {
            m_pIconButton->hide();
        }
        m_bIconShown = false;
    }
    updateLayout();
    update();
}

// Units and steps

void CLineEdit::setUnits(const QStringList& units)
{
    // A list whose first entry is empty counts as no units.
    if (units.isEmpty() || units.first().isEmpty()) {
        if (m_pUnitButton != nullptr) {
            m_pUnitButton->hide();
        }
        m_units.clear();
        m_nCurrentUnit = -1;
    } else {
        m_nCurrentUnit = 0;
        m_units = units;
        // Several units get a button that cycles through them on a click; a single one is only
        // painted by paintEvent(), so its button is hidden.
        if (units.size() > 1) {
            if (m_pUnitButton == nullptr) {
                m_pUnitButton = new CLineEditButton(UnitButtonId, this);
                m_pUnitButton->setFocusPolicy(Qt::NoFocus);
            }
            m_pUnitButton->setVisible(m_bUnitsShown);
            m_pUnitButton->setText(currentUnit());
        } else if (m_pUnitButton != nullptr) {
            m_pUnitButton->hide();
        }
    }
    updateLayout();
    update();
}

void CLineEdit::setCurrentUnit(const QString& unit)
{
    // The unit button exists only once a list of several units was set; before that there is
    // nothing to choose.
    if (m_pUnitButton == nullptr) {
        return;
    }
    // A unit not in the list changes nothing; of equal entries the last one becomes current.
    for (int i = 0; i < m_units.size(); ++i) {
        if (m_units[i] == unit) {
            m_nCurrentUnit = i;
            m_pUnitButton->setText(unit);
            updateLayout();
        }
    }
}

QString CLineEdit::currentUnit() const
{
    // The index is -1 without units, which gives an empty name. currentUnitStep() then looks under
    // that empty name, so a field without units can still have a step.
    return m_nCurrentUnit >= 0 && m_nCurrentUnit < m_units.size() ? m_units[m_nCurrentUnit] : QString();
}

void CLineEdit::setUnitsVisible(bool visible)
{
    if (visible == m_bUnitsShown) {
        return;
    }
    m_bUnitsShown = visible;
    if (m_pUnitButton != nullptr) {
        m_pUnitButton->setVisible(m_bUnitsShown && m_units.size() > 1);
    }
    updateLayout();
}

void CLineEdit::setUnitStep(const QString& unit, const UnitStep& step)
{
    // Steps are kept by unit name and survive setUnits(). If this is the current unit's step, the
    // buttons may have to appear or go.
    m_unitSteps[unit] = step;
    updateLayout();
}

CLineEdit::UnitStep CLineEdit::currentUnitStep() const
{
    return m_unitSteps.value(currentUnit(), UnitStep());
}

// Moves the value one step and writes it back through the setters, which validate and format it.
// An empty field counts as 0. With selected, the new value ends up wholly selected.
void CLineEdit::step(bool increase, bool selected)
{
    const UnitStep s = currentUnitStep();
    const double sign = increase ? 1.0 : -1.0;
    if (m_nValueType == ValueInt) {
        // The sum is made in 64 bits, so a step near INT_MAX cannot overflow before the clamp.
        // With a step of 5 and a range of 0 to 100, 98 goes up to 103 and is held at 100. The step
        // is taken as an int, so a fraction in it is dropped.
        const qint64 stepped = static_cast<qint64>(intValue()) + static_cast<qint64>(sign * static_cast<int>(s.step));
        const auto* range = qobject_cast<const QIntValidator*>(validator());
        // A step stops at the end of the range: past it would be a value the field refuses.
        const qint64 low = range != nullptr ? std::min(range->bottom(), range->top()) : INT_MIN;
        // std::clamp needs its lower bound first, so a range with swapped ends is put in order.
        // Without a range the limits of int keep the cast below in bounds.
        const qint64 high = range != nullptr ? std::max(range->bottom(), range->top()) : INT_MAX;
        setIntValue(static_cast<int>(std::clamp(stepped, low, high)));
    } else if (m_nValueType == ValueDouble) {
        double stepped = doubleValue() + sign * s.step;
        if (const auto* range = qobject_cast<const QDoubleValidator*>(validator())) {
            stepped = std::clamp(stepped, std::min(range->bottom(), range->top()), std::max(range->bottom(), range->top()));
        }
        setDoubleValue(stepped);
    } else {
        return;
    }
    // A value that was selected stays selected, so that the next digit typed replaces it instead
    // of landing behind it ("-" over a selected 12, then 5, reads 5 and never 115).
    if (selected) {
        selectAll();
    }
}

// Messages of the child buttons

bool CLineEdit::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    Q_UNUSED(l);
    Q_UNUSED(text);
    Q_UNUSED(data);
    // Here w is the id of the child button. A press starts the repeat timer, the release stops it,
    // and the click arrives as MsgCommand.
    const bool stepButton = w == IncreaseButtonId || w == DecreaseButtonId;
    switch (code) {
    case msg::MsgButtonPress:
        if (stepButton) {
            m_bStepUp = w == IncreaseButtonId;
            m_bFirstRepeat = true;
            m_bRepeatFired = false;
            m_pRepeatTimer->start(kRepeatFirstMs);
        }
        return true;
    case msg::MsgButtonRelease:
        if (stepButton) {
            m_pRepeatTimer->stop();
        }
        // The release of any child button is passed on under the edit's id, with the button's id
        // in l.
        deliverMsg(msg::MsgButtonRelease, static_cast<std::uint32_t>(m_nId), w, QString(), nullptr);
        return true;
    case msg::MsgCommand:
        if (w == UnitButtonId && m_pUnitButton != nullptr && !m_units.isEmpty()) {
            // Wraps at the end of the list: with three units, index 2 goes to (2 + 1) % 3 = 0.
            setCurrentUnit(m_units[(m_nCurrentUnit + 1) % m_units.size()]);
            updateLayout();
            send(msg::MsgLineUnitCycled, 0, currentUnit(), false);
            return true;
        }
        if (stepButton) {
            // Taken before the owner's answer to the step, which may set the text anew.
            const bool selected = hasSelectedText();
            send(msg::MsgLineStep, w, QString(), false);
            // If the timer has already stepped, the click that ends the hold adds no step of its
            // own. Held for 700 ms, a button steps at 500, 580 and 660 ms and not again on
            // release; the owner still gets the one MsgLineStep above.
            if (!m_bRepeatFired && currentUnitStep().enabled) {
                step(w == IncreaseButtonId, selected);
            }
        }
        return false;
    default:
        return false;
    }
}

void CLineEdit::slotTimeout()
{
    // The first timeout marks the hold as repeating and shortens the interval, which restarts the
    // running timer at the faster pace.
    if (m_bFirstRepeat) {
        m_bRepeatFired = true;
        m_pRepeatTimer->setInterval(kRepeatMs);
        m_bFirstRepeat = false;
    }
    step(m_bStepUp, hasSelectedText());
}

// Edit signals

void CLineEdit::slotEditingFinished()
{
    const auto* validator = qobject_cast<const CDoubleValidator*>(this->validator());
    const QString current = text();
    // A number typed without its leading zero is written out: ".5" becomes "0.50" at two decimals.
    // A lone "." does not parse and stays. This comes before the message, so the owner gets the
    // finished text.
    if (validator != nullptr && current.startsWith(QLatin1Char('.'))) {
        bool ok = false;
        const double value = current.toDouble(&ok);
        if (ok) {
            setText(QString::number(value, 'f', validator->decimals()));
        }
    }
    send(msg::MsgLineEditingFinished, 0, text(), true);
}

void CLineEdit::slotTextEdited(const QString& text)
{
    send(msg::MsgLineTextEdited, 0, text, true);
}

void CLineEdit::slotTextChanged(const QString& text)
{
    // Runs for setText() as well as for typing, while slotTextEdited() hears only the user's
    // edits. An owner that answers by setting a different text comes back in here.
    send(msg::MsgLineTextChanged, 0, text, true);
    // In the other echo modes the text is hidden or masked, and a tooltip would show it.
    if (echoMode() != QLineEdit::Normal) {
        return;
    }
    // As plain text: typed markup must never be read as rich text.
    if (text == QString::number(intValue())) {
        // Only a text that survives the trip to int and back is grouped. "1234" does; "007", "1.5"
        // and a number too large for int do not and are shown as typed.
        setToolTip(Qt::convertFromPlainText(formatInteger(intValue(), 0, FormatThousands)));
    } else {
        setToolTip(Qt::convertFromPlainText(text));
    }
}

void CLineEdit::slotReturnPressed()
{
    send(msg::MsgLineReturnPressed, 0, text(), true);
}

// Validation tips

void CLineEdit::showValidationTip(const QString& text, int duration)
{
    // The text is kept even when tips are switched off.
    m_strLastTip = text;
    if (!m_bValidationTips) {
        return;
    }
    // Below the edit's bottom-left corner, at most 300 px wide.
    CMessageTip::showTip(this, 0x41, text, duration, 300);
}

void CLineEdit::slotIntInvalidate(int bottom, int top)
{
    QString tip;
    if (bottom == top) {
        tip = tr("只能输入整数 ") + QString::number(bottom);
    } else if (top == INT_MAX) {
        tip = tr("请输入不小于 ") + QString::number(bottom) + tr(" 的整数");
    } else {
        tip = tr("请输入 ") + QString::number(bottom) + tr(" 到 ") + QString::number(top) + tr(" 之间的整数");
    }
    showValidationTip(tip, 3);
}

void CLineEdit::slotDoubleInvalidate(double bottom, double top)
{
    const auto* validator = qobject_cast<const CDoubleValidator*>(this->validator());
    // The decimals named in the tip follow the validator's step, not its decimals().
    const int d = validator != nullptr ? decimalsOfStep(validator->step()) : 2;
    const QString current = text();
    const int dot = current.indexOf(QLatin1Char('.'));
    QString tip;
    // Too many decimals are looked for first, since naming the range would not explain them. For
    // "1.234" with d = 2 the dot is at 1, so 5 - 1 - 1 = 3 decimals are over the limit.
    if (dot >= 0 && current.size() - dot - 1 > d) {
        tip = tr("仅支持小数点后%1位").arg(d);
    } else if (std::fabs(top - DBL_MAX) <= 1e-10 * DBL_MAX || top == DBL_MAX) {
        // A top of DBL_MAX, or within a tiny fraction of it, means there is no upper limit, so
        // only the lower one is named.
        tip = tr("请输入不小于 ") + formatNumber(bottom, d) + tr(" 的浮点数");
    } else {
        tip = tr("请输入 ") + formatNumber(bottom, d) + tr(" 到 ") + formatNumber(top, d) + tr(" 之间的浮点数");
    }
    showValidationTip(tip, 3);
}

void CLineEdit::slotIntInvalidMinStep(int step)
{
    showValidationTip(tr("您输入的数据必须是 %1 的整数倍").arg(step), 1);
}

void CLineEdit::slotDoubleInvalidMinStep(double step)
{
    // At least three decimals, more when the step has them (0.0001 must not read 0.000).
    const int decimals = qMax(3, decimalsOfStep(step));
    showValidationTip(tr("您输入的数据必须是 %1 的整数倍").arg(QString::number(step, 'f', decimals)), 1);
}

// Events

bool CLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // "=" counts as up because on many keyboards it is the plus key without Shift.
        const bool up = typed == QLatin1String("+") || typed == QLatin1String("=");
        const bool down = typed == QLatin1String("-");
        // A step key steps a value: inside a text typed that is none yet ("1e"), it is a key typed.
        bool number = false;
        // An empty field does not parse either, so there "-" is typed as a sign instead of
        // stepping.
        stripGroupSeparators(text()).toDouble(&number);
        if ((up || down) && currentUnitStep().enabled && number) {
            const bool selected = hasSelectedText();
            // Read before the owner hears of the step, because its answer may replace the text and
            // the selection.
            const bool whole = selected && selectedText() == text();
            // As a step button: the owner sets the step for the value shown first.
            send(msg::MsgLineStep, up ? IncreaseButtonId : DecreaseButtonId, QString(), false);
            step(up, selected);
            // Arms the sign for the next key. With 12 selected and a step of 1, "-" gives a
            // selected 11; a 5 typed next makes the code below replace the 11 with "-", and the 5
            // then lands behind it as "-5".
            m_bSignPending = down && whole;
            return true;
        }
        // "-" over the whole value then a digit is the trader typing a number below zero, not a step
        // and another number ("-5" read 5): the step gives way to the sign, and the digit follows it.
        const int pressed = key->key();
        // A modifier pressed on its own keeps the sign armed, since some layouts need Shift to
        // reach the digits.
        const bool modifier = pressed == Qt::Key_Shift || pressed == Qt::Key_Control || pressed == Qt::Key_Alt ||
                              pressed == Qt::Key_Meta || pressed == Qt::Key_AltGr;
        if (m_bSignPending && !modifier) {
            m_bSignPending = false;
            const bool digit = typed.size() == 1 && (typed.at(0).isDigit() || typed.at(0) == QLatin1Char('.'));
            // The value must still be selected as a whole, otherwise the sign would land in the
            // middle of it.
            if (digit && hasSelectedText() && selectedText() == text()) {
                insert(QStringLiteral("-"));
            }
        }
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
        case Qt::Key_Tab:
            // l is 1 for moving forward and 0 for back. The key is only reported, not consumed,
            // and goes on to the edit.
            send(msg::MsgLineNavigationKey, 1, QString(), true);
            break;
        case Qt::Key_Up:
            send(msg::MsgLineNavigationKey, 0, QString(), true);
            break;
        default:
            break;
        }
    }
    return CMsgWidgetT<QLineEdit>::eventFilter(watched, event);
}

void CLineEdit::mousePressEvent(QMouseEvent* event)
{
    m_bSignPending = false;
    CMsgWidgetT<QLineEdit>::mousePressEvent(event);
    // The press that brings the focus comes after focusInEvent() and places the caret, which drops
    // the selection made there, so it is made again. Later presses find the flag cleared and place
    // the caret as usual.
    if (m_bSelectPending && m_bSelectAllOnFocus) {
        selectAll();
    }
    m_bSelectPending = false;
}

void CLineEdit::wheelEvent(QWheelEvent* event)
{
    const bool up = event->angleDelta().y() > 0;
    // Taken before the message, because the owner's answer may set the text and drop the
    // selection.
    const bool selected = hasSelectedText();
    send(msg::MsgLineStep, up ? IncreaseButtonId : DecreaseButtonId, QString(), false);
    if (currentUnitStep().enabled) {
        step(up, selected);
        // The notch was the field's: what holds it does not scroll by it as well.
        event->accept();
        return;
    }
    // With no step enabled the notch is left to the parent, which may scroll; the owner has been
    // told of it all the same.
    event->ignore();
}

void CLineEdit::keyPressEvent(QKeyEvent* event)
{
    CMsgWidgetT<QLineEdit>::keyPressEvent(event);
    // An accepted Enter does not travel on to the parents, where a dialog would press its default
    // button.
    if (isEnterKeyEvent(event)) {
        event->accept();
    }
}

void CLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    CMsgWidgetT<QLineEdit>::keyReleaseEvent(event);
    // A held key also produces auto-repeat releases; only the real one is reported.
    if (isEnterKeyEvent(event) && !event->isAutoRepeat()) {
        send(msg::MsgLineEnterReleased, 0, text(), true);
    }
}

void CLineEdit::focusInEvent(QFocusEvent* event)
{
    CMsgWidgetT<QLineEdit>::focusInEvent(event);  // code 0
    m_bSelectPending = true;
    // The focus back from a tip or another window that took the activation finds the typing as it
    // was: selected, the next key would replace what is being typed ("0." and then 5 read 5).
    const bool back = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    // A selection that is already there is kept, and so is the caret after a context menu.
    if (m_bSelectAllOnFocus && !hasSelectedText() && !m_bContextMenuShown && !back) {
        selectAll();
    }
    m_bContextMenuShown = false;
    send(msg::MsgLineFocusIn, 0, text(), true);
}

void CLineEdit::focusOutEvent(QFocusEvent* event)
{
    CMsgWidgetT<QLineEdit>::focusOutEvent(event);
    m_bSelectPending = true;
    m_bSignPending = false;
    QWidget* focus = QApplication::focusWidget();
    // During this event Qt already names the new focus widget. It is null when the application
    // loses the focus and still this edit when a popup opens; neither is reported as leaving the
    // field.
    if (focus != nullptr && focus != this) {
        send(msg::MsgLineFocusOut, 0, text(), true);
    }
}

void CLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    m_bContextMenuShown = true;
    CMsgWidgetT<QLineEdit>::contextMenuEvent(event);
}

void CLineEdit::paintEvent(QPaintEvent* event)
{
    // This painter lives in its own block so that it ends before the base class opens one on the
    // same widget; two at once do not work.
    if (image() != nullptr) {
        QPainter background(this);
        paint(&background, rect());
    }
    CMsgWidgetT<QLineEdit>::paintEvent(event);
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (text().isEmpty() && !m_strHint.isEmpty()) {
        painter.setPen(skin()->color(m_strHintColorKey));
        painter.setFont(skin()->font(m_strHintFontKey));
        painter.drawText(QRect(10, 0, w - 10, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_strHint);
    }
    const QString unit = currentUnit();
    if (m_units.size() == 1 && m_bUnitsShown && !unit.isEmpty()) {
        const QFont& font = skin()->font(m_strUnitFontKey);
        const int unitWidth = QFontMetrics(font).horizontalAdvance(unit);
        // Measured from the right edge: at a width of 200 a 20 px unit starts at 176, or at 154
        // with the icon shown. A step button takes another h + 1 off.
        int x = w - unitWidth - (m_bIconShown ? 26 : 4);
        if (currentUnitStep().enabled) {
            x -= h + 1;
        }
        painter.setPen(skin()->color(m_strUnitColorKey));
        painter.setFont(font);
        painter.drawText(QRect(x, 0, unitWidth, h), 0x184, unit);
    }
}

void CLineEdit::resizeEvent(QResizeEvent* event)
{
    CMsgWidgetT<QLineEdit>::resizeEvent(event);
    updateLayout();
}

// Places the child buttons and sets the text margins so that typed text stays clear of them. For w
// = 200, h = 24, a step and a one-character unit button, the increase button starts at 175, the
// unit button covers 160 to 174, and 25 + 14 = 39 px are reserved on the right before
// trailingReserve().
void CLineEdit::updateLayout()
{
    const int w = width();
    const int h = height();
    const bool stepping = currentUnitStep().enabled;
    m_pIncreaseButton->setVisible(stepping);
    m_pDecreaseButton->setVisible(stepping);
    int left = skin()->size(QStringLiteral("siz_lineedit_left_margin"));
    int right = 1;
    if (m_bIconShown && m_pIconButton != nullptr) {
        m_pIconButton->setGeometry(left, 1, 22, h - 2);
        left += 22;
    }
    int unitEnd = w - 1;
    if (stepping) {
        m_pIncreaseButton->setGeometry(w - 1 - h, 1, h, h - 2);
        m_pDecreaseButton->setGeometry(1, 1, h, h - 2);
        left += h;
        right = h + 1;
        unitEnd = w - h - 2;
    }
    if (m_bUnitsShown && !m_units.isEmpty()) {
        if (m_units.size() > 1 && m_pUnitButton != nullptr) {
            // The width is reckoned at 12 px a character plus 2, not measured, so two characters
            // get 26 px.
            const int buttonWidth = 12 * m_pUnitButton->text().size() + 2;
            m_pUnitButton->setGeometry(unitEnd - buttonWidth, 1, buttonWidth, h - 2);
            right += buttonWidth;
        } else {
            right += QFontMetrics(skin()->font(m_strUnitFontKey)).horizontalAdvance(currentUnit()) + 4;
        }
    }
    right += trailingReserve();
    // Only the sides are worked out here; top and bottom margins keep what was set elsewhere.
    const QMargins margins = textMargins();
    setTextMargins(left, margins.top(), right, margins.bottom());
}

void CLineEdit::updateSkin()
{
    if (!m_strBgImageKey.isEmpty()) {
        // The byte array has to outlive the call below, which gets a pointer into it.
        const QByteArray key = m_strBgImageKey.toUtf8();
        setImage(true, key.constData(), m_nX1, m_nX2, m_nY1, m_nY2);
    }
    applyTextColor();
    ISkin::forwardSkin(this);
}

int lineEditContentsWidth(const QLineEdit* edit, const QRect& rect)
{
    // Asks the style how wide the contents would be if the edit had this rectangle, without
    // resizing it. Text margins, such as those updateLayout() sets, are not taken off here.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = rect;
    // An edit without a frame reports a line width of 0, so that the style does not reserve room
    // for a border.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly()) {
        option.state |= QStyle::State_ReadOnly;
    }
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width();
}

}  // namespace norva::pylon::uicore
