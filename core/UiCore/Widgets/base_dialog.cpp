/*
 * Provides the base behaviour of dialogs and a frameless variant that does its own moving and
 * resizing. Command messages arrive in handleMsg(), which closes the dialog with the command as
 * its result or lets canAccept() and onAccepted() decide. In the frameless variant hover() notes
 * which edges lie under the mouse, a press turns that into a resize or a drag, moves carry it out,
 * and the release clears the state. The background is a nine-grid image that is rebuilt whenever
 * the skin or its key changes.
 */
#include "core/UiCore/Widgets/base_dialog.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/skin_interfaces.h"

namespace norva::pylon::uicore {

CBaseDialog::CBaseDialog(const QString& title, const QString& iconPath, QWidget* parent, Qt::WindowFlags flags)
    : CMsgWidgetT<QDialog>(parent, flags)
{
    setWindowTitle(title);
    if (!iconPath.isEmpty()) {
        // The path is given without the resource prefix: "a/b.png" is loaded as ":/a/b.png". An
        // empty path leaves the icon unset.
        setWindowIcon(QIcon(QStringLiteral(":/") + iconPath));
    }
}

void CBaseDialog::updateSkin()
{
    ISkin::forwardSkin(this);
}

// Returns true for messages that end here and false for those left to others. Close and cancel
// finish with their own code as the dialog result, so a caller can tell them apart from CmdOk.
bool CBaseDialog::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    Q_UNUSED(l);
    Q_UNUSED(text);
    Q_UNUSED(data);
    switch (code) {
    case msg::MsgCommand:
        switch (w) {
        case CmdClose:
        case CmdCancel:
            done(static_cast<int>(w));
            return true;
        case CmdOk:
            // When canAccept() refuses, the dialog stays open, but the command still counts as
            // handled. Apply takes the same path without done().
            if (canAccept()) {
                onAccepted();
                done(CmdOk);
            }
            return true;
        case CmdApply:
            if (canAccept()) {
                onAccepted();
            }
            return true;
        default:
            return false;
        }
    case msg::MsgMouseMove:
    case msg::MsgMousePress:
    case msg::MsgMouseRelease:
        // Mouse messages are reported as handled although nothing is done with them.
        return true;
    default:
        return false;
    }
}

void CBaseDialog::showEvent(QShowEvent* event)
{
    CMsgWidgetT<QDialog>::showEvent(event);
    if (m_bActivateOnShow) {
        // Set before activateWindow(), because event() looks at this flag when the activation
        // arrives. The focus waits until then instead of being set here.
        m_bFocusPending = true;
        activateWindow();
    }
}

bool CBaseDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (m_bFocusPending && m_pFocusWidget && m_pFocusWidget->focusPolicy() != Qt::NoFocus) {
            m_pFocusWidget->setFocus(Qt::ActiveWindowFocusReason);
        }
        // Cleared even if no widget took the focus, so a later return to the window leaves the
        // user's focus where it was.
        m_bFocusPending = false;
    }
    return CMsgWidgetT<QDialog>::event(event);
}

CCustomDialog::CCustomDialog(int border, int titleHeight, const char* bgImageKey, int left, int top, int right,
                             int bottom, QWidget* parent)
    : CBaseDialog(QString(), QString(), parent, Qt::Tool | Qt::FramelessWindowHint),
      m_pBgImageKey(bgImageKey),
      m_nLeft(left),
      m_nTop(top),
      m_nRight(right),
      m_nBottom(bottom),
      m_nTitleHeight(titleHeight),
      m_nBorder(border)
{
    // Needs the key and the four insets, which the initialiser list has already stored.
    makeImage();
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, and hover() could not find the
    // edges before a press.
    setMouseTracking(true);
}

CCustomDialog::~CCustomDialog() = default;

void CCustomDialog::makeImage()
{
    m_pBgImage = std::make_unique<CJiuGongImage>(true, QString::fromUtf8(m_pBgImageKey != nullptr ? m_pBgImageKey : ""),
                                                 m_nLeft, m_nTop, m_nRight, m_nBottom);
}

void CCustomDialog::updateSkin()
{
    makeImage();
    CBaseDialog::updateSkin();
    update();
}

void CCustomDialog::setBgImageKey(const char* key)
{
    // Compares the pointers, not the texts, so an equal key at another address also rebuilds the
    // image. The pointer is kept for later skin changes and must stay valid.
    if (key != m_pBgImageKey) {
        m_pBgImageKey = key;
        updateSkin();
    }
}

// The area inside the border and below the title band. A 200 by 65 dialog with border 5 and no
// title gives (5, 5) with size 190 by 55; one of 300 by 200 with border 0 and title 38 gives (0,
// 38) with size 300 by 162.
QRect CCustomDialog::clientRect() const
{
    return QRect(m_nBorder, m_nBorder + m_nTitleHeight, width() - 2 * m_nBorder,
                 height() - 2 * m_nBorder - m_nTitleHeight);
}

