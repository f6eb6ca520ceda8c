/*
 * Shows trades as a three-column table whose newest state is pushed in tick by tick. The view
 * turns each tick into texts and codes and inserts it into the model, which keeps the rows in
 * shared pointers. For painting, the delegate asks the model for text, background and the raw
 * direction and move codes, then picks colours and icons through the model's static key functions.
 * Layout and rise/fall mode are held separately by model and delegate, so the view's setters must
 * update both. The hover row lives in the model and is mirrored in the view, which has to copy it
 * back whenever rows shift.
 */
#include "ui/uiComponent/tickbytick_view/tickbytick_view.h"

#include <QBrush>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/format_utils.h"

namespace norva::pylon::ui {

namespace {

// Pixel offsets inside a volume cell. The icon starts 13 from the right edge and the text box ends
// 15 from it, which leaves a gap of 2 between them.
constexpr int kIconRight = 13;
// Taken as the icon's height when it is centred vertically.
constexpr int kIconDown = 4;
constexpr int kVolumeRight = 15;
constexpr int kMinSection = 55;
constexpr int kRowPadding = 6;

uicore::CUIResMgr* skin()
{
    return uicore::CUIResMgr::getInstance();
}

// Falls back to 0, the unswapped mode, when the settings item is absent or not open, and also when
// the stored value is -1.
int userRiseFallMode()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings == nullptr || !settings->isOpen()) {
        return 0;
    }
    const int mode = settings->getUpColor();
    return mode == -1 ? 0 : mode;
}

// Which column shows what in a layout.
enum class Cell
{
    Time,
    Price,
    Volume,
};

// Model and delegate both go through this mapping, so the text supplied and the way it is painted
// agree on a column. Any layout other than 1 is treated as layout 0, and any column past 1 gets
// the last cell kind.
Cell cellOf(int layout, int column)
{
    if (layout == 1) {
        return column == 0 ? Cell::Price : column == 1 ? Cell::Volume : Cell::Time;
    }
    return column == 0 ? Cell::Time : column == 1 ? Cell::Price : Cell::Volume;
}

}  // namespace

// CTickByTickModel

CTickByTickModel::CTickByTickModel(int riseFallMode, QObject* parent)
    : QAbstractTableModel(parent), m_nRiseFallMode(riseFallMode)
{
    updateSkin();
}

// These colours are kept as members because data() needs them for every painted cell. The rise,
// fall and no-change text colours are looked up at paint time instead, so they need no refresh
// here.
void CTickByTickModel::updateSkin()
{
    m_default = skin()->color(QStringLiteral("clr_default"));
    m_normal = skin()->color(QStringLiteral("clr_table_item_normal"));
    m_raiseBg = skin()->color(QStringLiteral("clr_table_item_raise_bg"));
    m_fallBg = skin()->color(QStringLiteral("clr_table_item_fall_bg"));
    m_hover = skin()->color(QStringLiteral("clr_table_item_hover"));
}

int CTickByTickModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

int CTickByTickModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

// Swapping exchanges the two colour keys and leaves the neutral one alone. A move of 0 (up) gives
// "clr_rise" in mode 0 and "clr_fall" in mode 1; a move of 2 gives "clr_noChange" in both.
QString CTickByTickModel::priceColorKey(int priceMove, int mode)
{
    const bool swapped = mode == 1;
    if (priceMove == 0) {
        return swapped ? QStringLiteral("clr_fall") : QStringLiteral("clr_rise");
    }
    if (priceMove == 1) {
        return swapped ? QStringLiteral("clr_rise") : QStringLiteral("clr_fall");
    }
    return QStringLiteral("clr_noChange");
}

QString CTickByTickModel::directionColorKey(int direction, int mode)
{
    // Translates direction codes into move codes so both share one colour rule: buy 1 becomes up
    // 0, sell 2 becomes down 1, anything else becomes 2.
    return priceColorKey(direction == 1 ? 0 : direction == 2 ? 1 : 2, mode);
}

// The arrow follows the direction and only its colour follows the mode: a buy points up in red in
// mode 0 and up in green in mode 1.
QString CTickByTickModel::directionIconKey(int direction, int mode)
{
    const bool swapped = mode == 1;
    if (direction == 1) {
        return swapped ? QStringLiteral("norva_com_ico_green_small_up") : QStringLiteral("norva_com_ico_red_small_up");
    }
    if (direction == 2) {
        return swapped ? QStringLiteral("norva_com_ico_red_small_down") : QStringLiteral("norva_com_ico_green_small_down");
    }
    return QStringLiteral("norva_com_ico_grey_small_nochange");
}

