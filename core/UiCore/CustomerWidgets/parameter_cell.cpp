#include "core/UiCore/CustomerWidgets/parameter_cell.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "common/utils/number_utils.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/validators.h"
#include "core/UiCore/utils/format_utils.h"

namespace norva::pylon::uicore {

namespace {

// Long enough to be read while typing on.
constexpr int kTipSeconds = 3;
constexpr int kTipWidth = 300;
constexpr int kTipBelowLeft = 0x41;

bool acceptable(const QValidator* validator, QString& text)
{
    int position = 0;
    return validator->validate(text, position) == QValidator::Acceptable;
}

// A number as a trader writes one: a sign, digits and at most one point. "1e3", "inf" or "0x10"
// read as numbers elsewhere are none here.
bool isPlainNumber(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return plain.match(text).hasMatch();
}

}  // namespace

CParameterCell::CParameterCell(int id, const QString& title, const QString& unit, QWidget* parent)
    : CParameterCell(id, title, QStringList{unit}, parent)
{
}

CParameterCell::CParameterCell(int id, const QString& title, const QStringList& units, QWidget* parent)
    : CWidgetList(Horizontal, parent), m_nId(id)
{
    setMargins(2, 0, 2, 0);
    m_pTitle = new CSimpleTextWidget(title, this);
    m_pTitle->resize(m_pTitle->minimumSizeHint());
    addWidget(m_pTitle, 1, false);

    CUIResMgr* res = CUIResMgr::getInstance();
    m_pEditor = new CLineEdit(0, "norva_custom_dialog_bg", 15, 25, 11, 13, this);
    m_pEditor->setUnits(units);
    m_pEditor->resize(m_pEditor->width(), res->size(QStringLiteral("siz_operation_editor_height")));
    m_pEditor->installEventFilter(this);
    addStretchWidget(m_pEditor, 1, 1, false);

    resize(res->size(QStringLiteral("siz_operation_cell_width")) - 10, res->size(QStringLiteral("siz_operation_cell_height")));
    setFocusPolicy(Qt::StrongFocus);

    m_rules.clear();
    for (const QString& key : units) {
        if (!m_rules.contains(key)) {
            UnitRule rule;
            rule.unit = key;
            rule.enabled = true;
            m_rules.insert(key, rule);
        }
    }
}

// Rules

QString CParameterCell::resolveKey(const QString& unit) const
{
    if (unit.isEmpty() && m_rules.size() == 1) {
        return m_rules.firstKey();
    }
    return unit;
}

CParameterCell::UnitRule& CParameterCell::ruleFor(const QString& key)
{
    auto it = m_rules.find(key);
    if (it == m_rules.end()) {
        UnitRule rule;
        rule.unit = key;
        rule.enabled = true;
        it = m_rules.insert(key, rule);
    }
    return it.value();
}

void CParameterCell::applyIfCurrent(const QString& key)
{
    if (key == m_pEditor->currentUnit()) {
        applyUnitRule();
    }
}

void CParameterCell::setDoubleRange(const QString& unit, double min, double max, double step)
{
    const QString key = resolveKey(unit);
    UnitRule& rule = ruleFor(key);
    rule.enabled = true;
    rule.type = QVariant::Double;
    rule.min = min;
    rule.max = max;
    rule.step = step;
    applyIfCurrent(key);
}

void CParameterCell::setIntRange(const QString& unit, int min, int max, int step)
{
    const QString key = resolveKey(unit);
    UnitRule& rule = ruleFor(key);
    rule.enabled = true;
    rule.type = QVariant::Int;
    rule.min = min;
    rule.max = max;
    rule.step = step;
    applyIfCurrent(key);
}

void CParameterCell::setTextRule(const QString& unit)
{
    const QString key = resolveKey(unit);
    UnitRule& rule = ruleFor(key);
    rule.enabled = true;
    rule.type = QVariant::String;
    applyIfCurrent(key);
}

int CParameterCell::valueType(const QString& unit) const
{
    const auto it = m_rules.constFind(unit);
    return it == m_rules.constEnd() ? static_cast<int>(QVariant::Int) : it->type;
}

void CParameterCell::applyUnitRule()
{
    const UnitRule rule = ruleFor(m_pEditor->currentUnit());
    if (!rule.enabled) {
        m_pEditor->setValidator(nullptr);
        return;
    }
    bool changed = false;
    if (rule.type == QVariant::Int) {
        auto* validator = new CIntValidator(rule.min.toInt(), rule.max.toInt(), m_pEditor);
        validator->setKeepOutOfRange(m_bKeepOutOfRange);
        validator->setAllowEmpty(m_bRequired);
        connect(validator, SIGNAL(sigInvalidate(int, int)), this, SLOT(slotIntInvalidate(int, int)));
        connect(validator, SIGNAL(sigInvalidMinStep(int)), this, SLOT(slotIntInvalidMinStep(int)));
        // Step 0 is no step; as a step it would make 0 the default of a range above it.
        if (rule.step.toInt() != INT_MAX && rule.step.toInt() != 0) {
            validator->setStep(rule.step.toInt());
        }
        const QValidator* previous = m_pEditor->validator();
        m_pEditor->setValidator(nullptr);
        delete previous;
        QString text = m_pEditor->stripGroupSeparators(m_pEditor->text());
        if (!acceptable(validator, text)) {
            validator->fixup(text);
            changed = true;
        }
        // Not a number shows 0 (an emptied required cell stays empty); the steps work on whole
        // numbers from now on, also after a floating value (a futures price cell made floating and
        // given a whole tick).
        m_pEditor->setIntValueNoCheck(text.isEmpty() && m_bRequired ? INT_MAX : text.toInt());
        m_pEditor->setValidator(validator);
    } else if (rule.type == QVariant::Double) {
        auto* validator = new CDoubleValidator(m_pEditor);
        validator->setKeepOutOfRange(m_bKeepOutOfRange);
        validator->setAllowEmpty(m_bRequired);
        connect(validator, SIGNAL(sigInvalidate(double, double)), this, SLOT(slotDoubleInvalidate(double, double)));
        connect(validator, SIGNAL(sigInvalidMinStep(double)), this, SLOT(slotDoubleInvalidMinStep(double)));
        validator->setBottom(rule.min.toDouble());
        validator->setTop(rule.max.toDouble());
        const double step = rule.step.toDouble();
        if (step != DBL_MAX && !std::isinf(step)) {
            validator->setStep(step);
        }
        const QValidator* previous = m_pEditor->validator();
        m_pEditor->setValidator(nullptr);
        delete previous;
        QString text = m_pEditor->stripGroupSeparators(m_pEditor->text());
        if (!acceptable(validator, text)) {
            validator->fixup(text);
            changed = true;
        }
        m_pEditor->setText(m_pEditor->addGroupSeparators(text));
        m_pEditor->setValidator(validator);
    } else {
        return;
    }
    if (changed) {
        deliver(msg::MsgParameterEdited, 0);
    }
}

void CParameterCell::setRequired(bool required)
{
    m_bRequired = required;
    if (auto* intValidator = qobject_cast<CIntValidator*>(const_cast<QValidator*>(m_pEditor->validator()))) {
        intValidator->setAllowEmpty(required);
    } else if (auto* doubleValidator = qobject_cast<CDoubleValidator*>(const_cast<QValidator*>(m_pEditor->validator()))) {
        doubleValidator->setAllowEmpty(required);
    }
}

bool CParameterCell::isMissing() const
{
    return m_bRequired && isNumericRule() && m_pEditor->stripGroupSeparators(m_pEditor->text()).trimmed().isEmpty();
}

QString CParameterCell::missingTip(const QString& name)
{
    return tr("请输入%1").arg(name.simplified());
}

void CParameterCell::setKeepOutOfRange(bool keep)
{
    m_bKeepOutOfRange = keep;
    if (auto* intValidator = qobject_cast<CIntValidator*>(const_cast<QValidator*>(m_pEditor->validator()))) {
        intValidator->setKeepOutOfRange(keep);
    } else if (auto* doubleValidator = qobject_cast<CDoubleValidator*>(const_cast<QValidator*>(m_pEditor->validator()))) {
        doubleValidator->setKeepOutOfRange(keep);
    }
}

// Values

void CParameterCell::setCurrentUnit(const QString& unit)
{
    m_pEditor->setCurrentUnit(unit);
    applyUnitRule();
}

void CParameterCell::setDoubleValue(double value)
{
    m_pEditor->setDoubleValue(value);
}

void CParameterCell::setIntValue(int value)
{
    m_pEditor->setIntValue(value);
}

void CParameterCell::setTextValue(const QString& text)
{
    m_pEditor->setStringValue(text);
}

// End of editing

bool CParameterCell::isNumericRule() const
{
    return m_pEditor->validator() != nullptr && valueType(m_pEditor->currentUnit()) != QVariant::String;
}

bool CParameterCell::holdsNoNumber() const
{
    const QString text = m_pEditor->stripGroupSeparators(m_pEditor->text()).trimmed();
    return isNumericRule() && !text.isEmpty() && !isPlainNumber(text);
}

bool CParameterCell::refuseNoNumber()
{
    if (!holdsNoNumber()) {
        return false;
    }
    // A text kept is told once, for what the trader typed (a tip taking the activation ends the
    // editing again).
    if (m_pEditor->isEnabled() && (!m_bKeepOutOfRange || m_pEditor->isModified())) {
        showTip(currentRangeTip());
    }
    // Kept as typed, the owner refuses it. Else a default or a bound in its place would be sent as
    // if typed: the last good value stays, and is told.
    if (m_bKeepOutOfRange) {
        m_pEditor->setModified(false);
    } else {
        m_pEditor->setText(m_strLastGood);
    }
    return true;
}

void CParameterCell::onEditingFinished()
{
    if (refuseNoNumber() && m_bKeepOutOfRange) {
        // No number is read out of it ("1e3" is no 1000): it stays as typed, told.
        finishEditing();
        return;
    }
    QString text = m_pEditor->stripGroupSeparators(m_pEditor->text());
    const bool typed = m_pEditor->isModified();
    if (const QValidator* validator = m_pEditor->validator()) {
        text = normalizeNumberText(text);
        if (!acceptable(validator, text)) {
            // A clamp of what the trader typed is told, as a refused key is; a value the owner set is not.
            if (typed && isOutOfRange(text) && m_pEditor->isEnabled()) {
                showTip(currentRangeTip());
            }
            validator->fixup(text);
            if (!acceptable(validator, text)) {
                if (const auto* intValidator = qobject_cast<const CIntValidator*>(validator)) {
                    if (m_pEditor->isEnabled()) {
                        showTip(intRangeTip(intValidator->bottom(), intValidator->top()));
                    }
                    const int bound = text.toInt() > intValidator->top() ? intValidator->top() : intValidator->bottom();
                    text = QString::number(bound);
                } else if (const auto* doubleValidator = qobject_cast<const CDoubleValidator*>(validator)) {
                    if (m_pEditor->isEnabled()) {
                        showTip(doubleRangeTip(doubleValidator->bottom(), doubleValidator->top()));
                    }
                    const double bound =
                        text.toDouble() > doubleValidator->top() ? doubleValidator->top() : doubleValidator->bottom();
                    text = QString::number(bound, 'f', doubleValidator->decimals());
                }
            }
        }
        // Kept as typed: told here, refused by the owner. A decimal in a whole-number cell, or
        // one past the step's, is told for what it is, not for the range.
        if (typed && m_bKeepOutOfRange && m_pEditor->isEnabled()) {
            const auto* doubleValidator = qobject_cast<const CDoubleValidator*>(validator);
            if (qobject_cast<const CIntValidator*>(validator) != nullptr && CIntValidator::isDecimalText(text)) {
                showTip(tr("仅支持整数"));
            } else if (doubleValidator != nullptr && decimalsOf(text) > doubleValidator->decimals()) {
                showTip(tr("仅支持小数点后%1位").arg(doubleValidator->decimals()));
            } else if (isOutOfRange(text)) {
                showTip(currentRangeTip());
            }
        }
    }
    m_pEditor->setText(m_pEditor->addGroupSeparators(text));
    finishEditing();
}

void CParameterCell::finishEditing()
{
    rememberGoodText();
    emit commitData(this);
    emit closeEditor(this, QAbstractItemDelegate::NoHint);
    emit sigEditingFinished(m_pEditor->text());
    deliver(msg::MsgParameterEdited, 0);
}

void CParameterCell::rememberGoodText()
{
    const QString text = m_pEditor->text();
    if (text.isEmpty() || !normalizeNumberText(m_pEditor->stripGroupSeparators(text)).isEmpty()) {
        m_strLastGood = text;
    }
}

// Tips

void CParameterCell::showTip(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    // One tip at a time: each refused key would lay another over the same spot.
    if (m_pTip != nullptr) {
        m_pTip->close();
    }
    m_pTip = CMessageTip::showTip(m_pEditor, kTipBelowLeft, text, kTipSeconds, kTipWidth);
    ++m_nTipsShown;
}

QString CParameterCell::outOfRangeTip() const
{
    return isOutOfRange(m_pEditor->stripGroupSeparators(m_pEditor->text())) ? currentRangeTip() : QString();
}

bool CParameterCell::holdsFraction() const
{
    return qobject_cast<const CIntValidator*>(m_pEditor->validator()) != nullptr &&
           CIntValidator::isDecimalText(m_pEditor->stripGroupSeparators(m_pEditor->text()));
}

QString CParameterCell::wholeNumberTip(const QString& name)
{
    return tr("%1仅支持整数").arg(name.simplified());
}

int CParameterCell::decimalsOf(const QString& text)
{
    const int point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(text.size()) - point - 1;
}

int CParameterCell::extraDecimalsAllowed() const
{
    const auto* validator = qobject_cast<const CDoubleValidator*>(m_pEditor->validator());
    if (validator == nullptr || valueType(m_pEditor->currentUnit()) == QVariant::String) {
        return -1;
    }
    const QString text = m_pEditor->stripGroupSeparators(m_pEditor->text()).trimmed();
    return isPlainNumber(text) && decimalsOf(text) > validator->decimals() ? validator->decimals() : -1;
}

QString CParameterCell::typedRefusalTip(const QString& name) const
{
    const QString field = name.simplified();
    if (holdsNoNumber()) {
        return tr("请输入正确的%1").arg(field);
    }
    if (holdsFraction()) {
        return wholeNumberTip(field);
    }
    if (const int decimals = extraDecimalsAllowed(); decimals >= 0) {
        return tr("%1仅支持小数点后%2位").arg(field).arg(decimals);
    }
    return QString();
}

QString CParameterCell::currentRangeTip() const
{
    const QValidator* validator = m_pEditor->validator();
    if (const auto* intValidator = qobject_cast<const CIntValidator*>(validator)) {
        return intRangeTip(intValidator->bottom(), intValidator->top());
    }
    if (const auto* doubleValidator = qobject_cast<const CDoubleValidator*>(validator)) {
        return doubleRangeTip(doubleValidator->bottom(), doubleValidator->top());
    }
    return QString();
}

bool CParameterCell::isOutOfRange(const QString& text) const
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        return false;
    }
    const QValidator* validator = m_pEditor->validator();
    if (const auto* intValidator = qobject_cast<const CIntValidator*>(validator)) {
        return value < intValidator->bottom() || value > intValidator->top();
    }
    if (const auto* doubleValidator = qobject_cast<const CDoubleValidator*>(validator)) {
        return value < doubleValidator->bottom() || value > doubleValidator->top();
    }
    return false;
}

