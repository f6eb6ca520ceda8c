/*
 * Delivers what happens in three kinds of combo box as messages carrying the box's id. CComboBox
 * maps Qt's signals to codes; CAccountComboBox builds on it with an edit field that toggles the
 * popup on a press and can set the box's width to fit a text. CCustomComboBox fills its popup with
 * CBoxItem widgets: a row reports a release or a delete request with its text, and the box then
 * updates its edit field and passes the choice on, or removes the row. Rows are found by that
 * text, not by index.
 */
#include "core/UiCore/Widgets/combo_box.h"

#include <QCursor>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/wheel_guard.h"

namespace norva::pylon::uicore {

namespace {

constexpr Qt::WindowFlags kPopupFlags = Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
// One timer of this length starts at each accepted opening or closing of the account box's popup;
// until it runs out, further toggles are ignored.
constexpr int kToggleGuardMs = 150;
// Its presence in the account box's text is taken to mean that the text was shortened, which
// enables the tooltip.
const QChar kEllipsis(0x2026);

// Negative values wrap: an index of -1, Qt's "no current item", is delivered as 4294967295.
std::uint32_t asL(int value)
{
    return static_cast<std::uint32_t>(value);
}

}  // namespace

CComboBox::CComboBox(int id, QWidget* parent) : CMsgWidgetT<QComboBox>(parent, Qt::WindowFlags()), m_nId(id)
{
    auto* list = new QListView;
    setView(list);
    list->setStyleSheet(QStringLiteral("font-size:14px;"));
    // setView() has put the list into the combo's popup container by now, so window() is that
    // container; before setView() it would be the list itself.
    list->window()->setWindowFlags(kPopupFlags);
    setContextMenuPolicy(Qt::NoContextMenu);
    CWheelGuard::guard(this);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            QOverload<int>::of(&CComboBox::slotIndexChanged));
    // Unlike currentIndexChanged, activated also fires when the user picks the item that is
    // already current, and does not fire for a change by program.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, QOverload<int>::of(&CComboBox::slotItemActivated));
    connect(this, &QComboBox::textActivated, this, QOverload<const QString&>::of(&CComboBox::slotItemActivated));
    connect(this, &QComboBox::editTextChanged, this, &CComboBox::slotEditTextChanged);
}

void CComboBox::slotIndexChanged(int index)
{
    // The text argument is m_nValue in decimal; the item's own text goes out in the second
    // message. With index -1 that text is empty.
    deliverMsg(msg::MsgComboIndexChanged, asL(m_nId), asL(index), QString::number(m_nValue), nullptr);
    // Qt's text form of the same change follows the index form.
    slotIndexChanged(itemText(index));
}

void CComboBox::slotIndexChanged(const QString& text)
{
    deliverMsg(msg::MsgComboTextChanged, asL(m_nId), asL(m_nValue), text, nullptr);
}

void CComboBox::slotItemActivated(int index)
{
    deliverMsg(msg::MsgComboActivatedIndex, asL(m_nId), asL(index), QString::number(m_nValue), nullptr);
    // The callback is optional and runs after the index message, so receivers of the message have
    // already reacted.
    if (m_callback) {
        m_callback(index, itemText(index));
    }
}

void CComboBox::slotItemActivated(const QString& text)
{
    deliverMsg(msg::MsgComboActivatedValue, asL(m_nId), asL(m_nValue), text, nullptr);
}

void CComboBox::slotEditTextChanged(const QString& text)
{
    deliverMsg(msg::MsgComboEditTextChanged, asL(m_nId), asL(m_nValue), text, nullptr);
}

void CComboBox::focusOutEvent(QFocusEvent* event)
{
    CMsgWidgetT<QComboBox>::focusOutEvent(event);
    deliverMsg(msg::MsgComboFocusOut, asL(m_nId), asL(currentIndex()), currentText(), nullptr);
}

void CComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Sent on each call, whether or not the popup was open.
    deliverMsg(msg::MsgComboPopupClosed, asL(m_nId), 0, QString(), nullptr);
}

CAccountComboBox::CAccountComboBox(int id, QWidget* parent) : CComboBox(id, parent)
{
    m_pGuard = new QTimer(this);
    m_pGuard->setSingleShot(true);
    m_pGuard->setInterval(kToggleGuardMs);
    auto* edit = new QLineEdit(this);
    setLineEdit(edit);
    // The filter sits on this one edit field, and eventFilter() compares against lineEdit(); a
    // replacement field would need the filter installed again.
    edit->installEventFilter(this);
}

