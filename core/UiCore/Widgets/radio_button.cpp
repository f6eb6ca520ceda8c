#include "core/UiCore/Widgets/radio_button.h"

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

CRadioButton::CRadioButton(const QString& text, int id, QWidget* parent)
    : CMsgWidgetT<QRadioButton>(parent, Qt::WindowFlags()), m_nId(id)
{
    setText(text);
    connect(this, &QRadioButton::clicked, this, &CRadioButton::onClicked);
    connect(this, &QRadioButton::toggled, this, &CRadioButton::onToggled);
    resize(minimumSizeHint());
    resetStyleSheet();
}

void CRadioButton::setImageKeys(const QString& uncheckedNormal, const QString& uncheckedPressed,
                                const QString& uncheckedHover, const QString& checkedNormal,
                                const QString& checkedPressed, const QString& checkedHover)
{
    m_keys[0] = uncheckedNormal;
    m_keys[1] = uncheckedHover;
    m_keys[2] = uncheckedPressed;
    m_keys[3] = checkedNormal;
    m_keys[4] = checkedHover;
    m_keys[5] = checkedPressed;
    resetStyleSheet();
}

void CRadioButton::setImageKey(const QString& key)
{
    m_strColorKey = key;
    resetStyleSheet();
}

void CRadioButton::setFontKey(const QString& key)
{
    setFont(CUIResMgr::getInstance()->font(key));
}

void CRadioButton::resetStyleSheet()
{
    const CUIResMgr* skin = CUIResMgr::getInstance();
    const QString sheet =
        QStringLiteral(
            "QRadioButton::indicator:unchecked {image: %1}QRadioButton::indicator:unchecked:hover {image: %2}"
            "QRadioButton::indicator:unchecked:pressed {image: %3}QRadioButton::indicator:checked {image: %4}"
            "QRadioButton::indicator:checked:hover {image: %5}QRadioButton::indicator:checked:pressed {image: %6}"
            "QRadioButton {color:%7}")
            // One pass, so a "%" inside a path is never read as a place holder.
            .arg(skin->imageUrl(m_keys[0]), skin->imageUrl(m_keys[1]), skin->imageUrl(m_keys[2]),
                 skin->imageUrl(m_keys[3]), skin->imageUrl(m_keys[4]), skin->imageUrl(m_keys[5]),
                 skin->colorString(m_strColorKey));
    setStyleSheet(sheet);
    update();
}

void CRadioButton::onClicked(bool checked)
{
    deliverMsg(msg::MsgRadioClicked, static_cast<std::uint32_t>(m_nId), checked ? 1U : 0U, QString(), nullptr);
}

void CRadioButton::onToggled(bool checked)
{
    deliverMsg(msg::MsgRadioToggled, static_cast<std::uint32_t>(m_nId), checked ? 1U : 0U, QString(), nullptr);
}

void CRadioButton::enterEvent(QEvent* event)
{
    CMsgWidgetT<QRadioButton>::enterEvent(event);
    setCursor(Qt::PointingHandCursor);
}

void CRadioButton::leaveEvent(QEvent* event)
{
    CMsgWidgetT<QRadioButton>::leaveEvent(event);
    setCursor(Qt::ArrowCursor);
}

}  // namespace norva::pylon::uicore