QString CParameterCell::intRangeTip(int min, int max) const
{
    if (min == max) {
        return tr("只能输入整数 ") + QString::number(min);
    }
    if (max == INT_MAX) {
        return tr("请输入不小于 ") + QString::number(min) + tr(" 的整数");
    }
    return tr("请输入 ") + QString::number(min) + tr(" 到 ") + QString::number(max) +
           tr(" 之间的整数");
}

QString CParameterCell::doubleRangeTip(double min, double max) const
{
    // The shared step rule: no step (DBL_MAX or about 0) gives two decimals.
    const auto* validator = qobject_cast<const CDoubleValidator*>(m_pEditor->validator());
    const int decimals = validator != nullptr ? decimalsOfStep(validator->step()) : 2;
    if (std::fabs(max - DBL_MAX) <= 1e-10) {
        return tr("请输入不小于 ") + formatNumber(min, decimals) + tr(" 的浮点数");
    }
    return tr("请输入 ") + formatNumber(min, decimals) + tr(" 到 ") + formatNumber(max, decimals) +
           tr(" 之间的浮点数");
}

void CParameterCell::slotIntInvalidate(int bottom, int top)
{
    // Told for what the trader types, not for a value the owner sets.
    if (!m_pEditor->isEnabled() || !m_pEditor->isModified()) {
        return;
    }
    // A decimal point in a whole-number cell is refused for what it is, not for the range.
    const auto* validator = qobject_cast<const CIntValidator*>(m_pEditor->validator());
    if (validator != nullptr && validator->lastRefusedText().contains(QLatin1Char('.'))) {
        showTip(tr("仅支持整数"));
        return;
    }
    showTip(intRangeTip(bottom, top));
}

