#include "core/UiCore/Widgets/validators.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/utils/number_utils.h"
#include "core/UiCore/utils/format_utils.h"

namespace norva::pylon::uicore {

namespace {
constexpr double kTolerance = 1e-10;

// A quotient within the tolerance of a whole number counts as that number, so 0.3 / 0.1
// (2.9999999999999996) is three steps, not two. Large quotients carry a rounding error of a few
// units in the last place (1127.831 / 0.001 is 1127830.9999999998), so the tolerance grows with them.
double stepTolerance(double quotient)
{
    return std::max(kTolerance, 8.0 * std::numeric_limits<double>::epsilon() * std::fabs(quotient));
}

bool isWhole(double quotient)
{
    return std::fabs(quotient - std::round(quotient)) <= stepTolerance(quotient);
}

double wholeSteps(double quotient)
{
    return isWhole(quotient) ? std::round(quotient) : std::trunc(quotient);
}

// Spaces around a number are no part of it (a pasted " 0.3 "): they go, and the cursor with them.
void dropSurroundingSpaces(QString& text, int& position)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() == text.size()) {
        return;
    }
    int leading = 0;
    while (leading < text.size() && text.at(leading).isSpace()) {
        ++leading;
    }
    position = std::clamp(position - leading, 0, static_cast<int>(trimmed.size()));
    text = trimmed;
}

// Something typed that reads as no number at all ("1,00", ".", "-").
bool isNoNumber(const QString& text)
{
    bool ok = false;
    const QString plain = removeGroupSeparators(text.trimmed());
    plain.toDouble(&ok);
    return !plain.isEmpty() && !ok;
}

// Qt's own validator (not the override) refuses the text whole, not merely out of range.
template <class QtValidator>
bool qtRefuses(const QtValidator& validator, QString text)
{
    int position = 0;
    dropSurroundingSpaces(text, position);
    return !text.isEmpty() && validator.QtValidator::validate(text, position) == QValidator::Invalid;
}
}  // namespace

CIntValidator::CIntValidator(QObject* parent) : QIntValidator(parent) {}

CIntValidator::CIntValidator(int bottom, int top, QObject* parent) : QIntValidator(bottom, top, parent) {}

QValidator::State CIntValidator::validate(QString& text, int& position) const
{
    dropSurroundingSpaces(text, position);
    // An empty field that may stay empty is a finished one: its owner refuses it where it must.
    if (text.isEmpty() && m_bAllowEmpty) {
        return Acceptable;
    }
    State state = QIntValidator::validate(text, position);
    if (state == Invalid) {
        m_strRefused = text;
        emit sigInvalidate(bottom(), top());
        // Kept, the key stays: dropped, the keys after it would make another number ("1e3" read 13,
        // "-5" read 5, a twelfth digit cut to nine).
        return m_bKeepOutOfRange ? Acceptable : Invalid;
    }
    if (state == Intermediate && m_bKeepOutOfRange) {
        bool ok = false;
        QString plain = text;
        plain.remove(QLatin1Char(','));
        locale().toLongLong(plain, &ok);
        state = ok ? Acceptable : Intermediate;
    }
    if (state == Acceptable && m_nStep >= 1 && m_nStep < INT_MAX) {
        QString plain = text;
        plain.remove(QLatin1Char(','));
        // The signed value: -200 lies on a step of 100.
        const qlonglong value = locale().toLongLong(plain);
        if (value % m_nStep != 0) {
            return Intermediate;
        }
    }
    return state;
}

bool CIntValidator::isDecimalText(const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    if (plain.startsWith(QLatin1Char('-')) || plain.startsWith(QLatin1Char('+'))) {
        plain.remove(0, 1);
    }
    const int point = plain.indexOf(QLatin1Char('.'));
    // A lone point is taken as well, so that ".5" can be typed and told; left alone it is no number.
    if (point < 0 || plain.indexOf(QLatin1Char('.'), point + 1) >= 0) {
        return false;
    }
    return std::all_of(plain.begin(), plain.end(), [](QChar c) { return c.isDigit() || c == QLatin1Char('.'); });
}

bool CIntValidator::refusesKey(const QString& text) const
{
    return qtRefuses<QIntValidator>(*this, text);
}

