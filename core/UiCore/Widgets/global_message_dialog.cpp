/*
 * Fills, places and times one notification popup that is reused from notice to notice. The two
 * static message functions go through show, which creates the popup if needed, sets the common
 * parts, lets a callback fill the body with text or a table, and then moves and shows the window.
 * layoutContents derives the positions and the dialog's height from skin sizes and the current
 * body, and runs again on timer ticks and resizes. Hiding stops the timer and drops the table, but
 * the dialog object stays for the next notice.
 */
#include "core/UiCore/Widgets/global_message_dialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::uicore {

namespace {

// The QPointer turns null when the popup is destroyed, for instance together with its parent, so
// the next use creates a new one instead of touching a dead object.
QPointer<CGlobalMessageDialog>& popupSlot()
{
    static QPointer<CGlobalMessageDialog> popup;
    return popup;
}

QPoint& anchorSlot()
{
    static QPoint anchor;
    return anchor;
}

// A flag of its own, because any point, (0, 0) included, can be a real anchor.
bool& anchorSet()
{
    static bool set = false;
    return set;
}

int skinSize(const char* key)
{
    return CUIResMgr::getInstance()->size(QString::fromLatin1(key));
}

CSimpleTextWidget* makeText(const QString& text, const char* fontKey, QWidget* parent)
{
    auto* widget = new CSimpleTextWidget(0, -1, text, parent);
    widget->setColorKey(QStringLiteral("clr_default"));
    widget->setFontKey(QString::fromLatin1(fontKey));
    return widget;
}

}  // namespace

CGlobalMessageDialog::CGlobalMessageDialog(QWidget* parent, int seconds)
    : CCustomDialog(2, 0, "img_global_msg_dialog_bgV1", 30, 40, 40, 45, parent),
      m_nSecondsLeft(seconds),
      m_nTitleHeight(skinSize("siz_global_msg_dlg_title_height"))
{
    m_pCloseButton = new CPushButton(QStringLiteral("img_global_msg_dialog_closeV1"), CmdClose, this);
    m_pCloseButton->setFixedSize(CNStateImage(QStringLiteral("img_global_msg_dialog_closeV1"), 4).stateSize());
    m_pCloseButton->setFocusPolicy(Qt::NoFocus);

    m_pTitle = makeText(QStringLiteral(" "), "fnt_global_msg_title", this);
    m_pIcon = new CImageWidget(QString(), this);
    // The empty key loads no picture, and height 0 is what layoutContents reads as having no icon.
    m_pIcon->resize(0, 0);
    m_pContentTitle = makeText(QStringLiteral(" "), "fnt_global_msg_content_title", this);
    m_pContent = makeText(QString(), "fnt_global_msg_content", this);
    m_pContent->setTextFlags(0x1081);
    m_pContent->setLineSpacing(skinSize("siz_global_msg_dlg_content_margin_y_space"));
    m_pCountdown = makeText(seconds < 0 ? QString() : countdownCaption(seconds), "fnt_global_msg_content", this);

    m_pCheckBox = new CCheckBox(0, tr("不再提示"), this);
    m_pCheckBox->setImageKeys(QStringLiteral("img_chk_checkV1"), QStringLiteral("img_chk_check_hoverV1"),
                              QStringLiteral("img_chk_check_pressedV1"), QStringLiteral("img_chk_check_disableV1"),
                              QStringLiteral("img_chk_uncheckV1"), QStringLiteral("img_chk_uncheck_hoverV1"),
                              QStringLiteral("img_chk_uncheck_pressedV1"), QStringLiteral("img_chk_uncheck_disableV1"));
    m_pCheckBox->setTextColorKey(QStringLiteral("clr_default"));
    m_pCheckBox->setFixedSize(70, 15);

    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CGlobalMessageDialog::slotTimeout);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setActivateOnShow(false);  // a notice must not take the focus from an order ticket
    // Stays after the creation of the children: a resize leads to layoutContents, which uses them.
    // The height is only a starting value, replaced once a body has been laid out.
    setFixedSize(skinSize("siz_global_msg_dlg_width"),
                 m_nTitleHeight + skinSize("siz_global_msg_dlg_content_height") +
                     skinSize("siz_global_msg_dlg_bottom_height"));
}