void CParameterCell::slotDoubleInvalidate(double bottom, double top)
{
    if (!m_pEditor->isEnabled() || !m_pEditor->isModified()) {
        return;
    }
    // A refused decimal beyond the step's says so, not the range.
    const auto* validator = qobject_cast<const CDoubleValidator*>(m_pEditor->validator());
    if (validator != nullptr) {
        const QString refused = validator->lastRefusedText();
        const int dot = refused.indexOf(QLatin1Char('.'));
        const QString decimals = dot >= 0 ? refused.mid(dot + 1) : QString();
        // Only digits make decimals: a letter after them is refused for what it is.
        const bool digits = std::all_of(decimals.begin(), decimals.end(), [](QChar c) { return c.isDigit(); });
        if (dot >= 0 && digits && decimals.size() > validator->decimals()) {
            showTip(tr("仅支持小数点后%1位").arg(validator->decimals()));
            return;
        }
    }
    showTip(doubleRangeTip(bottom, top));
}

void CParameterCell::slotIntInvalidMinStep(int step)
{
    if (m_pEditor->isEnabled()) {
        showTip(tr("您输入的数据必须是 %1 的整数倍").arg(step));
    }
}

void CParameterCell::slotDoubleInvalidMinStep(double step)
{
    if (m_pEditor->isEnabled()) {
        // At least three decimals, more when the step has them (0.0001 must not read 0.000).
        const int decimals = qMax(3, decimalsOfStep(step));
        showTip(tr("您输入的数据必须是 %1 的整数倍").arg(QString::number(step, 'f', decimals)));
    }
}

