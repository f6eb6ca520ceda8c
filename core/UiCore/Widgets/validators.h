#pragma once

#include <QDoubleValidator>
#include <QIntValidator>

#include <cfloat>
#include <climits>

namespace norva::pylon::uicore {

// Whole numbers in a range and on a step (a lot size): spaces around the number go, fixup clamps
// into the range and snaps toward zero onto the step; the signals tell the owner why. GUI thread.
class CIntValidator : public QIntValidator
{
    Q_OBJECT

public:
    explicit CIntValidator(QObject* parent = nullptr);
    CIntValidator(int bottom, int top, QObject* parent = nullptr);

    // INT_MAX and 0 mean no step.
    void setStep(int step) { m_nStep = step; }
    int step() const { return m_nStep; }
    // An empty text is acceptable and stays empty instead of becoming the default.
    void setAllowEmpty(bool allow) { m_bAllowEmpty = allow; }
    // A whole number outside the range is taken as typed, never clamped: its owner refuses it. So
    // is any key Qt's validator refuses (a decimal's point, a letter, a minus below a range from 0,
    // a digit past the top's), told as such (sigInvalidate, lastRefusedText): dropped, the keys
    // after it would make another number ("0.5" read 5).
    void setKeepOutOfRange(bool keep) { m_bKeepOutOfRange = keep; }
    bool keepsOutOfRange() const { return m_bKeepOutOfRange; }
    // The last text refused as Invalid (a key that was not taken), for the owner's tip.
    const QString& lastRefusedText() const { return m_strRefused; }

    State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;
    // A decimal as typed, its point included ("0.5", "3.", ".5", "."): no whole number.
    static bool isDecimalText(const QString& text);

signals:
    void sigInvalidate(int bottom, int top) const;
    void sigInvalidMinStep(int step) const;

private:
    QString defaultText() const;
    // Qt's validator refuses the text whole (not merely out of range).
    bool refusesKey(const QString& text) const;

    int m_nStep = INT_MAX;
    bool m_bAllowEmpty = false;
    bool m_bKeepOutOfRange = false;
    mutable QString m_strRefused;
};

// Decimal numbers in a range and on a step (a tick size); the same repair as CIntValidator.
class CDoubleValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    explicit CDoubleValidator(QObject* parent = nullptr);

    // DBL_MAX (or a step within 1e-10 of 0) means no step; otherwise the decimals follow it.
    void setStep(double step);
    double step() const { return m_dStep; }
    // Qt's decimals without a step, else those of the step.
    int decimals() const;
    void setAllowEmpty(bool allow) { m_bAllowEmpty = allow; }
    // As CIntValidator's: a number outside the range stays as typed, and so does a key refused
    // (a decimal past the step's, a letter).
    void setKeepOutOfRange(bool keep) { m_bKeepOutOfRange = keep; }
    bool keepsOutOfRange() const { return m_bKeepOutOfRange; }
    // The last text refused as Invalid (a key that was not taken), for the owner's tip.
    const QString& lastRefusedText() const { return m_strRefused; }

    State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;

signals:
    void sigInvalidate(double bottom, double top) const;
    void sigInvalidMinStep(double step) const;

private:
    bool hasStep() const;
    QString defaultText() const;
    bool refusesKey(const QString& text) const;

    double m_dStep = DBL_MAX;
    bool m_bAllowEmpty = false;
    bool m_bKeepOutOfRange = false;
    mutable QString m_strRefused;
};

}  // namespace norva::pylon::uicore