QColor CTickByTickModel::rowBackground(const ST_TICK_DATA& tick, int row) const
{
    // Hover is tested first, so it hides the buy or sell tint of the row under the mouse.
    if (row == m_nHoverRow) {
        return m_hover;
    }
    const bool swapped = m_nRiseFallMode == 1;
    if (tick.direction == 1) {
        return swapped ? m_fallBg : m_raiseBg;
    }
    if (tick.direction == 2) {
        return swapped ? m_raiseBg : m_fallBg;
    }
    return m_normal;
}

QString CTickByTickModel::cellText(const ST_TICK_DATA& tick, int column) const
{
    switch (cellOf(m_nLayout, column)) {
    case Cell::Time:
        return tick.time;
    case Cell::Price:
        return tick.price;
    case Cell::Volume:
        return tick.volume;
    }
    return QString();
}

QString CTickByTickModel::cellColorKey(const ST_TICK_DATA& tick, int column) const
{
    switch (cellOf(m_nLayout, column)) {
    case Cell::Time:
        return m_nLayout == 1 ? QStringLiteral("clr_noChange") : QStringLiteral("clr_default");
    case Cell::Price:
        return priceColorKey(tick.priceMove, m_nRiseFallMode);
    case Cell::Volume:
        return directionColorKey(tick.direction, m_nRiseFallMode);
    }
    return QStringLiteral("clr_noChange");
}

// Also used for the header sections, so a heading lines up with the cells below it.
int CTickByTickModel::alignment(int column) const
{
    if (m_nLayout == 1) {
        return (column == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
    }
    const int horizontal = column == 0 ? Qt::AlignLeft : column == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    return horizontal | Qt::AlignVCenter;
}

QVariant CTickByTickModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    const ST_TICK_DATA& tick = *m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cellText(tick, index.column());
    case Qt::TextAlignmentRole:
        return alignment(index.column());
    case Qt::BackgroundRole:
        return rowBackground(tick, index.row());
    case Qt::ForegroundRole: {
        const QString key = cellColorKey(tick, index.column());
        // Among the painted cells, only the time cell of layout 0 takes its text colour from this
        // role, through the base delegate; the others are coloured in the delegate's own paint().
        return QBrush(key == QLatin1String("clr_default") ? m_default : skin()->color(key));
    }
    // The two user roles carry the raw codes, from which the delegate derives colours, icon and
    // the blank-row case. Changing their numbers means changing paint() as well.
    case Qt::UserRole:
        return tick.direction;
    case Qt::UserRole + 1:
        return tick.priceMove;
    default:
        return QVariant();
    }
}

QVariant CTickByTickModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        return m_headers.value(section);
    }
    if (role == Qt::TextAlignmentRole) {
        return alignment(section);
    }
    return QVariant();
}

void CTickByTickModel::setHeaders(const QStringList& headers)
{
    beginResetModel();
    m_headers = headers;
    endResetModel();
}

// The row number is fixed before the insertion because beginInsertRows has to announce it while
// the list still has its old size. For an append to 5 rows that is row 5.
int CTickByTickModel::insertTick(TickDataPtr tick, bool atFront)
{
    const int row = atFront ? 0 : m_rows.size();
    beginInsertRows(QModelIndex(), row, row);
    if (atFront) {
        m_rows.prepend(std::move(tick));
    } else {
        m_rows.append(std::move(tick));
    }
    // The hovered tick stays the hovered one.
    if (atFront && m_nHoverRow >= 0) {
        ++m_nHoverRow;
    }
    endInsertRows();
    return row;
}

void CTickByTickModel::removeFirst(int count)
{
    // Clamped to the rows present, so asking for too many empties the table; zero, a negative
    // count or an empty table returns without any signal.
    count = std::min(count, m_rows.size());
    if (count <= 0) {
        return;
    }
    beginRemoveRows(QModelIndex(), 0, count - 1);
    m_rows.erase(m_rows.begin(), m_rows.begin() + count);
    if (m_nHoverRow >= 0) {
        // Keeps the hover on the same tick, or drops it if that tick goes. With 2 rows removed, a
        // hover on row 5 moves to 3 and a hover on row 1 becomes -1.
        m_nHoverRow = m_nHoverRow >= count ? m_nHoverRow - count : -1;
    }
    endRemoveRows();
}

