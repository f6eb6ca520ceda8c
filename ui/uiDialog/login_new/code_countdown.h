#pragma once

#include <QObject>

class QTimer;
class QWidget;

namespace norva::pylon::uicore {
class CLabel;
}

namespace norva::pylon::ui {

// The "获取验证码" button of a page that asks for a code, and its 60-second countdown: usable only
// while the page's target (number or address) is acceptable, counting after a request, usable again
// at the 61st tick or at once when the page shows a server's answer. The timer belongs to the page
// and carries the page's class name. GUI thread.
class CCodeCountdown : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSeconds = 60;

    // The button is made here as a child of the page: id, size and font as the page wants them.
    CCodeCountdown(QWidget* page, const QString& timerName, int buttonId, int width, int height);

    uicore::CLabel* button() const { return m_pButton; }
    QTimer* timer() const { return m_pTimer; }
    int value() const { return m_nValue; }

    // The target changed: the countdown ends at the next tick and the button follows the target.
    void targetChanged(bool acceptable);
    // A request went out: counting from 60.
    void start();
    // One second.
    void tick();
    // A server answered: usable again now.
    void finish();
    // Back to the first look: "获取验证码", not usable, not counting.
    void reset();
    void retranslateUi();

private:
    void setUsable(bool on);
    void showValue();

    uicore::CLabel* m_pButton;
    QTimer* m_pTimer;
    int m_nValue = kSeconds;
};

}  // namespace norva::pylon::ui