// Events and messages

void CParameterCell::deliver(std::uint32_t code, std::uint32_t l)
{
    deliverMsg(code, static_cast<std::uint32_t>(m_nId), l, QString(), nullptr);
}

bool CParameterCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pEditor && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        // The "-" before turns out a sign: what it said of a step is no longer so, and the
        // validator tells what the number now is.
        if (m_pEditor->signPending() && press->text().size() == 1 &&
            (press->text().at(0).isDigit() || press->text() == QLatin1String("."))) {
            ++m_nTipsShown;
            if (m_pTip != nullptr) {
                m_pTip->close();
            }
        }
        // "-" steps down where a minus cannot be typed: the trader is told it was no sign.
        if (press->text() == QLatin1String("-") && m_pEditor->currentUnitStep().enabled &&
            !m_pEditor->text().isEmpty() && m_pEditor->isEnabled()) {
            const QValidator* validator = m_pEditor->validator();
            const auto* intValidator = qobject_cast<const CIntValidator*>(validator);
            const auto* doubleValidator = qobject_cast<const CDoubleValidator*>(validator);
            const int valueType = m_pEditor->valueType();
            // After the key: the editor steps first, and no window is made inside its event. A
            // tip of a later key shown by then is the newer one and stays.
            const int shown = m_nTipsShown;
            if ((intValidator != nullptr && intValidator->bottom() >= 0) ||
                (doubleValidator != nullptr && doubleValidator->bottom() >= 0)) {
                // Only a step that left the range or could not go lower is told.
                const QString before = m_pEditor->text();
                QTimer::singleShot(0, this, [this, shown, before] {
                    if (m_nTipsShown == shown && (m_pEditor->text() == before || !outOfRangeTip().isEmpty())) {
                        showTip(currentRangeTip());
                    }
                });
            } else if (valueType == CLineEdit::ValueInt || valueType == CLineEdit::ValueDouble) {
                // A range with negatives (a futures price): the key still steps, and says so.
                QTimer::singleShot(0, this, [this, shown] {
                    if (m_nTipsShown == shown) {
                        showTip(tr("“-”为减少一档，不是负号"));
                    }
                });
            }
        }
        int direction = -1;
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
        case Qt::Key_Tab:
            direction = 1;
            break;
        case Qt::Key_Up:
            direction = 0;
            break;
        default:
            break;
        }
        if (direction >= 0) {
            onEditingFinished();
            deliver(msg::MsgLineNavigationKey, static_cast<std::uint32_t>(direction));
            // Tab goes on and moves the focus to the next field.
            return key != Qt::Key_Tab;
        }
    }
    // A tip or another window taking the activation ends no editing (and a tip shown here would
    // take it again).
    const auto leaving = [event] {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    };
    if (watched == m_pEditor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_bFocusAway = event->type() == QEvent::FocusOut && !leaving();
    }
    if (watched == m_pEditor && event->type() == QEvent::FocusOut && leaving() && !m_pEditor->hasAcceptableInput()) {
        // Before the editor's own end of editing, whose repair would put a default or a bound in
        // place of the text unasked and untold.
        if (refuseNoNumber()) {
            // Kept as typed, it is no text the editor ends an editing with: the owner hears here.
            if (m_bKeepOutOfRange) {
                finishEditing();
            }
        } else if (m_pEditor->isModified() && m_pEditor->isEnabled() &&
                   isOutOfRange(normalizeNumberText(m_pEditor->stripGroupSeparators(m_pEditor->text())))) {
            showTip(currentRangeTip());
        }
    }
    return CWidgetList::eventFilter(watched, event);
}