CGlobalMessageDialog::~CGlobalMessageDialog() = default;

// The parent counts only when the popup is created here; an existing popup keeps the one it has.
CGlobalMessageDialog* CGlobalMessageDialog::instance(QWidget* parent)
{
    if (!popupSlot()) {
        popupSlot() = new CGlobalMessageDialog(parent, -1);
    }
    return popupSlot();
}

CGlobalMessageDialog* CGlobalMessageDialog::existing()
{
    return popupSlot();
}

void CGlobalMessageDialog::setAnchorPoint(const QPoint& point)
{
    anchorSlot() = point;
    anchorSet() = true;
}

QPoint CGlobalMessageDialog::anchorPoint()
{
    if (!anchorSet()) {
        // Until the main window tells, the primary screen's corner.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            return screen->availableGeometry().bottomRight();
        }
    }
    // With neither an anchor set nor a primary screen this is the default point (0, 0).
    return anchorSlot();
}

QString CGlobalMessageDialog::countdownCaption(int seconds) const
{
    return QString::number(seconds) + tr("秒后本消息自动关闭");
}

int CGlobalMessageDialog::contentWidth() const
{
    return skinSize("siz_global_msg_dlg_width") - skinSize("siz_global_msg_dlg_content_margin_left") -
           skinSize("siz_global_msg_dlg_content_margin_right");
}

// Prepares the countdown without running it: the timer is left stopped and show starts it after
// the body is in place. A negative value means no countdown; for other values layoutContents makes
// the caption visible.
void CGlobalMessageDialog::setCountdown(int seconds)
{
    m_pTimer->stop();
    m_nSecondsLeft = seconds;
    if (seconds < 0) {
        m_pCountdown->hide();
    } else {
        m_pCountdown->setText(countdownCaption(seconds));
    }
}

void CGlobalMessageDialog::setContentTitle(const QString& contentTitle, const QString& iconKey)
{
    m_pIcon->setImage(iconKey);
    // setImage ignores an empty key and keeps the previous picture, so it is the zero size that
    // makes an old icon disappear.
    m_pIcon->resize(iconKey.isEmpty() ? QSize(0, 0) : CNStateImage(iconKey, 1).stateSize());
    m_pContentTitle->setText(contentTitle, 100000);
}

void CGlobalMessageDialog::dropTable()
{
    // The table is hidden at once but deleted only when control returns to the event loop, so this
    // may be called while events are being handled. Clearing the pointer right away makes
    // layoutContents turn to the text body.
    if (m_pTable != nullptr) {
        m_pTable->hide();
        m_pTable->deleteLater();
        m_pTable = nullptr;
    }
}

void CGlobalMessageDialog::show(const QString& title, const QString& contentTitle, const QString& iconKey,
                                int seconds, int messageId, bool showCheckBox, QWidget* parent,
                                const std::function<void(CGlobalMessageDialog*)>& body)
{
    if (!popupSlot()) {
        popupSlot() = new CGlobalMessageDialog(parent, seconds);
    }
    CGlobalMessageDialog* popup = popupSlot();
    // Comes before the body callback, since layoutContents, run from there, reads the seconds left
    // to decide whether the caption shows.
    popup->setCountdown(seconds);
    popup->m_nMessageId = messageId;
    popup->m_pCheckBox->setVisible(showCheckBox);
    popup->m_pTitle->setText(title, 100000);
    popup->setContentTitle(contentTitle, iconKey);
    body(popup);
    // The check box is reused too, so a tick made on the previous notice must not carry over to
    // this one.
    popup->m_pCheckBox->setChecked(false);
    // Placed only after the body has settled the popup's size. With the anchor at (1920, 1040) and
    // a popup of 300 by 200, the top left corner goes to (1600, 800).
    const QPoint anchor = anchorPoint();
    popup->move(anchor.x() - popup->width() - 20, anchor.y() - popup->height() - 40);
    // Qualified because the static show of this class hides the inherited one.
    popup->QWidget::show();
    popup->raise();
    // Zero or a negative count starts no timer, and the popup then stays until something else
    // closes it.
    if (seconds > 0) {
        popup->m_pTimer->start(1000);
    }
}