void CTickByTickModel::clearTicks()
{
    beginResetModel();
    m_rows.clear();
    m_nHoverRow = -1;
    endResetModel();
}

void CTickByTickModel::setRiseFallMode(int mode)
{
    m_nRiseFallMode = mode;
    // With no rows there is no valid index to report, so the signal is skipped; ticks added later
    // pick up the new mode when they are painted.
    if (!m_rows.isEmpty()) {
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, columnCount() - 1));
    }
}

void CTickByTickModel::setLayoutMode(int layout)
{
    m_nLayout = layout;
    if (!m_rows.isEmpty()) {
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, columnCount() - 1));
    }
    // Sent even without rows, because the alignment of the header sections depends on the layout
    // too.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Emits no dataChanged: the caller repaints the old and the new row itself, as the view's mouse
// handlers do.
void CTickByTickModel::setHoverRow(int row)
{
    m_nHoverRow = row;
}

// CTickByTickDelegate

CTickByTickDelegate::CTickByTickDelegate(int riseFallMode, QObject* parent)
    : QStyledItemDelegate(parent), m_nRiseFallMode(riseFallMode)
{
}

void CTickByTickDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    // Without the focus state the base class draws no focus frame around the current cell.
    item.state &= ~QStyle::State_HasFocus;
    const int direction = index.data(Qt::UserRole).toInt();
    // Leaves before anything is drawn, the background and selection included, so such a row shows
    // only what lies behind it.
    if (m_nLayout == 0 && direction == -1) {
        return;
    }
    const int priceMove = index.data(Qt::UserRole + 1).toInt();
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect r = item.rect;
    // Painting order matters: row background, then the selection colour over it, then icon and
    // text on top.
    if (item.state & QStyle::State_Enabled) {
        painter->fillRect(r, index.data(Qt::BackgroundRole).value<QColor>());
    }
    if (item.state & QStyle::State_Selected) {
        painter->fillRect(r, skin()->color(QStringLiteral("clr_table_item_press")));
    }
    const int column = index.column();
    const Cell cell = cellOf(m_nLayout, column);
    painter->save();
    painter->setFont(item.font);
    if (cell == Cell::Price) {
        painter->setPen(skin()->color(CTickByTickModel::priceColorKey(priceMove, m_nRiseFallMode)));
        painter->drawText(m_nLayout == 1 ? r.translated(-5, 0) : r, Qt::AlignCenter, text);
    } else if (cell == Cell::Volume) {
        const QPixmap& icon = skin()->pixmap(CTickByTickModel::directionIconKey(direction, m_nRiseFallMode));
        // In a cell at 0,0 that is 100 wide and 20 high, the icon lands at x 87 and y 8, and the
        // right-aligned text ends within the first 85 pixels.
        painter->drawPixmap(r.x() + r.width() - kIconRight, r.y() + (r.height() - kIconDown) / 2, icon);
        painter->setPen(skin()->color(CTickByTickModel::directionColorKey(direction, m_nRiseFallMode)));
        painter->drawText(QRect(r.x(), r.y(), r.width() - kVolumeRight, r.height()), Qt::AlignRight | Qt::AlignVCenter,
                          text);
    } else if (m_nLayout == 1) {
        painter->setPen(skin()->color(QStringLiteral("clr_noChange")));
        painter->drawText(r.translated(-7, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    } else {
        // The time cell of layout 0 is left to the base class. The painter is restored first so
        // that the base starts from the state it was handed in, and the early return avoids a
        // second, unmatched restore.
        painter->restore();
        QStyledItemDelegate::paint(painter, item, index);
        return;
    }
    painter->restore();
}

// CTickByTickView

CTickByTickView::CTickByTickView(QWidget* parent) : QTableView(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and the hover row would
    // not follow the mouse.
    setMouseTracking(true);
    setFont(skin()->font(QStringLiteral("fnt_12")));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section {background-color:%1; color: %2;padding: 3px 3px 3px 3px;border:none;}")
            .arg(skin()->colorString(QStringLiteral("clr_table_item_normal")),
                 skin()->colorString(QStringLiteral("clr_default_gray"))));
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setFont(skin()->font(QStringLiteral("fnt_12")));
    horizontalHeader()->setHighlightSections(false);

    // One row height from the font: no row is ever measured.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("QTableView{background-color:%1;border:0px;padding: 3px 3px 3px 3px;}"
                                 "QTableView::item:selected{color:%2;background:%3;}")
                      .arg(skin()->colorString(QStringLiteral("clr_table_item_normal")),
                           skin()->colorString(QStringLiteral("clr_default")),
                           skin()->colorString(QStringLiteral("clr_table_item_press"))));

    m_nRiseFallMode = userRiseFallMode();
    // Model and delegate are children of the view, which deletes them. Both start with the view's
    // own mode, which setRiseFallMode relies on when it ignores an unchanged value.
    m_pModel = new CTickByTickModel(m_nRiseFallMode, this);
    m_pDelegate = new CTickByTickDelegate(m_nRiseFallMode, this);
    setItemDelegate(m_pDelegate);

    // The headings also define the column count, since columnCount() returns their number. They
    // are set even though the header is hidden.
    m_pModel->setHeaders({tr(" 时间"), tr("价格"), tr("数量")});
    setModel(m_pModel);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setMinimumSectionSize(kMinSection);
    applyRowHeight();
    resizeColumnsToContents();
}