void CParameterCell::focusInEvent(QFocusEvent* event)
{
    // The base delivers code 0 (0, 0).
    CWidgetList::focusInEvent(event);
    // Shift+Tab from the editor comes back here first: it goes on to the field before.
    if (event->reason() == Qt::BacktabFocusReason) {
        focusPreviousChild();
        return;
    }
    m_pEditor->setFocus(event->reason());
}

void CParameterCell::resizeEvent(QResizeEvent* event)
{
    CWidgetList::resizeEvent(event);
    m_pEditor->setFixedHeight(height());
    relayout();
}

bool CParameterCell::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case msg::MsgButtonRelease:
        deliver(msg::MsgButtonRelease, l);
        return true;
    case msg::MsgLineTextChanged:
        // What the owner or a step set, not what is being typed.
        if (!m_pEditor->isModified()) {
            rememberGoodText();
        }
        deliver(msg::MsgParameterTextChanged, 0);
        return true;
    case msg::MsgLineEditingFinished:
        // Qt ends the editing when a tip or another window takes the activation; the trader has
        // not: "0." typed on would read 0 and then 05.
        if (m_bFocusAway) {
            m_bFocusAway = false;
            return true;
        }
        onEditingFinished();
        return true;
    case msg::MsgLineStep:
        deliver(msg::MsgLineStep, l);
        return true;
    case msg::MsgLineNavigationKey:
        // The editor's own of a Tab that went on: the cell has told it with its id.
        return true;
    case msg::MsgLineUnitCycled:
        emit sigUnitClicked(m_pEditor->currentUnit());
        deliver(msg::MsgParameterCell, 0);
        applyUnitRule();
        return true;
    default:
        return CWidgetList::handleMsg(code, w, l, std::move(text), data);
    }
}