void CGlobalMessageDialog::showMessage(const QString& title, const QString& content, const QString& contentTitle,
                                       const QString& iconKey, int seconds, int messageId, bool showCheckBox,
                                       QWidget* parent)
{
    // Capturing the text by reference is enough, as show calls the body before it returns.
    show(title, contentTitle, iconKey, seconds, messageId, showCheckBox, parent,
         [&content, seconds](CGlobalMessageDialog* popup) {
             // layoutContents prefers a table to the text, so a table left from an earlier notice
             // has to go first.
             popup->dropTable();
             popup->m_pContent->setFixedWidth(popup->contentWidth());
             popup->m_pContent->setText(content, seconds < 0 ? 5 : 4);
             popup->layoutContents(popup->size());
             popup->update();
         });
}

void CGlobalMessageDialog::showTipMessage(const QString& title, const Rows& rows, const QString& contentTitle,
                                          const QString& iconKey, int seconds, int messageId, bool showCheckBox,
                                          QWidget* parent)
{
    show(title, contentTitle, iconKey, seconds, messageId, showCheckBox, parent,
         [&rows](CGlobalMessageDialog* popup) { popup->setTableContent(rows); });
}

void CGlobalMessageDialog::setTableContent(const Rows& rows)
{
    // An empty list leaves the present body and layout as they are.
    if (rows.isEmpty()) {
        return;
    }
    // layoutContents shows the chosen body but does not hide the other one, so the text is hidden
    // here.
    m_pContent->hide();
    dropTable();
    m_pTable = new CBaseWidget(this);
    m_pTable->setFixedWidth(contentWidth());
    auto* column = new QVBoxLayout(m_pTable);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QFont& font = CUIResMgr::getInstance()->font(QStringLiteral("fnt_global_msg_content"));
    const QFontMetrics metrics(font);
    int height = 0;
    int lastRow = 0;
    for (const auto& [leftText, rightText] : rows) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* left = new CLabel(leftText, m_pTable);
        auto* right = new CLabel(rightText, m_pTable);
        int rowHeight = 0;
        for (CLabel* label : {left, right}) {
            label->setFontKey("fnt_global_msg_content");
            label->setColorKey("clr_default");
            const QSize size = metrics.size(Qt::TextSingleLine, label->text());
            label->setFixedSize(size);
            rowHeight = qMax(rowHeight, size.height());
        }
        row->addWidget(left);
        row->addStretch();
        row->addWidget(right);
        column->addLayout(row);
        // Each row takes its text height and a third more as the gap below it.
        height += 4 * rowHeight / 3;
        lastRow = rowHeight;
    }
    // The last row needs no gap below. Three rows with texts 15 high give 3 * 20 - 5 = 55, that is
    // three texts and two gaps of 5.
    m_pTable->setFixedHeight(height - lastRow / 3);
    layoutContents(size());
    update();
}

