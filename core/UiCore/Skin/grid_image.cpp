#include "core/UiCore/Skin/grid_image.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::uicore {

namespace {

// Source and target lines of one axis; false when the cuts cannot be kept (then the whole
// state is scaled along the axis).
bool fitLines(const QVector<int>& lines, int source, int target, QVector<int>& from, QVector<int>& to)
{
    QVector<int> d;
    for (const int line : lines) {
        if (line <= source) {
            d.push_back(line);
        }
    }
    if (d.isEmpty() || d.last() != source) {
        d.push_back(source);
    }
    std::sort(d.begin(), d.end());
    const int n = d.size();
    if (n < 2) {
        return false;
    }
    int fixed = 0;
    for (int i = 0; i + 1 < n; i += 2) {
        fixed += d[i + 1] - d[i];
    }
    if (target < fixed) {
        return false;
    }
    QVector<int> e(n);
    e[0] = d[0];
    e[1] = d[1];
    int handedOut = 0;  // target length of the stretching segments so far
    int stretched = 0;  // their source length
    for (int i = 1; i + 1 < n; i += 2) {
        const int length = d[i + 1] - d[i];
        // The last stretching segment takes what the truncations left over.
        const int scaled =
            source - fixed == stretched ? 0 : length * (target - fixed - handedOut) / (source - fixed - stretched);
        e[i + 1] = e[i] + scaled;
        handedOut += scaled;
        stretched += length;
        if (i + 2 < n) {
            e[i + 2] = e[i + 1] + (d[i + 2] - d[i + 1]);
        }
    }
    from = d;
    to = e;
    return true;
}

// Pieces of more pixels are not kept: the stretched middle of a panel's background would hold a
// pixmap nearly the panel's size for every image, over a hundred megabytes for a full screen.
// Drawn from the strip with the same nearest-pixel scaling, they give the same pixels.
constexpr qint64 kMostKeptPixels = 128 * 128;

void fitAxis(const QVector<int>& lines, int source, int target, QVector<int>& from, QVector<int>& to)
{
    if (!fitLines(lines, source, target, from, to)) {
        from = {0, source};
        to = {0, target};
    }
}

// The part of the target the paint at hand shows, in the painter's coordinates: the region Qt
// repaints (the engine's system clip) within the painter's own clip. Unknown (false) without a
// system clip or under a transform beyond a move.
bool exposedPart(QPainter* painter, const QRect& target, QRegion& exposed)
{
    const QPaintEngine* engine = painter->paintEngine();
    if (engine == nullptr || painter->deviceTransform().type() > QTransform::TxTranslate) {
        return false;
    }
    const QRegion system = engine->systemClip();
    if (system.isEmpty()) {
        return false;
    }
    const QTransform& toDevice = painter->deviceTransform();
    exposed = system.translated(-qRound(toDevice.dx()), -qRound(toDevice.dy())) & target;
    if (painter->hasClipping()) {
        exposed &= painter->clipRegion();
    }
    return true;
}

}  // namespace

CNStateGridImage::CNStateGridImage(bool keepPieces, const QString& key, int stateCount)
    : m_nStateCount(std::max(stateCount, 1)),
      m_pixmap(CUIResMgr::getInstance()->pixmap(key)),
      m_strKey(key),
      m_bKeepPieces(keepPieces)
{
    CNStateGridImageManager::getInstance()->add(this);
}

CNStateGridImage::~CNStateGridImage()
{
    CNStateGridImageManager::getInstance()->remove(this);
}

void CNStateGridImage::setGrid(const int* columns, int columnCount, const int* rows, int rowCount)
{
    if (m_pixmap.isNull()) {
        return;
    }
    const int fullWidth = m_pixmap.width();
    const int fullHeight = m_pixmap.height();
    const int width = fullWidth / m_nStateCount;
    m_columns = {0};
    for (int i = 0; columns != nullptr && i < columnCount; ++i) {
        if (columns[i] > 0 && columns[i] < width) {
            m_columns.push_back(columns[i]);
        }
    }
    m_columns.push_back(fullWidth);
    m_rows = {0};
    for (int i = 0; rows != nullptr && i < rowCount; ++i) {
        if (rows[i] > 0 && rows[i] < fullHeight) {
            m_rows.push_back(rows[i]);
        }
    }
    m_rows.push_back(fullHeight);
    m_nBuiltState = m_nBuiltWidth = m_nBuiltHeight = INT_MAX;
}

