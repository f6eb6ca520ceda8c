#pragma once

#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

namespace norva::pylon::ui {

// The order-type list of the futures ticket: the two group headers in grey (the second with a
// rule along its top), the orders under them with the hover and selection colours.
class COrderTypeItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit COrderTypeItemDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Trade-account lists whose item text holds three fields joined by two blanks
// (type, number, status).
class CAccItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CAccItemDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where each piece of an item goes; empty when the default delegate paints it.
    struct Piece
    {
        QString text;
        QRect rect;
        Qt::Alignment align;
    };
    static std::vector<Piece> pieces(const QString& text, const QRect& rect, bool twoLine);

    bool m_bTwoLine = false;
};

}  // namespace norva::pylon::ui
