/*
 * Draws the two-line cells of the watch-list tables and remembers, for each row key, the texts,
 * badge indexes and visibility that owners set. Owners usually read a record, change some fields
 * and write it back, which asks for a repaint; paint then works from a copy and stores where it
 * drew the badges. Those stored rectangles are what mouseMove tests for the delay tooltip, so
 * hovering depends on an earlier paint. The records are shared under one mutex, while fonts,
 * images and switches apply to the whole delegate and are not guarded by it.
 */
#include "ui/uiComponent/quoteTable/multi_row_delegate.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/simple_text.h"

namespace norva::pylon::ui {

namespace {

// Size of the space reserved below the first line when the record has no market image; paint
// enlarges it for bigger badges.
constexpr int kDefaultBadgeWidth = 24;
constexpr int kDefaultBadgeHeight = 14;

int advance(const QString& text, const QString& fontKey)
{
    return QFontMetrics(uicore::CUIResMgr::getInstance()->font(fontKey)).horizontalAdvance(text);
}

int lineHeight(const QString& fontKey)
{
    return QFontMetrics(uicore::CUIResMgr::getInstance()->font(fontKey)).height();
}

// A null rectangle means the badge was not drawn. The left and top edges are outside and the far
// ends inside: with x 10 and width 5, the points 11 to 15 hit.
bool insideRect(const QRect& rect, const QPoint& point)
{
    return !rect.isNull() && point.x() > rect.x() && point.x() <= rect.x() + rect.width() && point.y() > rect.y() &&
           point.y() <= rect.y() + rect.height();
}

}  // namespace

CBaseTableColumnMultiRowDelegate::CBaseTableColumnMultiRowDelegate(int id, uicore::CMsgDeliver* parent)
    : CBaseTableColumnWidgetDelegate(id, parent)
{
}

CBaseTableColumnMultiRowDelegate::~CBaseTableColumnMultiRowDelegate() = default;

// The position of a key in the list becomes the badge index that records refer to. Rebuilding
// destroys the old images, so pointers from imageAt must not be kept across it.
void CBaseTableColumnMultiRowDelegate::buildImages(Images& images, const QStringList& keys, int stateCount)
{
    images.clear();
    for (const QString& key : keys) {
        images.push_back(std::make_unique<uicore::CNStateImage>(key, stateCount));
    }
}

// Turns the index -1 (no badge), or one past the list, into null, so paint has a single test for a
// missing image.
uicore::CNStateImage* CBaseTableColumnMultiRowDelegate::imageAt(const Images& images, int index)
{
    return index >= 0 && index < static_cast<int>(images.size()) ? images[static_cast<size_t>(index)].get() : nullptr;
}

void CBaseTableColumnMultiRowDelegate::setMarketImages(const QStringList& keys, int stateCount)
{
    buildImages(m_marketImages, keys, stateCount);
}

void CBaseTableColumnMultiRowDelegate::setPositionImages(const QStringList& keys, int stateCount)
{
    buildImages(m_positionImages, keys, stateCount);
}

void CBaseTableColumnMultiRowDelegate::setDelayImages(const QStringList& keys, int stateCount)
{
    buildImages(m_delayImages, keys, stateCount);
}

// Stores keys only and asks for no repaint. The default colour is used for records whose own
// colour key is empty.
void CBaseTableColumnMultiRowDelegate::setFonts(const QString& firstLineFont, const QString& secondLineFont,
                                                const QString& defaultColor)
{
    m_strFirstFont = firstLineFont;
    m_strSecondFont = secondLineFont;
    m_strDefaultColor = defaultColor;
}

// Replaces the texts and badge indexes but keeps the row's visibility and drawn rectangles. A row
// first seen here stays unpainted until setVisible turns it on.
void CBaseTableColumnMultiRowDelegate::setRecord(const QString& rowKey, const ST_MultiRowInfo& info)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Record& record = m_records[rowKey];
        record.info = info;
    }
    // Called after the lock is released: the mutex is not recursive and paint takes it too, so a
    // repaint delivered directly would otherwise deadlock.
    deliverRepaint();
}

void CBaseTableColumnMultiRowDelegate::setVisible(const QString& rowKey, bool visible)
{
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Record& record = m_records[rowKey];
        changed = record.visible != visible;
        record.visible = visible;
    }
    if (changed) {
        deliverRepaint();
    }
}

// Creates the record if the row is still unknown, so a position mark may come before its row;
// writeNameCell later reads that record and keeps the index.
void CBaseTableColumnMultiRowDelegate::setPositionIndex(const QString& rowKey, int index)
{
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Record& record = m_records[rowKey];
        changed = record.info.positionIndex != index;
        record.info.positionIndex = index;
    }
    if (changed) {
        deliverRepaint();
    }
}

// Returns a copy, so changes count only after setRecord. An unknown key gives no badges and empty
// lines, and is not added to the map.
ST_MultiRowInfo CBaseTableColumnMultiRowDelegate::record(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_records.constFind(rowKey);
    if (found == m_records.constEnd()) {
        return ST_MultiRowInfo{-1, -1, -1, 0, QString(), QString(), QStringLiteral("clr_default")};
    }
    return found->info;
}

bool CBaseTableColumnMultiRowDelegate::isVisible(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_records.constFind(rowKey);
    return found != m_records.constEnd() && found->visible;
}

bool CBaseTableColumnMultiRowDelegate::hasRecord(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records.contains(rowKey);
}

QRect CBaseTableColumnMultiRowDelegate::delayRect(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records.value(rowKey).delayRect;
}