CTickByTickView::~CTickByTickView()
{
    NLOG_DEBUG << "destroyed";
}

// Cuts rather than rounds, and only touches texts that end in K or M and have a decimal point. For
// "1.2379K" the dot is at 1 and there are 4 decimals, so the first 4 characters plus the unit give
// "1.23K". Plain digits pass through unchanged.
QString CTickByTickView::volumeText(std::uint64_t volume)
{
    QString text = uicore::formatQuantity(volume, -1);
    const QChar unit = text.isEmpty() ? QChar() : text.back();
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    if ((unit == QLatin1Char('M') || unit == QLatin1Char('K')) && dot >= 0) {
        const int decimals = text.size() - 1 - dot - 1;
        if (decimals > 2) {
            text = text.left(dot + 3) + unit;
        }
    }
    return text;
}

void CTickByTickView::addTick(const QString& time, const QString& price, qint64 rawPrice, std::uint64_t volume,
                              int direction, int priceMove, bool atFront)
{
    auto tick = std::make_shared<ST_TICK_DATA>();
    tick->time = time;
    tick->price = price;
    tick->rawPrice = rawPrice;
    tick->direction = direction;
    tick->priceMove = priceMove;
    tick->volume = volumeText(volume);
    m_pModel->insertTick(std::move(tick), atFront);
    if (m_nMaxTicks > 0 && m_pModel->rowCount() > m_nMaxTicks) {
        m_pModel->removeFirst(m_pModel->rowCount() - m_nMaxTicks);
    }
    // Inserting and removing may have moved the hover row in the model. A stale copy here would
    // make the next mouse move compare against, and repaint, the wrong row.
    m_nHoverRow = m_pModel->hoverRow();
    // The view holds still while the mouse is over it, so the row being pointed at or clicked does
    // not scroll away. No scroll is noted for later either.
    if (m_bMouseInside) {
        return;
    }
    if (m_nBatchDepth > 0) {
        m_bScrollDue = true;
    } else {
        scrollToBottom();
    }
}

void CTickByTickView::beginTickBatch()
{
    ++m_nBatchDepth;
}

void CTickByTickView::endTickBatch()
{
    // An end without a begin is ignored and the depth never drops below zero. With two nested
    // batches the first end takes the depth from 2 to 1 and returns; the second reaches 0 and goes
    // on.
    if (m_nBatchDepth == 0 || --m_nBatchDepth > 0) {
        return;
    }
    // The mouse may have entered since the scroll was noted; then it is dropped, not postponed, as
    // the flag is cleared in either case.
    if (m_bScrollDue && !m_bMouseInside) {
        scrollToBottom();
    }
    m_bScrollDue = false;
}

void CTickByTickView::clearTicks()
{
    m_pModel->clearTicks();
    m_nHoverRow = -1;
    viewport()->update();
}

