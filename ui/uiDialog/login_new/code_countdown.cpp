/*
 * Drives a clickable label and a one-second timer from a single counter. start() locks the label
 * and sets the counter, and each timeout runs tick(), which lowers it until a tick finds zero,
 * stops the timer and unlocks the label. finish() takes that same ending at once, while reset()
 * stops the timer and leaves the label locked.
 */
#include "ui/uiDialog/login_new/code_countdown.h"

#include <QTimer>

#include "core/UiCore/Widgets/labels.h"

namespace norva::pylon::ui {

CCodeCountdown::CCodeCountdown(QWidget* page, const QString& timerName, int buttonId, int width, int height)
    : QObject(page), m_pButton(new uicore::CLabel(buttonId, page)), m_pTimer(new QTimer(page))
{
    m_pTimer->setObjectName(timerName);
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CCodeCountdown::tick);
    m_pButton->setFixedSize(width, height);
    m_pButton->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pButton->setFocusPolicy(Qt::NoFocus);
    m_pButton->setStyleSheet(QStringLiteral("QLabel{background:transparent;border:none;color:#3773E1;}"
                                            "QLabel:disabled{color:#92929E;}"));
    m_pButton->raise();
    setUsable(false);
    retranslateUi();
}

void CCodeCountdown::setUsable(bool on)
{
    m_pButton->setClickable(on);
    m_pButton->setEnabled(on);
}

void CCodeCountdown::showValue()
{
    m_pButton->setText(QString::number(m_nValue) + tr("秒后重新获取"));
}

void CCodeCountdown::targetChanged(bool acceptable)
{
    m_nValue = 0;
    setUsable(acceptable);
}

void CCodeCountdown::start()
{
    setUsable(false);
    m_nValue = kSeconds;
    showValue();
    m_pTimer->start();
}

void CCodeCountdown::tick()
{
    // Zero stays on show for a second: the 60th tick writes 0, the 61st lands here.
    if (m_nValue <= 0) {
        setUsable(true);
        m_pButton->setText(tr("获取验证码"));
        m_pTimer->stop();
        return;
    }
    --m_nValue;
    showValue();
}

void CCodeCountdown::finish()
{
    m_nValue = 0;
    tick();
}

void CCodeCountdown::reset()
{
    m_pTimer->stop();
    m_nValue = 0;
    m_pButton->setText(tr("获取验证码"));
    setUsable(false);
}

void CCodeCountdown::retranslateUi()
{
    // While counting, the caption holds the seconds; the next tick rewrites it in the new
    // language.
    if (!m_pTimer->isActive()) {
        m_pButton->setText(tr("获取验证码"));
    }
}

}  // namespace norva::pylon::ui
