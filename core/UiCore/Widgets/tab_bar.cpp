/*
 * Paints a row of tabs over the style's shapes and turns Qt's tab signals into numbered messages.
 * groupRect places text and icon as one block inside a tab, and iconHitRect picks the clickable
 * part of that block. Painting and click handling both go through groupRect, so a change there
 * moves the picture and the target together. A press is first noted with its position and button,
 * then Qt reports the tab, and slotTabBarClicked joins the two into a left or right icon click.
 */
#include "core/UiCore/Widgets/tab_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/simple_text.h"

namespace norva::pylon::uicore {

CTabBar::CTabBar(int id, QWidget* parent) : CMsgWidgetT<QTabBar>(parent, Qt::WindowFlags()), m_nId(id)
{
    // Qt reports index -1 when the last tab goes; the cast sends it as 4294967295, so a receiver
    // has to cast back to a signed value.
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        deliverMsg(msg::MsgTabBarChanged, static_cast<std::uint32_t>(m_nId), static_cast<std::uint32_t>(index),
                   QString(), nullptr);
    });
    connect(this, &QTabBar::tabBarClicked, this, &CTabBar::slotTabBarClicked);
    connect(this, &CTabBar::iconLeftClicked, this, [this](int index) {
        deliverMsg(msg::MsgTabBarLeftIcon, static_cast<std::uint32_t>(m_nId), static_cast<std::uint32_t>(index),
                   QString(), nullptr);
    });
    connect(this, &CTabBar::iconRightClicked, this, [this](int index) {
        deliverMsg(msg::MsgTabBarRightIcon, static_cast<std::uint32_t>(m_nId), static_cast<std::uint32_t>(index),
                   QString(), nullptr);
    });
}

void CTabBar::setTextColorKeys(const QString& normalKey, const QString& currentKey, const QString& thirdKey)
{
    // The colours are copied, so a later skin change needs another call with the keys, which
    // textColorKeys hands back.
    const CUIResMgr* skin = CUIResMgr::getInstance();
    m_normalColor = skin->color(normalKey);
    m_currentColor = skin->color(currentKey);
    m_thirdColor = skin->color(thirdKey);
    m_strNormalKey = normalKey;
    m_strCurrentKey = currentKey;
    m_strThirdKey = thirdKey;
    update();
}

void CTabBar::textColorKeys(QString& normalKey, QString& currentKey, QString& thirdKey) const
{
    normalKey = m_strNormalKey;
    currentKey = m_strCurrentKey;
    thirdKey = m_strThirdKey;
}

void CTabBar::setFontKey(const QString& key)
{
    // paintEvent and textWidth look the font up by this key, while setFont lets Qt size the tabs
    // with it.
    m_strFontKey = key;
    setFont(CUIResMgr::getInstance()->font(key));
}

void CTabBar::setTabPixmap(int index, const QPixmap& pixmap)
{
    m_icons[index] = pixmap;
    update();
}

void CTabBar::setIconSpacing(int spacing)
{
    m_nIconSpacing = spacing;
    update();
}

void CTabBar::setIndicatorColor(const QColor& color)
{
    m_indicatorColor = color;
    update();
}

// A tab at x 100, 80 wide, with text 30, icon 16 and spacing 5 holds a group of 51. It starts at
// 100 when left aligned, at 100 + 29 / 2 = 114 when centred and at 129 when right aligned.
QRect CTabBar::groupRect(const QRect& tab, int textWidth, int iconWidth, int spacing, int alignment, bool hasIcon)
{
    const int group = hasIcon ? iconWidth + spacing + textWidth : textWidth;
    int x = 0;
    switch (alignment) {
    case Qt::AlignLeft:
        x = tab.x();
        break;
    case Qt::AlignHCenter:
        x = tab.x() + (tab.width() - group) / 2;
        break;
    case Qt::AlignRight:
        x = tab.x() + tab.width() - group;
        break;
    default:
        return QRect();
    }
    // A group wider than its tab can start left of the bar: 51 centred in a tab of 40 at x 0 gives
    // -5.
    if (hasIcon && x < 0) {
        x = 0;
    }
    return QRect(x, 0, group, tab.height());
}

