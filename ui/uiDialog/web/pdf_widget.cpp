/*
 * Lays the pages of an opened PDF out in one tall fixed-size widget and shows it in a scroll area
 * inside a frameless dialog. The page tops are worked out once, when the column is built, so the
 * document must be open by then. Each paint finds the pages it touches from those tops, drops
 * images far from them and has the document render the missing ones.
 */
#include "ui/uiDialog/web/pdf_widget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "common/log/norva_log.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "ui/uiDialog/web/pdf_document.h"

namespace norva::pylon::ui {

namespace {

constexpr int kLeft = 10;
constexpr int kSpacing = 10;

}  // namespace

CPdfPageColumn::CPdfPageColumn(std::shared_ptr<CPdfDocument> document, QWidget* parent)
    : QWidget(parent), m_document(std::move(document))
{
    const int count = m_document->pageCount();
    int top = 0;
    m_tops.reserve(count);
    for (int i = 0; i < count; ++i) {
        m_tops.append(top);
        top += m_document->pageSize(i).height() + kSpacing;
    }
    const int width = count > 0 ? m_document->pageSize(0).width() + 20 : 20;
    // The gap after the last page is taken off: two pages 800 high get tops 0 and 810 and a height
    // of 1610. Without pages the sum is -10, hence the floor of 0.
    setFixedSize(width, std::max(0, top - kSpacing));
    // Keys reach the column, not only the scroll bar two Tabs away.
    setFocusPolicy(Qt::StrongFocus);
}

void CPdfPageColumn::keyPressEvent(QKeyEvent* event)
{
    // Keys scroll only while the column's direct parent is the scroll area; otherwise, or with the
    // bar hidden, they get QWidget's default handling.
    auto* area = qobject_cast<uicore::CScrollArea*>(parentWidget());
    uicore::CScrollBar* bar = area != nullptr ? area->verticalBar() : nullptr;
    if (bar == nullptr || bar->isHidden()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event->key() == Qt::Key_Up ? -kLineStep : kLineStep;
        bar->setValue(std::clamp(bar->value() + step, bar->minimum(), bar->maximum()), true);
        event->accept();
        return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // The bar's own paging and ends.
        QCoreApplication::sendEvent(bar, event);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

CPdfPageColumn::~CPdfPageColumn() = default;

int CPdfPageColumn::pageCount() const
{
    return m_tops.size();
}

QRect CPdfPageColumn::pageRect(int page) const
{
    const QSize size = m_document->pageSize(page);
    // In a column 913 wide, a page 793 wide starts at 10 + (903 - 793) / 2 = 65.
    const int x = kLeft + (width() - kLeft - size.width()) / 2;
    return QRect(QPoint(x, m_tops.value(page)), size);
}

QImage CPdfPageColumn::pageImage(int page)
{
    const auto found = m_images.constFind(page);
    if (found != m_images.constEnd()) {
        return *found;
    }
    QString error;
    QImage image = m_document->render(page, &error);
    if (image.isNull()) {
        // A failed page is not stored, so the next paint that touches it renders and logs again.
        NLOG_ERR << " page " << page + 1 << ": " << error;
        return image;
    }
    m_images.insert(page, image);
    return image;
}

void CPdfPageColumn::paintEvent(QPaintEvent* event)
{
    if (m_tops.isEmpty()) {
        return;
    }
    const QRect area = event->rect();
    // The first page whose bottom lies in the area, then on until a top lies below it.
    auto first = std::upper_bound(m_tops.cbegin(), m_tops.cend(), area.top());
    // One step back from the first top below the area's top edge: with tops 0, 810 and 1620 and an
    // area starting at 900, the search stops at index 2 and page 1 is the first drawn.
    int from = static_cast<int>(first - m_tops.cbegin()) - 1;
    from = std::max(0, from);
    int to = from;
    while (to + 1 < m_tops.size() && m_tops.at(to + 1) <= area.bottom()) {
        ++to;
    }
    // Images are dropped before new ones are made, which limits how many are held at once.
    // Painting pages 5 and 6 keeps any held from 3 to 8; the margin pages are kept, not rendered
    // ahead.
    const int keepFrom = std::max(0, from - kMargin);
    const int keepTo = std::min(pageCount() - 1, to + kMargin);
    for (auto it = m_images.begin(); it != m_images.end();) {
        it = (it.key() < keepFrom || it.key() > keepTo) ? m_images.erase(it) : std::next(it);
    }
    QPainter painter(this);
    for (int i = from; i <= to; ++i) {
        const QImage image = pageImage(i);
        const QRect place = pageRect(i);
        if (image.isNull()) {
            painter.fillRect(place, Qt::white);
        } else {
            painter.drawImage(place.topLeft(), image);
        }
    }
}

CPdfWidget::CPdfWidget(QWidget* parent) : uicore::CCommonDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_pScrollArea = new uicore::CScrollArea(this);
    m_pScrollArea->setMinimumHandleLength(50);
    auto* list = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, this);
    list->setSpacing(0);
    list->setMargins(5, 5, 5, 5);
    list->addStretchWidget(m_pScrollArea, 1, 3);
    setContentWidget(list, true, 0, titleHeight() + 2, 0, 0);
    resize(637, 900);
}

CPdfPageColumn* CPdfWidget::column() const
{
    return qobject_cast<CPdfPageColumn*>(m_pScrollArea->widget());
}

void CPdfWidget::setPdfPages(std::shared_ptr<CPdfDocument> document, const QString& title)
{
    // A visible view is closed first and not shown again here; the new column gets the focus in
    // showEvent at the next show.
    if (isVisible()) {
        close();
    }
    auto* column = new CPdfPageColumn(std::move(document));
    const int w = column->width();
    // The maximum goes first, or the limit left by a narrower document would cap the resize. A
    // first page 893 wide gives a column of 913, a scroll area of 933 and a dialog of 948.
    setMaximumWidth(w + 35);
    resize(w + 35, 900);
    m_pScrollArea->setFixedWidth(w + 20);
    m_pScrollArea->setWidget(column);
    setFocusWidget(column);
    setTitle(title);
}

void CPdfWidget::showEvent(QShowEvent* event)
{
    uicore::CCommonDialog::showEvent(event);
    if (CPdfPageColumn* pages = column()) {
        pages->setFocus(Qt::OtherFocusReason);
        // The window manager may activate the view after this show.
        QTimer::singleShot(0, pages, [pages] { pages->setFocus(Qt::OtherFocusReason); });
    }
}

void CPdfWidget::hideEvent(QHideEvent* event)
{
    uicore::CCommonDialog::hideEvent(event);
    // Closed by any road: a dialog it stood over has the screen and the keys again.
    uicore::raiseBlockingModal(this);
}

}  // namespace norva::pylon::ui
