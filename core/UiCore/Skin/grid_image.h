#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVector>

#include <climits>
#include <set>

#include "configure/singleton_template.h"

class QPainter;

namespace norva::pylon::uicore {

// A skin image strip of equal-width states, cut into columns and rows that alternately keep
// their size and stretch, so borders and corners stay sharp at any size. The strip is the
// resource manager's cached pixmap (never copied). GUI thread.
class CNStateGridImage
{
public:
    // A state count below 1 counts as 1.
    CNStateGridImage(bool keepPieces, const QString& key, int stateCount);
    virtual ~CNStateGridImage();

    CNStateGridImage(const CNStateGridImage&) = delete;
    CNStateGridImage& operator=(const CNStateGridImage&) = delete;

    virtual void draw(QPainter* painter, int state, const QRect& rect);
    virtual void draw(QPainter* painter, int state, int x, int y, int width, int height);

    // Cut positions inside one state; 0, negative ones and those at or past the end are dropped.
    void setGrid(const int* columns, int columnCount, const int* rows, int rowCount);

    void drawNormal(QPainter* painter, const QRect& rect);
    void drawNormal(QPainter* painter, int x, int y, int width, int height);

    QSize stateSize() const;
    int stateWidth() const;
    int height() const;
    int stateCount() const { return m_nStateCount; }
    const QString& key() const { return m_strKey; }
    // Whether every pixel of the state is opaque, so that drawn over a rectangle it hides all
    // beneath; false without an image. Reads the pixels: call it when the image changes.
    bool isOpaque(int state) const;
    // Whether drawn over a rectangle of this size its pieces reach every pixel of it (an image
    // without a stretching part keeps its own size).
    bool covers(const QSize& size) const;

protected:
    void drawState(QPainter* painter, int state, const QRect& rect);

private:
    // A large piece keeps no pixmap: it is drawn scaled from its source in the strip at each paint.
    struct Piece
    {
        QPixmap pixmap;
        QRect source;
        QSize size;
    };
    using Pieces = QVector<QVector<Piece>>;
    void build(Pieces& pieces, QVector<int>& rowHeights, int state, int width, int height) const;
    // The pieces laid from the origin that meet `within`.
    void drawPieces(QPainter* painter, const Pieces& pieces, const QVector<int>& rowHeights, const QPoint& origin,
                    const QRect& within) const;

    int m_nStateCount;
    const QPixmap& m_pixmap;
    QString m_strKey;
    QVector<int> m_columns;
    QVector<int> m_rows;
    bool m_bKeepPieces;
    int m_nBuiltState = INT_MAX;
    int m_nBuiltWidth = INT_MAX;
    int m_nBuiltHeight = INT_MAX;
    Pieces m_pieces;
    QVector<int> m_rowHeights;
};

// One state; both draw forms draw state 0.
class CGridImage : public CNStateGridImage
{
public:
    CGridImage(bool keepPieces, const QString& key);
    void draw(QPainter* painter, int state, const QRect& rect) override;
    void draw(QPainter* painter, int state, int x, int y, int width, int height) override;
};

// One state cut by two column lines and two row lines (the nine-grid).
class CJiuGongImage : public CGridImage
{
public:
    CJiuGongImage(bool keepPieces, const QString& key, int x1, int x2, int y1, int y2);
};

// One state, not cut: drawn at its size from the top-left corner, scaled down only where the
// target is smaller.
class CImage : public CJiuGongImage
{
public:
    explicit CImage(const QString& key);
};

// n states, nine-grid.
class CNStateJiuGongImage : public CNStateGridImage
{
public:
    CNStateJiuGongImage(bool keepPieces, const QString& key, int stateCount, int x1, int x2, int y1, int y2);
};

// n states, not cut.
class CNStateImage : public CNStateJiuGongImage
{
public:
    CNStateImage(const QString& key, int stateCount);
};

// The live images, which add and remove themselves. GUI thread.
class CNStateGridImageManager : public norva::utility::CSingleTonTemplate<CNStateGridImageManager>
{
public:
    void add(CNStateGridImage* image) { m_images.insert(image); }
    void remove(CNStateGridImage* image) { m_images.erase(image); }
    const std::set<CNStateGridImage*>& images() const { return m_images; }

private:
    friend class norva::utility::CSingleTonTemplate<CNStateGridImageManager>;
    CNStateGridImageManager() = default;

    std::set<CNStateGridImage*> m_images;
};

}  // namespace norva::pylon::uicore