QRect CTabBar::iconHitRect(const QRect& group, int textWidth, int iconWidth, int spacing, int iconSide, bool wholeArea)
{
    if (wholeArea) {
        return group;
    }
    // For a group at 114 with text 30, spacing 5 and icon 16, a right icon covers x 149 to 164, a
    // left one 114 to 129.
    const int x = iconSide == IconRight ? group.x() + textWidth + spacing : group.x();
    return QRect(x, group.y(), iconWidth, group.height());
}

int CTabBar::textWidth(int index) const
{
    return CSimpleText::textSize(tabText(index), m_strFontKey).width();
}

void CTabBar::mousePressEvent(QMouseEvent* event)
{
    // The base call emits tabBarClicked, and slotTabBarClicked reads both members during it, so
    // they have to be set first.
    m_bLastPressNotRight = event->button() != Qt::RightButton;
    m_lastPressPos = event->pos();
    CMsgWidgetT<QTabBar>::mousePressEvent(event);
}

void CTabBar::slotTabBarClicked(int index)
{
    const auto icon = m_icons.constFind(index);
    if (icon == m_icons.constEnd() || icon->isNull()) {
        return;
    }
    const int text = textWidth(index);
    const int iconWidth = icon->width();
    const QRect group = groupRect(tabRect(index), text, iconWidth, m_nIconSpacing, m_nContentAlignment, true);
    const QRect hit = iconHitRect(group, text, iconWidth, m_nIconSpacing, m_nIconSide, m_bIconClickWholeArea);
    if (!hit.contains(m_lastPressPos)) {
        return;
    }
    if (m_bLastPressNotRight) {
        emit iconLeftClicked(index);
    } else {
        emit iconRightClicked(index);
    }
}

void CTabBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const QFont& font = CUIResMgr::getInstance()->font(m_strFontKey);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);

        const auto icon = m_icons.constFind(i);
        const bool hasIcon = icon != m_icons.constEnd() && !icon->isNull();
        // A bar squeezed narrower than its tabs (no scroll buttons, an elide mode) has its texts
        // cut to their tabs in the option.
        const int text = CSimpleText::textSize(option.text, m_strFontKey).width();
        const int iconWidth = hasIcon ? icon->width() : 0;
        const QRect group = groupRect(option.rect, text, iconWidth, m_nIconSpacing, m_nContentAlignment, hasIcon);
        // An unknown alignment gives a null rectangle: the tab keeps its shape but gets no text,
        // icon or underline.
        if (group.isNull()) {
            continue;
        }
        const bool current = i == currentIndex();
        QRect textRect = group;
        int textFlags = Qt::AlignLeft | Qt::AlignVCenter;
        if (hasIcon) {
            const bool right = m_nIconSide == IconRight;
            const int iconX = right ? group.x() + group.width() - iconWidth : group.x();
            painter.drawPixmap(iconX, group.y() + (group.height() - icon->height()) / 2, *icon);
            // QRect::right() is x + width - 1, hence the + 1: in a group at 114 of width 51, text
            // of 30 starts at 135, just past icon and spacing.
            textRect = right ? QRect(group.x(), group.y(), text, group.height())
                             : QRect(group.right() + 1 - text, group.y(), text, group.height());
            textFlags = (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        }
        painter.setFont(font);
        painter.setPen(current ? m_currentColor : m_normalColor);
        // NoRole makes the style keep the painter's pen instead of taking a palette colour.
        style()->drawItemText(&painter, textRect, textFlags, palette(), isEnabled(), option.text, QPalette::NoRole);
        if (current && m_indicatorColor.isValid()) {
            painter.setPen(QPen(m_indicatorColor, hasIcon ? m_nIndicatorWidth : 1));
            painter.drawLine(group.left(), group.bottom(), group.right(), group.bottom());
        }
    }
}

}  // namespace norva::pylon::uicore