void CAccountComboBox::setEditText(const QString& text, bool fitWidth)
{
    // Blocks the box's signals, so editTextChanged does not turn a text set by program into a
    // message. The edit field's own signals still fire.
    const QSignalBlocker blocker(this);
    // Remembered so that changeEvent() can fit the same text again. Passing false ends the
    // refitting but leaves a width fixed earlier in place.
    m_bFitted = fitWidth;
    m_strFitted = text;
    if (fitWidth) {
        fitWidthTo(text);
    }
    QComboBox::setEditText(text);
}

void CAccountComboBox::fitWidthTo(const QString& text)
{
    constexpr int kLeastRoom = 20;
    // QLineEdit keeps 2 px of its own each side of its text, and the cursor one more.
    constexpr int kEditOwn = 2 * 2 + 1;
    // Measured as the shown style lays it out: a style sheet's padding comes with the polish.
    ensurePolished();
    QLineEdit* edit = lineEdit();
    QStyleOptionComboBox box;
    initStyleOption(&box);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, this);
    // Collects all the width that is not text. For a box 200 wide with a 170 wide field, this
    // gives 30; if 160 of the field is usable and there are no text margins, the edit adds 170 -
    // 160 + 5 = 15. A text 80 wide then gets a box of 80 + 45 = 125.
    int around = width() - field.width();
    if (edit != nullptr) {
        edit->ensurePolished();
        const int contents =
            lineEditContentsWidth(edit, QRect(QPoint(0, 0), field.size()).marginsRemoved(edit->contentsMargins()));
        const QMargins margins = edit->textMargins();
        around += field.width() - contents + margins.left() + margins.right() + kEditOwn;
    }
    const QFontMetrics metrics(edit != nullptr ? edit->font() : font());
    // The floor of 20 applies when the style reports little or no room around the text.
    setFixedWidth(metrics.horizontalAdvance(text) + std::max(around, kLeastRoom));
}

void CAccountComboBox::changeEvent(QEvent* event)
{
    // The base class goes first, so that the box has taken over the new style or font before it is
    // measured.
    CComboBox::changeEvent(event);
    if (m_bFitted && (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)) {
        fitWidthTo(m_strFitted);
    }
}

void CAccountComboBox::showPopup()
{
    // Shares the guard with hidePopup(): after an opening at 0 ms, a close at 100 ms is dropped
    // and one at 160 ms goes through.
    if (m_pGuard->isActive()) {
        return;
    }
    m_bPopupOpen = true;
    m_pGuard->start();
    QComboBox::showPopup();
}

void CAccountComboBox::hidePopup()
{
    if (m_pGuard->isActive()) {
        return;
    }
    // The flag changes only together with an accepted toggle, since eventFilter() uses it to
    // choose between opening and closing.
    m_bPopupOpen = false;
    m_pGuard->start();
    QComboBox::hidePopup();  // closed without 68
}

bool CAccountComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lineEdit()) {
        return CComboBox::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Enter && currentText().contains(kEllipsis)) {
        QToolTip::showText(QCursor::pos(), m_strFullText, this);
    } else if (event->type() == QEvent::MouseButtonPress && !m_pGuard->isActive()) {
        if (m_bPopupOpen) {
            hidePopup();
        } else {
            showPopup();
        }
        // Consumes the press, so the edit field neither places a cursor nor starts a selection.
        return true;
    }
    // Reached by every other event of the edit field, including a press while the guard runs, so a
    // selection is cleared again at the next event.
    lineEdit()->deselect();
    return CComboBox::eventFilter(watched, event);
}

CBoxItem::CBoxItem(CCustomComboBox* box) : CBaseWidget(box)
{
    // The list's viewport adopts the row; its messages still go to the box.
    fixNextDeliver(box);
    m_pDelete = new CPushButton(QStringLiteral("norva_login_xiala_close"), 3, kDeleteButtonId, this);
    m_pDelete->setFixedSize(20, 20);
    m_pDelete->hide();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 3, 0);
    layout->addStretch();
    layout->addWidget(m_pDelete);
}

void CBoxItem::setDeleteVisible(bool on)
{
    m_pDelete->setVisible(on);
}

bool CBoxItem::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == msg::MsgCommand && w == static_cast<std::uint32_t>(kDeleteButtonId)) {
        // The button's command is translated into a request naming the row by its text; -1 stands
        // in the id's place, as a row has none. The box removes the row during this call, yet the
        // code below still uses the object, so the widget must be deleted later and not at once.
        deliverMsg(msg::MsgBoxItemDelete, asL(-1), 0, m_strText, nullptr);
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

void CBoxItem::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = true;
    // Accepting keeps the press from travelling up to the list's viewport, so the view does not
    // treat it as a click of its own.
    event->accept();
}