void CCustomDialog::mousePressEvent(QMouseEvent* event)
{
    // The edges come from the last hover(), so resizing takes priority over dragging where both
    // could start.
    if (m_nResizeEdges != 0) {
        m_bResizing = true;
        m_pressGlobalPos = event->globalPos();
        m_pressGeometry = geometry();
    } else {
        // QRect includes both corner points, hence the - 1. With a title height of 0 the band has
        // no height and contains no point, so such a dialog can be dragged only with
        // m_bDragAnywhere.
        const QRect dragArea = m_bDragAnywhere ? rect()
                                               : QRect(QPoint(m_nBorder, m_nBorder),
                                                       QPoint(width() - m_nBorder - 1, m_nBorder + m_nTitleHeight - 1));
        if (dragArea.contains(event->pos())) {
            m_bDragging = true;
            m_pressPos = event->pos();
        }
    }
    CBaseDialog::mousePressEvent(event);
}

void CCustomDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bResizing) {
        // Works with global positions and the geometry at the press, because local positions shift
        // when the left or top edge moves.
        if (event->globalPos() != m_pressGlobalPos) {
            const QPoint d = event->globalPos() - m_pressGlobalPos;
            QRect r = geometry();
            if (m_nResizeEdges & EdgeLeft) {
                // Stops the left edge where the minimum width is reached: with right 299 and
                // minimum 100 it goes no further than 200. Otherwise setGeometry() would enforce
                // the width while the left edge kept moving, pushing the window to the right. The
                // top edge is held in the same way.
                r.setLeft(qMin(m_pressGeometry.left() + d.x(), r.right() + 1 - minimumWidth()));
            } else if (m_nResizeEdges & EdgeRight) {
                r.setRight(m_pressGeometry.right() + d.x());
            }
            if (m_nResizeEdges & EdgeTop) {
                r.setTop(qMin(m_pressGeometry.top() + d.y(), r.bottom() - minimumHeight() + 1));
            } else if (m_nResizeEdges & EdgeBottom) {
                r.setBottom(m_pressGeometry.bottom() + d.y());
            }
            setGeometry(r);
        }
    } else if (m_bDragging) {
        if (event->pos() != m_pressPos) {
            // Moves by the distance from the press point: pressed at (20, 10) and now at (25, 12),
            // the window shifts by (5, 2), which brings the mouse back over the same spot.
            move(pos() + event->pos() - m_pressPos);
        }
    } else {
        hover(event->pos());
    }
    CBaseDialog::mouseMoveEvent(event);
}

// Finds the resize area under the mouse and stores its edges for the next press, together with a
// matching cursor. It runs only while neither a resize nor a drag is active, so the edges cannot
// change in the middle of one.
void CCustomDialog::hover(const QPoint& pos)
{
    struct Area
    {
        QRect rect;
        int edges;
        Qt::CursorShape cursor;
    };
    // The grip reaches 3 pixels past the border: a border of 5 gives strips 8 wide, and a border
    // of 0 still leaves 3.
    const int a = m_nBorder + 3;
    const int w = width();
    const int h = height();
    const Area areas[] = {
        {QRect(0, 0, a, a), EdgeLeft | EdgeTop, Qt::SizeFDiagCursor},
        {QRect(w - a, 0, a, a), EdgeRight | EdgeTop, Qt::SizeBDiagCursor},
        {QRect(0, h - a, a, a), EdgeLeft | EdgeBottom, Qt::SizeBDiagCursor},
        {QRect(w - a, h - a, a, a), EdgeRight | EdgeBottom, Qt::SizeFDiagCursor},
        {QRect(0, a, a, h - 2 * a), EdgeLeft, Qt::SizeHorCursor},
        {QRect(w - a, a, a, h - a - 2), EdgeRight, Qt::SizeHorCursor},
        {QRect(a, 0, w - 2 * a, a), EdgeTop, Qt::SizeVerCursor},
        {QRect(a, h - a, w - 2 * a, a), EdgeBottom, Qt::SizeVerCursor},
    };
    const bool fixedWidth = maximumWidth() == minimumWidth();
    const bool fixedHeight = maximumHeight() == minimumHeight();
    // The first match wins, so the corners stand before the sides. A direction with equal minimum
    // and maximum cannot be resized, and a corner needs both directions free.
    for (const Area& area : areas) {
        const bool fits = area.rect.contains(pos) && !((area.edges & (EdgeLeft | EdgeRight)) && fixedWidth) &&
                          !((area.edges & (EdgeTop | EdgeBottom)) && fixedHeight);
        if (fits) {
            m_nResizeEdges = area.edges;
            setCursor(area.cursor);
            return;
        }
    }
    m_nResizeEdges = 0;
    setCursor(Qt::ArrowCursor);
}

void CCustomDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_bResizing = false;
    m_bDragging = false;
    // The next move without a button held works out the edges again through hover().
    m_nResizeEdges = 0;
    m_pressPos = QPoint();
    m_pressGlobalPos = QPoint();
    CBaseDialog::mouseReleaseEvent(event);
}

void CCustomDialog::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    if (m_pBgImage) {
        m_pBgImage->draw(&painter, 0, rect());
    }
}

// Brings the active modal window to the front, for use when another window goes away. The leaving
// window may itself still be the active modal one, so it is passed in and skipped, as is a modal
// that is not visible.
void raiseBlockingModal(const QWidget* leaving)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == leaving || !modal->isVisible()) {
        return;
    }
    modal->raise();
    modal->activateWindow();
}

}  // namespace norva::pylon::uicore