void CNStateGridImage::draw(QPainter* painter, int state, const QRect& rect)
{
    drawState(painter, state, rect);
}

void CNStateGridImage::draw(QPainter* painter, int state, int x, int y, int width, int height)
{
    draw(painter, state, QRect(x, y, width, height));
}

void CNStateGridImage::drawNormal(QPainter* painter, const QRect& rect)
{
    drawState(painter, 0, rect);
}

void CNStateGridImage::drawNormal(QPainter* painter, int x, int y, int width, int height)
{
    if (!m_pixmap.isNull()) {
        drawState(painter, 0, QRect(x, y, width, height));
    }
}

QSize CNStateGridImage::stateSize() const
{
    return m_pixmap.isNull() ? QSize(0, 0) : QSize(stateWidth(), m_pixmap.height());
}

int CNStateGridImage::stateWidth() const
{
    return m_pixmap.isNull() ? 0 : m_pixmap.width() / m_nStateCount;
}

int CNStateGridImage::height() const
{
    return m_pixmap.isNull() ? 0 : m_pixmap.height();
}

bool CNStateGridImage::isOpaque(int state) const
{
    const int width = stateWidth();
    if (width <= 0 || m_pixmap.height() <= 0 || state < 0 || state >= m_nStateCount) {
        return false;
    }
    if (!m_pixmap.hasAlphaChannel()) {
        return true;
    }
    // A raster pixmap's image is its own pixels, shared; only another format is converted.
    QImage image = m_pixmap.toImage();
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const int left = state * width;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = left; x < left + width; ++x) {
            if (qAlpha(line[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

bool CNStateGridImage::covers(const QSize& size) const
{
    if (m_pixmap.isNull() || size.isEmpty()) {
        return false;
    }
    QVector<int> from, columns, rows;
    fitAxis(m_columns, stateWidth(), size.width(), from, columns);
    fitAxis(m_rows, m_pixmap.height(), size.height(), from, rows);
    return columns.first() == 0 && columns.last() == size.width() && rows.first() == 0 && rows.last() == size.height();
}

void CNStateGridImage::build(Pieces& pieces, QVector<int>& rowHeights, int state, int width, int height) const
{
    const int stateW = stateWidth();
    QVector<int> colFrom, colTo, rowFrom, rowTo;
    fitAxis(m_columns, stateW, width, colFrom, colTo);
    fitAxis(m_rows, m_pixmap.height(), height, rowFrom, rowTo);
    pieces.clear();
    rowHeights.clear();
    for (int r = 0; r + 1 < rowTo.size(); ++r) {
        QVector<Piece> row;
        const int pieceH = rowTo[r + 1] - rowTo[r];
        for (int c = 0; c + 1 < colTo.size(); ++c) {
            const int pieceW = colTo[c + 1] - colTo[c];
            Piece piece;
            piece.size = QSize(std::max(pieceW, 0), std::max(pieceH, 0));
            piece.source = QRect(state * stateW + colFrom[c], rowFrom[r], colFrom[c + 1] - colFrom[c],
                                 rowFrom[r + 1] - rowFrom[r]);
            if (pieceW > 0 && pieceH > 0 && qint64(pieceW) * pieceH <= kMostKeptPixels) {
                piece.pixmap = QPixmap(pieceW, pieceH);
                piece.pixmap.fill(Qt::transparent);
                QPainter piecePainter(&piece.pixmap);
                piecePainter.drawPixmap(QRect(0, 0, pieceW, pieceH), m_pixmap, piece.source);
            }
            row.push_back(piece);
        }
        pieces.push_back(row);
        rowHeights.push_back(std::max(pieceH, 0));
    }
}

void CNStateGridImage::drawState(QPainter* painter, int state, const QRect& rect)
{
    if (painter == nullptr || m_pixmap.isNull()) {
        return;
    }
    Pieces scratch;
    QVector<int> scratchHeights;
    Pieces* pieces = &scratch;
    QVector<int>* rowHeights = &scratchHeights;
    if (m_bKeepPieces) {
        pieces = &m_pieces;
        rowHeights = &m_rowHeights;
        const bool same = state == m_nBuiltState && rect.width() == m_nBuiltWidth && rect.height() == m_nBuiltHeight
                          && state != INT_MAX && rect.width() != INT_MAX && rect.height() != INT_MAX;
        if (!same) {
            m_nBuiltState = state;
            m_nBuiltWidth = rect.width();
            m_nBuiltHeight = rect.height();
            build(m_pieces, m_rowHeights, state, rect.width(), rect.height());
        }
    } else {
        build(scratch, scratchHeights, state, rect.width(), rect.height());
    }
    // Large pieces are scaled here as they were into their own pixmap: to the nearest pixel.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A child's repaint repaints a few small rectangles of what lies under it: only the pieces
    // over them are drawn, each rectangle clipped alone. Under a clip of several rectangles a
    // stretched piece is filled through the general transformed path over its whole size, under
    // one rectangle it is scaled within the rectangle only; both give the same pixels.
    QRegion exposed;
    if (exposedPart(painter, rect, exposed) && exposed != QRegion(rect)) {
        for (const QRect& part : exposed) {
            painter->save();
            painter->setClipRect(part, Qt::IntersectClip);
            drawPieces(painter, *pieces, *rowHeights, rect.topLeft(), part);
            painter->restore();
        }
    } else {
        drawPieces(painter, *pieces, *rowHeights, rect.topLeft(), rect);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void CNStateGridImage::drawPieces(QPainter* painter, const Pieces& pieces, const QVector<int>& rowHeights,
                                  const QPoint& origin, const QRect& within) const
{
    int y = origin.y();
    for (int r = 0; r < pieces.size(); ++r) {
        // The row's height, also when its last piece is empty.
        const int rowHeight = rowHeights.at(r);
        if (y < within.top() + within.height() && y + rowHeight > within.top()) {
            int x = origin.x();
            for (const Piece& piece : pieces.at(r)) {
                const QRect place(QPoint(x, y), piece.size);
                if (!piece.size.isEmpty() && place.intersects(within)) {
                    if (!piece.pixmap.isNull()) {
                        painter->drawPixmap(x, y, piece.pixmap);
                    } else {
                        painter->drawPixmap(place, m_pixmap, piece.source);
                    }
                }
                x += piece.size.width();
            }
        }
        y += rowHeight;
    }
}

CGridImage::CGridImage(bool keepPieces, const QString& key) : CNStateGridImage(keepPieces, key, 1) {}

void CGridImage::draw(QPainter* painter, int state, const QRect& rect)
{
    Q_UNUSED(state);
    drawState(painter, 0, rect);
}

void CGridImage::draw(QPainter* painter, int state, int x, int y, int width, int height)
{
    Q_UNUSED(state);
    drawState(painter, 0, QRect(x, y, width, height));
}

CJiuGongImage::CJiuGongImage(bool keepPieces, const QString& key, int x1, int x2, int y1, int y2)
    : CGridImage(keepPieces, key)
{
    const int columns[] = {x1, x2};
    const int rows[] = {y1, y2};
    setGrid(columns, 2, rows, 2);
}

CImage::CImage(const QString& key) : CJiuGongImage(false, key, -1, -1, -1, -1) {}

CNStateJiuGongImage::CNStateJiuGongImage(bool keepPieces, const QString& key, int stateCount, int x1, int x2, int y1,
                                         int y2)
    : CNStateGridImage(keepPieces, key, stateCount)
{
    const int columns[] = {x1, x2};
    const int rows[] = {y1, y2};
    setGrid(columns, 2, rows, 2);
}

CNStateImage::CNStateImage(const QString& key, int stateCount) : CNStateJiuGongImage(true, key, stateCount, -1, -1, -1, -1)
{
}

}  // namespace norva::pylon::uicore