// Works from the top down: title bar, icon and content title, body, and then the bottom row, which
// depends on the height the body leads to. The size passed in serves only to place the close
// button.
void CGlobalMessageDialog::layoutContents(const QSize& size)
{
    const int ml = skinSize("siz_global_msg_dlg_content_margin_left");
    const int mr = skinSize("siz_global_msg_dlg_content_margin_right");
    const int dw = skinSize("siz_global_msg_dlg_width");
    const int th = m_nTitleHeight;
    const int bh = skinSize("siz_global_msg_dlg_bottom_height");
    const int cw = dw - mr - ml;

    m_pCloseButton->move(size.width() - m_pCloseButton->width() - 10, 8);
    m_pTitle->move(ml, (th - m_pTitle->height()) / 2 + 5);
    m_pIcon->move(ml, th + 25);
    // Without an icon the content title's own height keeps the body below it.
    int ih = m_pIcon->height();
    if (ih == 0) {
        ih = m_pContentTitle->height();
    }
    m_pContentTitle->setGeometry(static_cast<int>(m_pIcon->width() + 1.5 * ml), th + 22, cw, ih);

    QWidget* body = m_pTable != nullptr ? static_cast<QWidget*>(m_pTable) : m_pContent;
    if (body != nullptr) {
        const int h = m_pTable != nullptr ? m_pTable->height() : m_pContent->heightForWidth(cw);
        body->setGeometry(ml, th + ih + 35, cw, h + 30);
        // On a visible popup a changed height sends a resize event, and resizeEvent runs this
        // function again. The inner pass arrives at the same size, so it goes no deeper. With a
        // body of 55, a bottom of 40 and a title of 30 the height is 55 + 40 + 30 + 71 = 196.
        setFixedSize(dw, h + bh + skinSize("siz_global_msg_dlg_title_height") + 71);
        body->show();
    }
    // Read again after setFixedSize, so that the bottom row follows the new height and not the
    // size passed in.
    const int w2 = width();
    const int h2 = height();
    m_pCountdown->move(w2 - mr - m_pCountdown->width(), (bh - m_pCountdown->height()) / 2 + h2 - bh - 5);
    m_pCountdown->setVisible(m_nSecondsLeft >= 0);
    m_pCheckBox->move(ml, h2 + (bh - m_pCheckBox->height()) / 2 - bh - 10);
}

// Counts one second down per tick. Started with 3, the first tick shows 2, the second shows 1 and
// the third closes the popup.
void CGlobalMessageDialog::slotTimeout()
{
    const int was = m_nSecondsLeft--;
    if (was <= 1) {
        m_pTimer->stop();
        close();
        return;
    }
    m_pCountdown->setText(countdownCaption(m_nSecondsLeft));
    // The caption is aligned to the right and its width changes with the number, as from 10 to 9,
    // so it has to be placed again.
    layoutContents(size());
}

bool CGlobalMessageDialog::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == msg::MsgCheckClicked) {
        // The flag is inverted: a ticked box sends false, meaning that notices with this title
        // should no longer show. The title text is all that tells the receiver which notice it
        // was.
        emit sigSetShowMessage(!m_pCheckBox->isChecked(), m_pTitle->text());
        return true;
    }
    return CCustomDialog::handleMsg(code, w, l, text, data);
}

void CGlobalMessageDialog::enterEvent(QEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    CCustomDialog::enterEvent(event);
}

void CGlobalMessageDialog::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    CCustomDialog::leaveEvent(event);
}

void CGlobalMessageDialog::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    event->accept();
}

void CGlobalMessageDialog::mousePressEvent(QMouseEvent* event)
{
    // A press opens the notice's page; it starts no drag.
    if (m_nMessageId != -1) {
        // The id -1 stands for a notice without a page, and a press on it does nothing.
        emit sigShowMessage(m_nMessageId);
    }
    event->accept();
}

// Reached by the close button, the countdown and a plain hide alike, so no tick arrives for a
// hidden popup and no old table waits in the next notice.
void CGlobalMessageDialog::hideEvent(QHideEvent* event)
{
    m_pTimer->stop();
    dropTable();
    CCustomDialog::hideEvent(event);
}

void CGlobalMessageDialog::resizeEvent(QResizeEvent* event)
{
    CCustomDialog::resizeEvent(event);
    layoutContents(size());
}

}  // namespace norva::pylon::uicore
