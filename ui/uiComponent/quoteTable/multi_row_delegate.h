#pragma once

#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

#include "core/UiCore/Table/column_delegates.h"

namespace norva::pylon::uicore {
class CNStateImage;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// What an owner reads and writes of one cell: badge indexes (-1 none), the vertical offset and the
// two lines with the first line's colour key.
struct ST_MultiRowInfo
{
    int marketIndex = -1;
    int positionIndex = -1;
    int delayIndex = -1;
    int offset = 0;
    QString firstLine;
    QString secondLine;
    QString colorKey = QStringLiteral("clr_default");
};

// Two-line cells of the watch-list tables: a first line in the row's colour and a grey second line
// followed by small badges (market, delay, position). Hovering the delay badge tells that the
// quotes are delayed. Records are kept per row key until clear, so a row removed and added again
// keeps its badges. GUI thread, except keyText, which the model calls under its lock.
class CBaseTableColumnMultiRowDelegate : public uicore::CBaseTableColumnWidgetDelegate
{
public:
    CBaseTableColumnMultiRowDelegate(int id, uicore::CMsgDeliver* parent);
    ~CBaseTableColumnMultiRowDelegate() override;

    void setMarketImages(const QStringList& keys, int stateCount);
    void setPositionImages(const QStringList& keys, int stateCount);
    void setDelayImages(const QStringList& keys, int stateCount);
    void setFonts(const QString& firstLineFont, const QString& secondLineFont, const QString& defaultColor);
    void setBadgeSwitch(bool on) { m_bBadges = on; }
    bool badgeSwitch() const { return m_bBadges; }
    void setTextFlags(int flags) { m_nTextFlags = flags; }
    int textFlags() const { return m_nTextFlags; }

    void setRecord(const QString& rowKey, const ST_MultiRowInfo& info);
    void setVisible(const QString& rowKey, bool visible);
    void setPositionIndex(const QString& rowKey, int index);
    ST_MultiRowInfo record(const QString& rowKey) const;
    bool isVisible(const QString& rowKey) const;
    bool hasRecord(const QString& rowKey) const;
    // Where the badge was drawn last (null before a paint).
    QRect delayRect(const QString& rowKey) const;
    QRect positionRect(const QString& rowKey) const;
    QRect marketRect(const QString& rowKey) const;

    QString keyText(const QString& rowKey) const override;
    int textWidth(const QString& text) const override;
    void clearRows() override;
    void paint(const QString& rowKey, const QRect& cell, QPainter* painter, bool selected) override;
    void mouseMove(const QString& rowKey, const QRect& cell, QMouseEvent* event) override;

private:
    struct Record
    {
        ST_MultiRowInfo info{-1, -1, -1, 0, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("clr_default")};
        bool visible = false;
        QRect marketRect;
        QRect positionRect;
        QRect delayRect;
    };
    using Images = std::vector<std::unique_ptr<uicore::CNStateImage>>;

    static void buildImages(Images& images, const QStringList& keys, int stateCount);
    static uicore::CNStateImage* imageAt(const Images& images, int index);

    Images m_marketImages;
    Images m_positionImages;
    Images m_delayImages;
    mutable std::mutex m_mutex;  // guards m_records
    QMap<QString, Record> m_records;
    int m_nLeft = 2;
    int m_nTop = 4;
    bool m_bBadges = false;
    QString m_strFirstFont = QStringLiteral("fnt_default");
    QString m_strSecondFont = QStringLiteral("fnt_default_normal");
    QString m_strDefaultColor = QStringLiteral("clr_default");
    int m_nLineGap = 0;
    int m_nTextFlags = 0x100;
};

}  // namespace norva::pylon::ui
