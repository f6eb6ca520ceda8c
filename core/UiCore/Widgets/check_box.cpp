/*
 * Styles a Qt check box from skin keys and reports its clicks, state changes and focus as messages
 * tagged with its id. The stored keys are the source of its look: each setter saves keys and then
 * has the whole style sheet rebuilt from them. Qt's clicked and stateChanged signals run into two
 * slots that deliver the matching codes, while the focus handlers deliver theirs directly.
 */
#include "core/UiCore/Widgets/check_box.h"

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

CCheckBox::CCheckBox(int id, const QString& caption, QWidget* parent)
    : CMsgWidgetT<QCheckBox>(parent), m_nId(id), m_strCaption(caption)
{
    setText(caption);
    setFont(CUIResMgr::getInstance()->font(QStringLiteral("fnt_default_normal")));
    applyStyle();
    setCheckState(Qt::Unchecked);
    // The hint depends on the caption, font and style sheet, so the size is taken once all three
    // are set.
    resize(minimumSizeHint());
    // Connected last, so nothing set up above goes out as a message.
    connect(this, &QCheckBox::clicked, this, &CCheckBox::slotChecked);
    connect(this, &QCheckBox::stateChanged, this, &CCheckBox::slotStateChanged);
}

void CCheckBox::setImageKeys(const QString& checked, const QString& checkedHover, const QString& checkedPressed,
                             const QString& checkedDisabled, const QString& unchecked, const QString& uncheckedHover,
                             const QString& uncheckedPressed, const QString& uncheckedDisabled)
{
    // In both arrays slots 0 to 3 mean normal, hover, pressed and disabled; applyStyle() relies on
    // that order.
    m_checkedKeys[0] = checked;
    m_checkedKeys[1] = checkedHover;
    m_checkedKeys[2] = checkedPressed;
    m_checkedKeys[3] = checkedDisabled;
    m_uncheckedKeys[0] = unchecked;
    m_uncheckedKeys[1] = uncheckedHover;
    m_uncheckedKeys[2] = uncheckedPressed;
    m_uncheckedKeys[3] = uncheckedDisabled;
    applyStyle();
}

void CCheckBox::setTextColorKey(const QString& key)
{
    m_strColorKey = key;
    applyStyle();
}

void CCheckBox::applyStyle()
{
    const CUIResMgr* skin = CUIResMgr::getInstance();
    // Places 1 to 4 take the unchecked images, 5 to 8 the checked ones and 9 the text colour, so
    // arguments and rules must be reordered together.
    const QString sheet =
        QStringLiteral(
            "QCheckBox::indicator:unchecked {image: %1}QCheckBox::indicator:unchecked:hover {image: %2}"
            "QCheckBox::indicator:unchecked:pressed {image: %3}QCheckBox::indicator:unchecked:disabled {image: %4}"
            "QCheckBox::indicator:checked {image: %5}QCheckBox::indicator:checked:hover {image: %6}"
            "QCheckBox::indicator:checked:pressed {image: %7}QCheckBox::indicator:checked:disabled {image: %8}"
            "QCheckBox {color: %9;}")
            // One pass, so a "%" inside a path is never read as a place holder.
            .arg(skin->imageUrl(m_uncheckedKeys[0]), skin->imageUrl(m_uncheckedKeys[1]),
                 skin->imageUrl(m_uncheckedKeys[2]), skin->imageUrl(m_uncheckedKeys[3]),
                 skin->imageUrl(m_checkedKeys[0]), skin->imageUrl(m_checkedKeys[1]), skin->imageUrl(m_checkedKeys[2]),
                 skin->imageUrl(m_checkedKeys[3]), skin->colorString(m_strColorKey));
    setStyleSheet(sheet);
    update();
}

void CCheckBox::slotChecked(bool checked)
{
    emit sigClicked(m_nId, text(), checked);
    // The signal carries the current text but the message carries the constructor's caption, so
    // the two differ after a later setText().
    deliverMsg(msg::MsgCheckClicked, static_cast<std::uint32_t>(m_nId), checked ? 1U : 0U, m_strCaption, nullptr);
}

void CCheckBox::slotStateChanged(int state)
{
    // The state is a Qt::CheckState: a ticked box sends 2 here, while slotChecked() sends 1 for
    // it.
    deliverMsg(msg::MsgCheckStateChanged, static_cast<std::uint32_t>(m_nId), static_cast<std::uint32_t>(state),
               m_strCaption, nullptr);
}

void CCheckBox::focusInEvent(QFocusEvent* event)
{
    CMsgWidgetT<QCheckBox>::focusInEvent(event);
    deliverMsg(msg::MsgCheckFocusIn, static_cast<std::uint32_t>(m_nId), 0, QString(), nullptr);
}

void CCheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    deliverMsg(msg::MsgCheckFocusOut, static_cast<std::uint32_t>(m_nId), 0, QString(), nullptr);
}

}  // namespace norva::pylon::uicore
