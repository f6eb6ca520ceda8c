#pragma once

#include <QColor>
#include <QMap>
#include <QPixmap>
#include <QTabBar>

#include "core/UiCore/Widgets/msg_deliver.h"

namespace norva::pylon::uicore {

// A tab bar whose texts are painted in skin colours and font, with an optional icon beside the
// text of any tab whose clicks are reported apart: 206 (w id, l the current index) on a change,
// 207 and 208 (l the tab) for left and right clicks on an icon. The style draws the tab shapes.
// GUI thread.
class CTabBar : public CMsgWidgetT<QTabBar>
{
    Q_OBJECT

public:
    enum IconSide
    {
        IconRight = 2,
    };

    explicit CTabBar(int id, QWidget* parent = nullptr);

    // Keys the skin lacks give invalid colours.
    void setTextColorKeys(const QString& normalKey, const QString& currentKey, const QString& thirdKey);
    void textColorKeys(QString& normalKey, QString& currentKey, QString& thirdKey) const;
    void setFontKey(const QString& key);
    const QString& fontKey() const { return m_strFontKey; }
    // Keyed by tab index; indexes are not renumbered when tabs move or go.
    void setTabPixmap(int index, const QPixmap& pixmap);
    void setIconSpacing(int spacing);
    // 1 left, 4 centre, 2 right (Qt's horizontal alignment values).
    void setContentAlignment(int alignment) { m_nContentAlignment = alignment; }
    // 2 the icon right of the text, else left of it.
    void setIconSide(int side) { m_nIconSide = side; }
    void setIconClickWholeArea(bool on) { m_bIconClickWholeArea = on; }
    // Invalid: the current tab is not underlined.
    void setIndicatorColor(const QColor& color);
    void setIndicatorWidth(int width) { m_nIndicatorWidth = width; }
    int id() const { return m_nId; }

    // The text-and-icon group of a tab rectangle: empty for an unknown alignment.
    static QRect groupRect(const QRect& tab, int textWidth, int iconWidth, int spacing, int alignment, bool hasIcon);
    // Where a click counts as an icon click inside that group.
    static QRect iconHitRect(const QRect& group, int textWidth, int iconWidth, int spacing, int iconSide,
                             bool wholeArea);

signals:
    void iconLeftClicked(int index);
    void iconRightClicked(int index);

public slots:
    void slotTabBarClicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int textWidth(int index) const;

    QMap<int, QPixmap> m_icons;
    int m_nIconSpacing = 5;
    QString m_strFontKey;
    QColor m_indicatorColor;
    QColor m_normalColor;
    QColor m_currentColor;
    QColor m_thirdColor;  // kept with its key, not painted
    QString m_strNormalKey;
    QString m_strCurrentKey;
    QString m_strThirdKey;
    int m_nId;
    int m_nIndicatorWidth = 1;
    int m_nContentAlignment = Qt::AlignHCenter;
    int m_nIconSide = IconRight;
    bool m_bIconClickWholeArea = false;
    bool m_bLastPressNotRight = true;
    // Where the press that Qt reports as tabBarClicked lay.
    QPoint m_lastPressPos;
};

}  // namespace norva::pylon::uicore
