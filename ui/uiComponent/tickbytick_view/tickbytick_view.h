#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstdint>
#include <memory>

#include "core/UiCore/Widgets/skin_interfaces.h"

namespace norva::pylon::ui {

// One trade tick as the tick widget hands it over.
struct ST_TICK_DATA
{
    QString time;
    QString price;    // also what sigItemClicked carries
    qint64 rawPrice = 0;  // scaled by ten to the power of the precision; kept, not shown
    QString volume;   // made by addTick
    int direction = 0;  // 1 buy, 2 sell, other neutral; -1 a row layout 0 leaves blank
    int priceMove = 2;  // 0 up, 1 down, other unchanged
};
using TickDataPtr = std::shared_ptr<ST_TICK_DATA>;

// The ticks, first row first, with their texts, colours and roles by layout (0: time, price,
// volume; 1: price, volume, time) and rise/fall mode (1 swaps rise and fall). GUI thread.
class CTickByTickModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    CTickByTickModel(int riseFallMode, QObject* parent);

    // Re-reads the five colours of the skin.
    virtual void updateSkin();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setHeaders(const QStringList& headers);
    // At the front or the back; returns the row it took.
    int insertTick(TickDataPtr tick, bool atFront);
    // Drops the first count rows.
    void removeFirst(int count);
    void clearTicks();
    void setRiseFallMode(int mode);
    void setLayoutMode(int layout);
    int layoutMode() const { return m_nLayout; }
    void setHoverRow(int row);
    int hoverRow() const { return m_nHoverRow; }
    TickDataPtr tickAt(int row) const { return m_rows.value(row); }

    // The skin colour keys of a tick's texts and row background in a mode.
    static QString priceColorKey(int priceMove, int mode);
    static QString directionColorKey(int direction, int mode);
    static QString directionIconKey(int direction, int mode);
    QColor rowBackground(const ST_TICK_DATA& tick, int row) const;

private:
    QString cellText(const ST_TICK_DATA& tick, int column) const;
    QString cellColorKey(const ST_TICK_DATA& tick, int column) const;
    int alignment(int column) const;

    QList<TickDataPtr> m_rows;
    QStringList m_headers;
    QColor m_default;
    QColor m_normal;
    QColor m_raiseBg;
    QColor m_fallBg;
    QColor m_hover;
    int m_nHoverRow = -1;
    int m_nRiseFallMode = 0;
    int m_nLayout = 0;
};

// Paints the price and volume cells: the price in its move's colour, the volume right-aligned
// beside its direction icon. GUI thread.
class CTickByTickDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CTickByTickDelegate(int riseFallMode, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setRiseFallMode(int mode) { m_nRiseFallMode = mode; }
    void setLayoutMode(int layout) { m_nLayout = layout; }

private:
    int m_nRiseFallMode;
    int m_nLayout = 0;
};

// The tick-by-tick table of the instrument pages. Rows have one height from the font and columns
// are sized once at build and at each skin change, so an added tick costs the same however many
// rows there are; beyond the row cap the oldest (first) rows go. While the mouse is outside, every
// added tick scrolls the view to its bottom. A release over a row emits that row's price text.
// GUI thread.
class CTickByTickView : public QTableView, public uicore::ISkin
{
    Q_OBJECT
    Q_INTERFACES(norva::pylon::uicore::ISkin)

public:
    explicit CTickByTickView(QWidget* parent);
    ~CTickByTickView() override;

    // volume: a count, shown as plain digits, "K" thousands or "M" millions with up to two decimals.
    void addTick(const QString& time, const QString& price, qint64 rawPrice, std::uint64_t volume, int direction,
                 int priceMove, bool atFront);
    void clearTicks();
    // Between these, added ticks scroll the view to its bottom once, at the end: each scroll lays
    // out the whole view, so a burst would pay that for every tick. Calls nest.
    void beginTickBatch();
    void endTickBatch();
    void setLayoutMode(int layout);
    void setRiseFallMode(int mode);
    int riseFallMode() const { return m_nRiseFallMode; }
    // 0: no cap.
    void setMaxTicks(int count);
    int maxTicks() const { return m_nMaxTicks; }
    CTickByTickModel* tickModel() const { return m_pModel; }
    int hoverRow() const { return m_nHoverRow; }
    bool isMouseInside() const { return m_bMouseInside; }

    void updateSkin() override;

    // The volume text of a count: formatQuantity in the general format, cut to two decimals.
    static QString volumeText(std::uint64_t volume);

signals:
    void sigItemClicked(QString price);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyRowHeight();
    void repaintRow(int row);

    CTickByTickModel* m_pModel;
    CTickByTickDelegate* m_pDelegate;
    bool m_bMouseInside = false;
    int m_nBatchDepth = 0;
    bool m_bScrollDue = false;
    int m_nHoverRow = -1;
    int m_nRiseFallMode = 0;
    int m_nMaxTicks = 0;
};

}  // namespace norva::pylon::ui
