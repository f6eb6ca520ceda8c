/*
 * Two skin-drawn helpers that lie over other widgets. The overlay paints its image, outlines
 * whatever rectangle it was last given, and passes pointer positions up the deliverer chain. For
 * the tip, both static entry points end in showAt, which sizes the window to its text, places it
 * on the screen and installs it as an event filter on the field. From then on either the
 * one-second countdown or the field's Hide event closes it, and closing also deletes it.
 */
#include "core/UiCore/Widgets/message_tip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

// With an empty key setBackground returns early and the overlay starts without an image, so the
// initialiser list gives m_nImageState a value for that path too.
CMaskingWidget::CMaskingWidget(int imageState, const QString& key, int left, int top, int right, int bottom, int mode,
                               const QString& highlightKey, QWidget* parent)
    : CBaseWidget(QStringLiteral("masking_widget"), false, parent),
      m_nMode(mode),
      m_strHighlightKey(highlightKey),
      m_nImageState(imageState)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setBackground(imageState, key, left, top, right, bottom);
}

CMaskingWidget::~CMaskingWidget() = default;

void CMaskingWidget::setBackground(int imageState, const QString& key, int left, int top, int right, int bottom)
{
    if (key.isEmpty()) {
        return;
    }
    m_nImageState = imageState;
    m_strKey = key;
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    m_pImage = std::make_unique<CJiuGongImage>(true, key, left, top, right, bottom);
    update();
}

void CMaskingWidget::setHighlightRect(const QRect& rect)
{
    m_highlight = rect;
    update();
}

void CMaskingWidget::updateSkin()
{
    // Rebuilds the image from the remembered key and margins. m_strKey is passed by reference and
    // assigned to itself, which QString allows.
    setBackground(m_nImageState, m_strKey, m_nLeft, m_nTop, m_nRight, m_nBottom);
    CBaseWidget::updateSkin();
}

void CMaskingWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The point lives in this stack frame and delivery is synchronous, so a handler must copy it
    // and not keep the pointer.
    QPoint pos = event->pos();
    deliverMsg(msg::MsgHelpOverlayMove, 0, 0, QString(), &pos);
}

void CMaskingWidget::mousePressEvent(QMouseEvent* event)
{
    QPoint pos = event->pos();
    deliverMsg(msg::MsgHelpOverlayPress, 0, 0, QString(), &pos);
}

void CMaskingWidget::leaveEvent(QEvent* event)
{
    CBaseWidget::leaveEvent(event);
    // Only the size is cleared; an empty rectangle is what paintEvent tests to leave the outline
    // out.
    m_highlight.setSize(QSize(0, 0));
    update();
}

void CMaskingWidget::paintEvent(QPaintEvent* event)
{
    CBaseWidget::paintEvent(event);
    QPainter painter(this);
    if (m_pImage) {
        m_pImage->draw(&painter, 0, rect());
    }
    if (!m_highlight.isEmpty() && !m_strHighlightKey.isEmpty()) {
        painter.setPen(CUIResMgr::getInstance()->color(m_strHighlightKey));
        // A one-pixel pen draws one pixel past a QRect's width and height. Taking 1 off keeps the
        // outline inside: a rectangle at x 10, 20 wide, covers pixels 10 to 29.
        painter.drawRect(m_highlight.adjusted(0, 0, -1, -1));
    }
}

CMessageTip::CMessageTip(QWidget* parent, int seconds, int textWidthLimit)
    : CBaseWidget(QStringLiteral("xub_messagetip"), false, parent),
      m_pImage(std::make_unique<CJiuGongImage>(true, QStringLiteral("img_message_tip_bg"), 30, 35, 8, 30)),
      m_nSecondsLeft(seconds),
      m_nTextWidthLimit(textWidthLimit)
{
    m_pText = new CSimpleTextWidget(QString(), this);
    m_pText->setColorKey(QStringLiteral("clr_mesage_tip_text"));
    m_pText->setFontKey(QStringLiteral("fnt_msg_tip_content"));
    m_pText->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    m_pText->setLineSpacing(CUIResMgr::getInstance()->size(QStringLiteral("siz_msg_tip_content_margin_y_space")));
    // Parented to the tip, so it dies with it. It is not started here: only showAt knows whether
    // the tip is to time out.
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CMessageTip::slotTimeout);
    // It lies over the fields next to the one it speaks of: a click there must reach them, not it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // Makes close() delete the tip, so a pointer returned by showTip or showTipAt dangles
    // afterwards; a caller that keeps one needs a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
}

