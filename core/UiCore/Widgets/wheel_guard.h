#pragma once

#include <QObject>

class QWidget;

namespace norva::pylon::uicore {

// The wheel turns a drop-down, a cell or a selector only once the trader has taken it: clicked it
// or come to it by the keyboard. Over one he has not taken it changes nothing and goes on to what
// holds it, which scrolls (a ticket turned past its 类型 and 价格); nor does it hand it the focus on
// its way. The focus a window gives its first field, or the program moves, takes nothing. Every
// such control of the UI core guards itself here. GUI thread.
class CWheelGuard : public QObject
{
    Q_OBJECT

public:
    // Guards `widget`, which owns the guard. A widget the wheel would give the focus to takes it
    // by a click or the keyboard only.
    static CWheelGuard* guard(QWidget* widget);
    // The focus of the widget's window lies on it, and came by the trader's click or key (for a
    // widget without a guard, by any road).
    static bool isTaken(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CWheelGuard(QWidget* widget);

    QWidget* m_pWidget;
    bool m_bByTrader = false;
};

}  // namespace norva::pylon::uicore