void CBoxItem::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A release counts only after a press on this same row, so one left over from a press
    // elsewhere chooses nothing. The position is not checked.
    if (m_bPressed) {
        m_bPressed = false;
        deliverMsg(msg::MsgBoxItemReleased, asL(-1), 0, m_strText, nullptr);
    }
}

void CBoxItem::enterEvent(QEvent* event)
{
    m_bHovered = true;
    update();
    CBaseWidget::enterEvent(event);
}

void CBoxItem::leaveEvent(QEvent* event)
{
    m_bHovered = false;
    update();
    CBaseWidget::leaveEvent(event);
}

void CBoxItem::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_bHovered ? QColor(241, 244, 251) : QColor(Qt::white));
    painter.setPen(m_bHovered ? QColor(76, 130, 228) : QColor(51, 51, 51));
    painter.setFont(CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
    // A layout value other than the two handled here paints just the background.
    if (m_nLayout == TextOnly) {
        painter.drawText(rect().adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_strText);
    } else if (m_nLayout == SecondTextLeft) {
        painter.drawText(rect().adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, m_strSecondText);
        // Keeps the right-hand text clear of the delete button: 10 without it, 10 + 20 = 30 with
        // it. In a row 200 wide the text then ends at 170 and the button starts at 177.
        // isVisibleTo() asks about the button's own setting, even if the row is not on screen.
        const int right = 10 + (m_pDelete->isVisibleTo(this) ? m_pDelete->width() : 0);
        painter.drawText(rect().adjusted(10, 0, -right, 0), Qt::AlignRight | Qt::AlignVCenter, m_strText);
    }
    painter.end();
    QWidget::paintEvent(event);
}

CCustomComboBox::CCustomComboBox(int id, QWidget* parent)
    : CMsgWidgetT<QComboBox>(parent, Qt::WindowFlags()), m_nId(id)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    CWheelGuard::guard(this);
    m_pEdit = new QLineEdit(this);
    setLineEdit(m_pEdit);
    m_pList = new QListWidget(this);
    // The list widget's model must be set before its view: setView() hands the combo's model to
    // the view, and a QListWidget does not accept a foreign one.
    setModel(m_pList->model());
    setView(m_pList);
    m_pEdit->setFont(CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
    m_pList->window()->setWindowFlags(kPopupFlags);
    connect(m_pEdit, &QLineEdit::textChanged, this, &CCustomComboBox::slotEditTextChanged);

    // The box and its edit text take the skin's line-edit colours; the popup keeps its light rows.
    const CUIResMgr* skin = CUIResMgr::getInstance();
    const QString arrow = skin->imageUrl(QStringLiteral("arrow"));
    const QString text = skin->colorString(QStringLiteral("clr_lineedit_text"));
    setStyleSheet(
        QStringLiteral(
            "QComboBox{background:transparent;padding: 0px 0px 0px 0px;border-radius: 0px;border-left: 0px;"
            "border-top: 0px;border-right: 0px;border-bottom: 1px solid %4;background-repeat: "
            "no-repeat;background-position: center left;color: %6;}QComboBox:focus{border-bottom: 1px "
            "solid %5;}QComboBox::drop-down{subcontrol-origin: padding;subcontrol-position: "
            "right;width: 20px;height: 20px;border-left: none;border-right: none;border-top: none;border-bottom: "
            "0px;padding: 0px;}QComboBox::down-arrow{border-image: %1;width:6px; height:5px;}"
            "QComboBox::down-arrow:hover{border-image: %2;}QComboBox::down-arrow:pressed{border-image: %3;}"
            "QComboBox QAbstractItemView {outline:none;color:rgba(51,51,51,1);background-color:white;border:1px "
            "solid rgba(231,235,243,1);}QComboBox QAbstractItemView::item {color:rgba(51,51,51,1);height: 25px;}"
            "QComboBox QAbstractItemView::item:hover {color:rgba(76,130,228,1);background:rgba(241,244,251,1);}")
            .arg(arrow, arrow, arrow, skin->colorString(QStringLiteral("clr_lineedit_border")),
                 skin->colorString(QStringLiteral("clr_lineedit_border_focus")), text));
    // The rule for empty text is the more specific one and wins while it matches. Qt evaluates it
    // on polishing, which is why slotEditTextChanged() polishes again.
    m_pEdit->setStyleSheet(QStringLiteral("QLineEdit[text =\"\"]{color:%1;}QLineEdit{color:%2;}")
                               .arg(skin->colorString(QStringLiteral("clr_lineedit_hint_text")), text));
}

