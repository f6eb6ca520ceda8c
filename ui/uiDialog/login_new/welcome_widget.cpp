/*
 * Shows the progress of a running login and passes a cancel on. The full account text is kept in
 * m_sHeadline, and fitHeadline derives the visible, possibly shortened text from it, both when the
 * text is set and when the page is shown. The second status line takes part only while it has
 * text.
 */
#include "ui/uiDialog/login_new/welcome_widget.h"

#include <QFontMetrics>

#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/login_new/login_ids.h"

namespace norva::pylon::ui {

// Creates the labels and the button, then adds them to the column from top to bottom.
// retranslateUi comes last because it writes to the widgets made here.
CWelcomeWidget::CWelcomeWidget(int pageKind, QWidget* parent) : uicore::CBaseWidget(parent), m_nPageKind(pageKind)
{
    using uicore::CWidgetList;
    auto* column = new CWidgetList(CWidgetList::Vertical, this);
    column->setFixedHeight(360);
    column->setMargins(30, 0, 15, 60);
    column->setSpacing(10);
    setContentWidget(column, true);

    m_pGreeting = new uicore::CLabel(97, column);
    m_pGreeting->setFixedSize(130, 20);
    m_pGreeting->setFontKey("fnt_14");
    m_pGreeting->setColorKey("clr_text_title_login");
    m_pGreeting->setAlignment(Qt::AlignCenter);

    auto* inner = new CWidgetList(CWidgetList::Vertical, column);
    inner->setFixedHeight(130);
    inner->setMargins(0, 50, 0, 0);
    inner->setSpacing(0);
    m_pAccount = new uicore::CLabel(98, inner);
    // The column's whole width: a long e-mail address is elided in its middle, never cut.
    m_pAccount->setFixedSize(290, 20);
    m_pLine1 = new uicore::CLabel(99, inner);
    m_pLine1->setFixedSize(200, 15);
    m_pLine2 = new uicore::CLabel(99, column);
    m_pLine2->setFixedSize(200, 15);
    m_pAccount->setFontKey("fnt_14");
    for (uicore::CLabel* line : {m_pLine1, m_pLine2}) {
        line->setFontKey("fnt_12");
    }
    for (uicore::CLabel* label : {m_pAccount, m_pLine1, m_pLine2}) {
        label->setColorKey("clr_text_info_login");
        label->setAlignment(Qt::AlignCenter);
    }
    inner->addWidget(m_pAccount, 1);
    inner->addWidget(m_pLine1, 1);
    // Starts hidden, as there is no second status yet; setStatusText decides from then on.
    m_pLine2->hide();

    m_pCancel = new uicore::CPushButton(QString(), 4, login::IdCancelLogin, 3, 7, 3, 7, column);
    m_pCancel->setFixedHeight(20);
    m_pCancel->setFontKey("fnt_12");
    m_pCancel->setTextColorKey("clr_return_login");

    column->addSpacing(20);
    column->addWidget(m_pGreeting, 1);
    column->addSpacing(10);
    column->addWidget(inner, 3);
    column->addWidget(m_pLine2, 1);
    column->addSpacing(50);
    column->addWidget(m_pCancel, 3);
    retranslateUi();
}

void CWelcomeWidget::setStatusText(const QString& first, const QString& second)
{
    m_pLine1->setText(first);
    m_pLine2->setText(second);
    m_pLine2->setVisible(!second.isEmpty());
}

void CWelcomeWidget::setHeadline(const QString& text)
{
    m_sHeadline = text;
    fitHeadline();
}

// Shortens from m_sHeadline each time, not from the label, so a refit with a narrower font can
// bring back characters dropped earlier. A text within the label's 290 px comes back unchanged and
// clears the tooltip; a longer one loses its middle and the tooltip carries the whole.
void CWelcomeWidget::fitHeadline()
{
    const QString shown = QFontMetrics(m_pAccount->font()).elidedText(m_sHeadline, Qt::ElideMiddle, m_pAccount->width());
    m_pAccount->setText(shown);
    m_pAccount->setToolTip(shown == m_sHeadline ? QString() : m_sHeadline);
}

void CWelcomeWidget::showEvent(QShowEvent* event)
{
    // The skin's font may have come since the text was set.
    fitHeadline();
    uicore::CBaseWidget::showEvent(event);
}

QString CWelcomeWidget::headline() const
{
    return m_sHeadline;
}

QString CWelcomeWidget::shownHeadline() const
{
    return m_pAccount->text();
}

// Index 0 is the first line and any other value the second, whose text is returned even while it
// is hidden.
QString CWelcomeWidget::statusLine(int index) const
{
    return index == 0 ? m_pLine1->text() : m_pLine2->text();
}

// Reads the line's own hidden flag, so the answer also holds while the page itself is not on
// screen.
bool CWelcomeWidget::isSecondLineVisible() const
{
    return !m_pLine2->isHidden();
}

// The headline is account data, not a caption, so it is left alone, and so is the visibility of
// the second line.
void CWelcomeWidget::retranslateUi()
{
    m_pGreeting->setText(tr("欢迎登录Norva Pylon"));
    m_pLine1->setText(tr("登录中..."));
    m_pLine2->setText(tr("登录中..."));
    m_pCancel->setText(tr("取消登录"));
}

bool CWelcomeWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && w == login::IdCancelLogin) {
        // The sender's l is replaced by this page's kind, which tells the receiver which page the
        // cancel came from. Other messages go to the base class unchanged.
        deliverMsg(code, w, static_cast<std::uint32_t>(m_nPageKind), text, data);
        return true;
    }
    return uicore::CBaseWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
