/*
 * Paints combo-box and list rows from their display text alone: COrderTypeItemDelegate tells group
 * headers from orders by their wording, and CAccItemDelegate splits an account entry into fields
 * and places each one. Both drop the focus mark, share applyItemState for hover and selection
 * colours, and leave text they cannot lay out to QStyledItemDelegate.
 */
#include "ui/uiDialog/account_login/item_delegates.h"

#include <QPainter>

#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::ui {

namespace {

const QColor& skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QString::fromLatin1(key));
}

// Works on a copy because the option is const. Clearing the state keeps the default delegate from
// drawing its focus frame too.
QStyleOptionViewItem withoutFocus(const QStyleOptionViewItem& option)
{
    QStyleOptionViewItem copy(option);
    copy.state &= ~QStyle::State_HasFocus;
    return copy;
}

// Hover fills the row and takes the hover pen; a selected row only takes the pressed pen.
void applyItemState(QPainter* painter, const QStyleOptionViewItem& option)
{
    // The inner save and restore confine the transparent pen and the fill brush to the background.
    // The text pen is set after the restore and stays on the painter, so callers wrap this in
    // their own save and restore. Hover is tested first and wins on a row that is both hovered and
    // selected.
    if (option.state & QStyle::State_MouseOver) {
        painter->save();
        painter->setPen(Qt::transparent);
        painter->setBrush(skinColor("clr_table_item_hover"));
        painter->drawRect(option.rect);
        painter->restore();
        painter->setPen(skinColor("clr_text_hover_color"));
    } else if (option.state & QStyle::State_Selected) {
        painter->setPen(skinColor("clr_text_press_color"));
    }
}

}  // namespace

COrderTypeItemDelegate::COrderTypeItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void COrderTypeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const QStyleOptionViewItem item = withoutFocus(option);
    const QString text = index.data(Qt::DisplayRole).toString();
    // Moves both edges right by 5, so the width stays the same: a row from x 0 to 99 gives text
    // from 5 to 104.
    const QRect textRect = item.rect.adjusted(5, 0, 5, 0);
    // Headers are recognised by their translated text, so the list must be filled with the same
    // translations. They return before applyItemState and therefore show no hover or selection.
    const bool advanced = text == tr("高级订单");
    if (advanced || text == tr("普通订单")) {
        painter->save();
        painter->setPen(skinColor("clr_default_gray"));
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        if (advanced) {
            painter->setPen(skinColor("clr_table_split_line"));
            // The 15 taken off allows for the 5 the rectangle was shifted: in a row from x 0 to 99
            // the rule runs from 5 to 89.
            painter->drawLine(textRect.topLeft(), textRect.topRight() - QPoint(15, 0));
        }
        painter->restore();
        return;
    }
    if (text.isEmpty()) {
        QStyledItemDelegate::paint(painter, item, index);
        return;
    }
    painter->save();
    applyItemState(painter, item);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

CAccItemDelegate::CAccItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Splits at double blanks. "A  123  Open" becomes "A 123" on the left and "Open" on the right, or
// in two-line form "123" above "A-Open". Fewer than three fields give an empty list, which sends
// paint to the default delegate; fields after the third are ignored.
std::vector<CAccItemDelegate::Piece> CAccItemDelegate::pieces(const QString& text, const QRect& rect, bool twoLine)
{
    const QStringList fields = text.split(QStringLiteral("  "));
    if (fields.size() < 3) {
        return {};
    }
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    if (twoLine) {
        // Both pieces are centred vertically, so moving only the top edge shifts the text by half
        // as much. In a row 50 high, the first rectangle runs from -25 to 50 with its centre near
        // 12, the second from 20 to 50 with its centre near 35.
        return {{fields[1], rect.adjusted(8, -25, -8, 0), left},
                {fields[0] + QLatin1Char('-') + fields[2], rect.adjusted(8, 20, -8, 0), left}};
    }
    const QRect line = rect.adjusted(2, 0, 0, 0);
    return {{fields[0] + QLatin1Char(' ') + fields[1], line, left},
            {fields[2], line, Qt::AlignRight | Qt::AlignVCenter}};
}

void CAccItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyleOptionViewItem item = withoutFocus(option);
    const auto parts = pieces(index.data(Qt::DisplayRole).toString(), item.rect, m_bTwoLine);
    if (parts.empty()) {
        QStyledItemDelegate::paint(painter, item, index);
        return;
    }
    painter->save();
    applyItemState(painter, item);
    for (const Piece& piece : parts) {
        painter->drawText(piece.rect, static_cast<int>(piece.align), piece.text);
    }
    painter->restore();
}

}  // namespace norva::pylon::ui