CCustomComboBox::~CCustomComboBox()
{
    // The rows belong to the list and are destroyed after this body, when the object is no longer
    // a CCustomComboBox, so they are detached while it is still whole.
    for (int i = 0; i < rowCount(); ++i) {
        if (CBoxItem* item = row(i)) {
            item->detachFromBox();
        }
    }
}

// Gives the row the delete and layout settings in force now. The box is its parent until
// setItemWidget() moves it into the list.
CBoxItem* CCustomComboBox::makeRow(const QString& text, const QString& secondText)
{
    auto* item = new CBoxItem(this);
    item->setText(text);
    item->setSecondText(secondText);
    item->update();
    item->setDeleteVisible(m_bShowDelete);
    item->setRowLayout(m_nRowLayout);
    return item;
}

void CCustomComboBox::addItem(const QString& text, const QString& secondText)
{
    CBoxItem* item = makeRow(text, secondText);
    // The entry appends itself to the list and gets no text of its own; the texts live in the row
    // widget, so itemText() does not return them.
    auto* entry = new QListWidgetItem(m_pList);
    m_pList->setItemWidget(entry, item);
}

void CCustomComboBox::setItem(int index, const QString& text, const QString& secondText)
{
    // item() gives null for an index out of range, and the call then does nothing.
    QListWidgetItem* entry = m_pList->item(index);
    if (entry == nullptr) {
        return;
    }
    m_pList->setItemWidget(entry, makeRow(text, secondText));
}

void CCustomComboBox::setPopupWidth(int width)
{
    m_nPopupWidth = width;
    // Zero is recorded but does not release a width fixed by an earlier call.
    if (width != 0) {
        m_pList->setFixedWidth(width);
    }
}

void CCustomComboBox::setTextMargins(int left, int top, int right, int bottom)
{
    m_pEdit->setTextMargins(left, top, right, bottom);
}

int CCustomComboBox::rowCount() const
{
    return m_pList->count();
}

CBoxItem* CCustomComboBox::row(int index) const
{
    // Null if there is no such row or it holds no CBoxItem, so callers check the result.
    return qobject_cast<CBoxItem*>(m_pList->itemWidget(m_pList->item(index)));
}

void CCustomComboBox::showPopup()
{
    m_pList->scrollToTop();
    QComboBox::showPopup();
}

void CCustomComboBox::hidePopup()
{
    m_pList->scrollToTop();
    // Delivers no message of its own, unlike CComboBox::hidePopup().
    QComboBox::hidePopup();
}

void CCustomComboBox::slotEditTextChanged(const QString& text)
{
    // The empty-text colour rule is read again.
    style()->unpolish(m_pEdit);
    style()->polish(m_pEdit);
    deliverMsg(msg::MsgComboEditTextChanged, asL(m_nId), 0, text, nullptr);
}

void CCustomComboBox::removeRow(const QString& text)
{
    // Removes the first row with this text and stops there. With rows "a" and "b" and "b" in the
    // edit field, removing "a" leaves the field as it was and delivers no text change; removing
    // "b" also empties the field, which is delivered.
    const QString remembered = m_pEdit->text();
    for (int i = 0; i < rowCount(); ++i) {
        CBoxItem* item = row(i);
        if (item == nullptr || item->text() != text) {
            continue;
        }
        {
            // The box resets its edit text when the current row goes; that is not the user's edit.
            const QSignalBlocker blocker(m_pEdit);
            // takeItem() hands the entry over to the caller, who has to delete it.
            delete m_pList->takeItem(i);  // the view deletes the row widget later
            m_pEdit->setText(remembered);
        }
        if (rowCount() == 0) {
            hidePopup();
        }
        if (remembered == text) {
            // Done after the blocker has gone, so this real change does reach
            // slotEditTextChanged().
            setEditText(QString());
        }
        return;
    }
}

bool CCustomComboBox::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == msg::MsgBoxItemReleased) {
        // If the text differs from the current one, its change message goes out first, then the
        // choice, and the popup closes last.
        setEditText(text);
        // Sent on with the box's id in place of the row's -1, so receivers can tell which box was
        // used.
        deliverMsg(msg::MsgBoxItemReleased, asL(m_nId), l, text, data);
        hidePopup();
        return true;
    }
    if (code == msg::MsgBoxItemDelete) {
        removeRow(text);
        return false;
    }
    Q_UNUSED(w);
    return false;
}

}  // namespace norva::pylon::uicore