CMessageTip::~CMessageTip()
{
    // A QPointer reads null once the field is destroyed, so the filter is only taken off a widget
    // that still exists.
    if (m_pWatched != nullptr) {
        m_pWatched->removeEventFilter(this);
    }
}

void CMessageTip::setText(const QString& text)
{
    m_pText->setText(text, 100000);
    relayout();
}

QString CMessageTip::text() const
{
    return m_pText->text();
}

// The width must be settled first because the height depends on where the text wraps. With a limit
// of 200 and side margins of 10 each, text 350 wide wraps at 200 in a window 220 wide, while text
// 80 wide gives a window of 100.
void CMessageTip::relayout()
{
    const CUIResMgr* skin = CUIResMgr::getInstance();
    const int left = skin->size(QStringLiteral("siz_msg_tip_content_margin_left"));
    const int right = skin->size(QStringLiteral("siz_msg_tip_content_margin_right"));
    const int top = skin->size(QStringLiteral("siz_msg_tip_content_margin_top"));
    const int bottom = skin->size(QStringLiteral("siz_msg_tip_content_margin_bottom"));
    const int w = std::min(m_nTextWidthLimit, m_pText->sizeHint().width());
    const int h = m_pText->heightForWidth(w);
    m_pText->setFixedSize(w, h);
    m_pText->move(left, top);
    resize(left + w + right, top + bottom + h);
}

CMessageTip* CMessageTip::showAt(QWidget* widget, const QPoint& anchor, bool global, const QString& text, int seconds,
                                 int textWidthLimit)
{
    // A tip for a hidden field would wait there, unseen, for its parent to go: none is made.
    if (widget == nullptr || !widget->isVisible()) {
        return nullptr;
    }
    auto* tip = new CMessageTip(widget, seconds, textWidthLimit);
    tip->setText(text);
    // A tool window is placed in screen coordinates even though it has a parent, so an anchor
    // inside the field must be mapped.
    tip->move(global ? anchor : widget->mapToGlobal(anchor));
    tip->m_pWatched = widget;
    widget->installEventFilter(tip);
    tip->show();
    tip->raise();
    if (seconds != -1) {
        tip->m_pTimer->start(1000);
    }
    return tip;
}

// The first matching bit on each axis wins, and no bit means left or top. On a field of 120 by 24,
// AlignRight with AlignBottom gives the anchor (120, 24), at its lower right corner.
CMessageTip* CMessageTip::showTip(QWidget* widget, int flags, const QString& text, int seconds, int textWidthLimit)
{
    if (widget == nullptr) {
        return nullptr;
    }
    int x = 0;
    if ((flags & Qt::AlignLeft) != 0) {
        x = 0;
    } else if ((flags & Qt::AlignRight) != 0) {
        x = widget->width();
    } else if ((flags & Qt::AlignHCenter) != 0) {
        x = widget->width() / 2;
    }
    int y = 0;
    if ((flags & Qt::AlignTop) != 0) {
        y = 0;
    } else if ((flags & Qt::AlignBottom) != 0) {
        y = widget->height();
    } else if ((flags & Qt::AlignVCenter) != 0) {
        y = widget->height() / 2;
    }
    return showAt(widget, QPoint(x, y), false, text, seconds, textWidthLimit);
}

CMessageTip* CMessageTip::showTipAt(QWidget* widget, int x, int y, const QString& text, int seconds, int textWidthLimit)
{
    // The point is global, yet the widget is still needed as the parent and as the field whose
    // hiding closes the tip.
    return showAt(widget, QPoint(x, y), true, text, seconds, textWidthLimit);
}

void CMessageTip::slotTimeout()
{
    // Compares before counting down: started with 3, the first two ticks leave 2 and 1, and the
    // third closes the tip.
    if (m_nSecondsLeft-- == 1) {
        m_pTimer->stop();
        close();
    }
}

bool CMessageTip::eventFilter(QObject* watched, QEvent* event)
{
    // The field it speaks of went away: so does the tip.
    if (watched == m_pWatched && event->type() == QEvent::Hide) {
        // Qt deletes a closed widget later, from the event loop, so the base call below still runs
        // on a live object.
        close();
    }
    return CBaseWidget::eventFilter(watched, event);
}

void CMessageTip::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    m_pImage->draw(&painter, 0, rect());
}

}  // namespace norva::pylon::uicore