void CTickByTickView::setLayoutMode(int layout)
{
    if (m_pModel == nullptr || m_pDelegate == nullptr) {
        return;
    }
    // Both must get the same layout: the model picks the text of a column and the delegate picks
    // how to draw it, so a mismatch would paint, say, a time as a price.
    m_pModel->setLayoutMode(layout);
    m_pDelegate->setLayoutMode(layout);
    for (int column = 0; column < 3; ++column) {
        resizeColumnToContents(column);
    }
    viewport()->update();
}

void CTickByTickView::setRiseFallMode(int mode)
{
    if (mode == m_nRiseFallMode) {
        return;
    }
    m_nRiseFallMode = mode;
    m_pDelegate->setRiseFallMode(mode);
    m_pModel->setRiseFallMode(mode);
    viewport()->update();
}

void CTickByTickView::setMaxTicks(int count)
{
    // A negative count becomes 0, which means no cap. Lowering the cap trims the existing rows at
    // once instead of waiting for the next tick.
    m_nMaxTicks = std::max(count, 0);
    if (m_nMaxTicks > 0 && m_pModel->rowCount() > m_nMaxTicks) {
        m_pModel->removeFirst(m_pModel->rowCount() - m_nMaxTicks);
        m_nHoverRow = m_pModel->hoverRow();
    }
}

void CTickByTickView::updateSkin()
{
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section {background-color:%1; color: %2;border:none;}")
                                          .arg(skin()->colorString(QStringLiteral("clr_table_item_normal")),
                                               skin()->colorString(QStringLiteral("clr_default_gray"))));
    setStyleSheet(QStringLiteral("QTableView{background-color:%1;border:0px;}"
                                 "QTableView::item:selected{color:%2;background:%3;}")
                      .arg(skin()->colorString(QStringLiteral("clr_table_item_normal")),
                           skin()->colorString(QStringLiteral("clr_default")),
                           skin()->colorString(QStringLiteral("clr_table_item_press"))));
    m_pModel->updateSkin();
    // The font has to be set before applyRowHeight(), which measures the view's current font.
    setFont(skin()->font(QStringLiteral("fnt_12")));
    applyRowHeight();
    resizeColumnsToContents();
    viewport()->update();
}

void CTickByTickView::applyRowHeight()
{
    const QFontMetrics metrics(font());
    // The minimum is lowered first so that it cannot hold the rows above the height wanted. A font
    // height of 15 gives rows of 21.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(metrics.height() + kRowPadding);
}

void CTickByTickView::repaintRow(int row)
{
    // Callers pass hover rows unchecked, so -1 for no row and rows that have since been removed
    // end here.
    if (row < 0 || row >= m_pModel->rowCount()) {
        return;
    }
    for (int column = 0; column < m_pModel->columnCount(); ++column) {
        update(m_pModel->index(row, column));
    }
}

void CTickByTickView::enterEvent(QEvent* event)
{
    m_bMouseInside = true;
    QTableView::enterEvent(event);
}

void CTickByTickView::leaveEvent(QEvent* event)
{
    m_bMouseInside = false;
    // The old row is remembered before the reset, since it still has to be repainted without its
    // hover colour.
    const int old = m_nHoverRow;
    m_nHoverRow = -1;
    m_pModel->setHoverRow(-1);
    repaintRow(old);
    QTableView::leaveEvent(event);
}

void CTickByTickView::mouseMoveEvent(QMouseEvent* event)
{
    // rowAt() gives -1 below the last row, which clears the hover. Moves within one row change
    // nothing, so at most two rows are repainted.
    const int row = rowAt(event->pos().y());
    if (row != m_nHoverRow) {
        const int old = m_nHoverRow;
        m_pModel->setHoverRow(row);
        m_nHoverRow = row;
        repaintRow(old);
        repaintRow(row);
    }
    QTableView::mouseMoveEvent(event);
}

void CTickByTickView::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = rowAt(event->pos().y());
    // The range check is needed because tickAt() returns a null pointer for a row that does not
    // exist, and it is dereferenced here. The returned shared pointer keeps the tick alive during
    // the emit, even if a slot clears the rows.
    if (row >= 0 && row < m_pModel->rowCount()) {
        emit sigItemClicked(m_pModel->tickAt(row)->price);
    }
    QTableView::mouseReleaseEvent(event);
}

}  // namespace norva::pylon::ui
