#include "ui/uiDialog/login_new/password_line_edit.h"

#include <QHBoxLayout>

namespace norva::pylon::ui {

CPassword_LineEdit::CPassword_LineEdit(int id, QWidget* parent) : uicore::CLineEdit(id, parent)
{
    setEchoMode(QLineEdit::Password);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    m_pEye = new uicore::CPushButton(QStringLiteral("norva_com_ico_close"), 3, -1, this);
    m_pEye->setCheckable(true);
    m_pEye->setCursor(Qt::ArrowCursor);
    m_pEye->setFixedSize(20, 8);
    m_pEye->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_pEye);
    connect(m_pEye, &QPushButton::toggled, this, &CPassword_LineEdit::onEyeToggled);
}

void CPassword_LineEdit::onEyeToggled(bool checked)
{
    emit sigEyeBtnClicked(checked);
    m_pEye->setImage(checked ? QStringLiteral("norva_com_ico_visible") : QStringLiteral("norva_com_ico_close"), 3);
    setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
}

}  // namespace norva::pylon::ui