QRect CBaseTableColumnMultiRowDelegate::positionRect(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records.value(rowKey).positionRect;
}

QRect CBaseTableColumnMultiRowDelegate::marketRect(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records.value(rowKey).marketRect;
}

// The caller holds the model's lock here, so code that holds m_mutex must never call into the
// model, or the two locks could be taken in opposite orders.
QString CBaseTableColumnMultiRowDelegate::keyText(const QString& rowKey) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_records.constFind(rowKey);
    return found == m_records.constEnd() ? QStringLiteral(" ") : found->info.firstLine;
}

int CBaseTableColumnMultiRowDelegate::textWidth(const QString& text) const
{
    return advance(text, QStringLiteral("fnt_default"));
}

void CBaseTableColumnMultiRowDelegate::clearRows()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.clear();
}

void CBaseTableColumnMultiRowDelegate::paint(const QString& rowKey, const QRect& cell, QPainter* painter,
                                             bool selected)
{
    Q_UNUSED(selected);
    if (painter == nullptr) {
        return;
    }
    Record record;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_records.constFind(rowKey);
        if (found == m_records.constEnd() || !found->visible) {
            return;
        }
        // Drawing uses this copy, so the mutex is not held during the slow part.
        record = *found;
    }
    const ST_MultiRowInfo& info = record.info;
    uicore::CNStateImage* market = imageAt(m_marketImages, info.marketIndex);
    uicore::CNStateImage* position = imageAt(m_positionImages, info.positionIndex);
    uicore::CNStateImage* delay = imageAt(m_delayImages, info.delayIndex);
    // The block grows to the badge that exceeds it in width or height. Its height is taken from
    // the first line's area: a 50 pixel cell with the default 14 leaves 36.
    QSize block = market != nullptr ? market->stateSize() : QSize(kDefaultBadgeWidth, kDefaultBadgeHeight);
    for (uicore::CNStateImage* image : {position, delay}) {
        if (image != nullptr && (image->stateSize().width() > block.width() ||
                                 image->stateSize().height() > block.height())) {
            block = image->stateSize();
        }
    }
    const int x = cell.x() + m_nLeft;
    // With the top margin 4 and an offset of 3, as quote cells use, a cell at y 0 starts its first
    // line at 7.
    const int top = cell.y() + m_nTop + info.offset;
    const int width = cell.width() - 2 * m_nLeft;
    const QString colorKey = info.colorKey.isEmpty() ? m_strDefaultColor : info.colorKey;
    const uicore::CSimpleText first(info.firstLine, colorKey, m_strFirstFont);
    first.draw(painter, x, top, width, cell.height() - block.height(), m_nTextFlags);
    const int firstHeight = lineHeight(m_strFirstFont);
    const int badgeTop = top + firstHeight + 4;
    int marketWidth = 0;
    QRect marketRect;
    if (m_bBadges && market != nullptr) {
        marketRect = QRect(QPoint(x, badgeTop), market->stateSize());
        market->draw(painter, 0, marketRect);
        marketWidth = market->stateSize().width();
    }
    // The second line moves right only when a market badge was drawn: a 24 wide badge at x 2 puts
    // the text at 2 + 24 + 3 = 29.
    const int secondLeft = marketRect.isNull() ? x : x + marketWidth + 3;
    const uicore::CSimpleText second(info.secondLine, QStringLiteral("clr_default_gray"), m_strSecondFont);
    second.draw(painter, secondLeft, top + m_nLineGap + firstHeight + 2, width,
                cell.height() - m_nTop - info.offset - firstHeight, m_nTextFlags);
    QRect delayRect;
    QRect positionRect;
    if (m_bBadges) {
        // The text is measured in this fixed font, which is the default second-line font. A column
        // with badges and another second-line font would get its badges misplaced.
        const int textEnd = secondLeft + advance(info.secondLine, QStringLiteral("fnt_default_normal"));
        if (info.delayIndex != -1 && delay != nullptr) {
            delayRect = QRect(QPoint(textEnd + 3, badgeTop), delay->stateSize());
            delay->draw(painter, 0, delayRect);
        }
        if (info.positionIndex != -1 && position != nullptr) {
            const int left = info.delayIndex != -1 && !delayRect.isNull()
                                 ? delayRect.x() + position->stateSize().width() + 3
                                 : textEnd + 3;
            positionRect = QRect(QPoint(left, badgeTop), position->stateSize());
            position->draw(painter, 0, positionRect);
        }
    }
    // The row may have been cleared while the lock was free, so it is looked up again and not
    // recreated. Badges left out this time store null rectangles, which ends their hover area.
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_records.find(rowKey);
    if (found != m_records.end()) {
        found->marketRect = marketRect;
        found->delayRect = delayRect;
        found->positionRect = positionRect;
    }
}

void CBaseTableColumnMultiRowDelegate::mouseMove(const QString& rowKey, const QRect& cell, QMouseEvent* event)
{
    Q_UNUSED(cell);
    if (event == nullptr) {
        return;
    }
    Record record;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        record = m_records[rowKey];
    }
    if (record.info.delayIndex == -1) {
        return;
    }
    if (insideRect(record.delayRect, event->pos())) {
        // The source text is also the lookup key of the translation; changing it here alone loses
        // the translated tooltip.
        QToolTip::showText(event->globalPos(),
                           QCoreApplication::translate("CBaseTableColumnMultiRowDelegate", "报价延迟最少15分钟"));
    }
}

}  // namespace norva::pylon::ui