void CIntValidator::fixup(QString& text) const
{
    // Kept as typed, as an out-of-range number is: its owner refuses it. No default stands in
    // for a text that is no number either.
    if (m_bKeepOutOfRange && (isDecimalText(text) || refusesKey(text) || isNoNumber(text))) {
        return;
    }
    QIntValidator::fixup(text);
    text.remove(QLatin1Char(','));
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (!text.isEmpty() && ok) {
        const int low = std::min(bottom(), top());
        const int high = std::max(bottom(), top());
        int value = std::clamp(number, low, high);
        if (m_nStep != INT_MAX && m_nStep != 0) {
            const int remainder = value % m_nStep;
            if (remainder != 0) {
                emit sigInvalidMinStep(m_nStep);
            }
            value = std::clamp(value - remainder, low, high);
        }
        text = QString::number(value);
        return;
    }
    if (text.isEmpty() && m_bAllowEmpty) {
        return;
    }
    text = defaultText();
}

QString CIntValidator::defaultText() const
{
    if (bottom() <= 0 && 0 <= top()) {
        return QStringLiteral("0");
    }
    if (m_nStep != INT_MAX) {
        return QString::number(m_nStep);
    }
    if (bottom() != INT_MIN) {
        return QString::number(bottom());
    }
    if (top() != INT_MAX) {
        return QString::number(top());
    }
    return QStringLiteral("0");
}

CDoubleValidator::CDoubleValidator(QObject* parent) : QDoubleValidator(parent)
{
    setNotation(StandardNotation);
}

void CDoubleValidator::setStep(double step)
{
    m_dStep = step;
    setDecimals(decimalsOfStep(step));
}

bool CDoubleValidator::hasStep() const
{
    return !isNoStep(m_dStep);
}

int CDoubleValidator::decimals() const
{
    return hasStep() ? decimalsOfStep(m_dStep) : QDoubleValidator::decimals();
}

QValidator::State CDoubleValidator::validate(QString& text, int& position) const
{
    dropSurroundingSpaces(text, position);
    if (text.isEmpty() && m_bAllowEmpty) {
        return Acceptable;
    }
    State state = QDoubleValidator::validate(text, position);
    if (state == Invalid) {
        m_strRefused = text;
        emit sigInvalidate(bottom(), top());
        // As CIntValidator's: a fourth decimal dropped would leave another price.
        return m_bKeepOutOfRange ? Acceptable : Invalid;
    }
    if (state == Intermediate && m_bKeepOutOfRange) {
        bool ok = false;
        const double value = locale().toDouble(text, &ok);
        state = ok && std::isfinite(value) ? Acceptable : Intermediate;
    }
    if (state == Acceptable && hasStep()) {
        if (!isWhole(locale().toDouble(text) / m_dStep)) {
            return Intermediate;
        }
    }
    return state;
}

bool CDoubleValidator::refusesKey(const QString& text) const
{
    return qtRefuses<QDoubleValidator>(*this, text);
}

void CDoubleValidator::fixup(QString& text) const
{
    if (m_bKeepOutOfRange && (refusesKey(text) || isNoNumber(text))) {
        return;
    }
    QValidator::fixup(text);
    bool ok = false;
    // A grouped number ("19,800.5" off the tick) is that number, not the default.
    const double number = removeGroupSeparators(text).toDouble(&ok);
    if (!text.isEmpty() && ok && std::isfinite(number)) {
        const double low = std::min(bottom(), top());
        const double high = std::max(bottom(), top());
        double value = std::clamp(number, low, high);
        if (hasStep() && std::fabs(m_dStep) > kTolerance) {
            // Snapping toward zero may leave the range (0.35 on a step of 0.1 from 0.3 up): clamped
            // again, and reported only when the value really changed.
            const double snapped = std::clamp(wholeSteps(value / m_dStep) * m_dStep, low, high);
            if (std::fabs(snapped - value) > kTolerance) {
                emit sigInvalidMinStep(m_dStep);
                value = snapped;
            }
        }
        text = formatNumber(value, decimals());
        return;
    }
    if (text.isEmpty() && m_bAllowEmpty) {
        return;
    }
    text = defaultText();
}

QString CDoubleValidator::defaultText() const
{
    const double infinity = std::numeric_limits<double>::infinity();
    if (bottom() <= 0.0 && 0.0 <= top()) {
        return formatNumber(0.0, decimals());
    }
    if (!hasStep()) {
        double value = bottom();
        if (value == -DBL_MAX || value == -infinity) {
            value = top();
        }
        if (value == DBL_MAX || value == infinity) {
            value = 0.0;
        }
        return formatNumber(value, QDoubleValidator::decimals());
    }
    return formatNumber(m_dStep, decimalsOfStep(m_dStep));
}

}  // namespace norva::pylon::uicore