QString firstMissingTip(const QList<QPair<const CParameterCell*, QString>>& fields, const QWidget* within)
{
    for (const auto& [cell, name] : fields) {
        if (cell != nullptr && cell->isMissing() && cell->isVisibleTo(within) && cell->isEnabledTo(within)) {
            return CParameterCell::missingTip(name);
        }
    }
    return QString();
}

namespace {
bool readable(const CParameterCell* cell, const QWidget* within)
{
    return cell != nullptr && cell->isVisibleTo(within) && cell->isEnabledTo(within);
}

// The refusal told in a box over `over`; false when there is none.
bool tellRefusal(const QString& refusal, QWidget* over)
{
    if (refusal.isEmpty()) {
        return false;
    }
    CMessageBox::question(over, QString(), CParameterCell::tr("提示"), refusal, CMessageBox::Ok, CMessageBox::Ok);
    return true;
}
}  // namespace

QString firstTypedRefusalTip(const QList<QPair<const CParameterCell*, QString>>& fields, const QWidget* within)
{
    if (QString missing = firstMissingTip(fields, within); !missing.isEmpty()) {
        return missing;
    }
    for (const auto& [cell, name] : fields) {
        if (readable(cell, within)) {
            if (QString tip = cell->typedRefusalTip(name); !tip.isEmpty()) {
                return tip;
            }
        }
    }
    return QString();
}

QString firstRefusalTip(const QList<QPair<const CParameterCell*, QString>>& fields, const QWidget* within)
{
    if (QString typed = firstTypedRefusalTip(fields, within); !typed.isEmpty()) {
        return typed;
    }
    for (const auto& [cell, name] : fields) {
        if (readable(cell, within)) {
            if (QString tip = cell->outOfRangeTip(); !tip.isEmpty()) {
                return tip;
            }
        }
    }
    return QString();
}

bool refuseEntries(const QList<QPair<const CParameterCell*, QString>>& fields, QWidget* over)
{
    return tellRefusal(firstRefusalTip(fields, over), over);
}

bool refuseMissing(const QList<QPair<const CParameterCell*, QString>>& fields, QWidget* over)
{
    return tellRefusal(firstMissingTip(fields, over), over);
}

}  // namespace norva::pylon::uicore
