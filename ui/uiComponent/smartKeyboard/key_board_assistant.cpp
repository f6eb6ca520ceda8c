/*
 * Keeps a single small dialog around an instrument code entry and places it by an anchor point. An
 * opener hands over the typed character and a callback: the character goes into the entry, the
 * dialog is moved and shown, and the callback waits in a list. The close signal and the hide event
 * both empty that list, whichever comes first, so an opener hears of a close once. The instance
 * pointer and the anchor are static, and the pointer clears itself when the dialog goes with its
 * parent window.
 */
#include "ui/uiComponent/smartKeyboard/key_board_assistant.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiComponent/smartKeyboard/smart_keyboard_operator.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"

namespace norva::pylon::ui {

QPointer<CKeyBoardAssistant> CKeyBoardAssistant::s_pInstance;
QPoint CKeyBoardAssistant::s_anchor;

namespace {

int skinSize(const char* key)
{
    return uicore::CUIResMgr::getInstance()->size(QLatin1String(key));
}

// The walk follows parentWidget() across window borders, which QWidget::isAncestorOf does not: a
// popup window whose parent chain leads to the dialog counts as inside. A widget is inside itself,
// and null is inside nothing.
bool isInside(const QWidget* widget, const QWidget* ancestor)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

CKeyBoardAssistant* CKeyBoardAssistant::getInstance(QWidget* window)
{
    if (s_pInstance.isNull()) {
        // window matters only here: while an instance lives, a call from another window gets that
        // one, with its first parent.
        s_pInstance = new CKeyBoardAssistant(window);
    }
    return s_pInstance.data();
}

CKeyBoardAssistant* CKeyBoardAssistant::existingInstance()
{
    return s_pInstance.data();
}

void CKeyBoardAssistant::setAnchorArea(QPoint anchor)
{
    s_anchor = anchor;
}

void CKeyBoardAssistant::showAtCorner(QWidget* assistant)
{
    if (!s_pInstance.isNull()) {
        // With the anchor at (1920, 1040) and an assistant of 300 x 120, the top left corner lands
        // at (1600, 880).
        s_pInstance->move(s_anchor.x() - s_pInstance->width() - 20,
                          s_anchor.y() - s_pInstance->height() - 40);
    }
    if (assistant != nullptr) {
        assistant->show();
        assistant->raise();
        // The typed keys that follow are for its field, not the window that opened it.
        assistant->activateWindow();
    }
}

void CKeyBoardAssistant::inputText(QWidget* assistant, const QString& text)
{
    auto* self = qobject_cast<CKeyBoardAssistant*>(assistant);
    // size() counts UTF-16 units, so a character outside the basic plane has size 2 and is ignored
    // like longer text.
    if (self != nullptr && text.size() == 1) {
        self->m_pCodeEdit->inputText(text);
    }
}

void CKeyBoardAssistant::hideResultList()
{
    if (!s_pInstance.isNull()) {
        s_pInstance->m_pCodeEdit->keyboardOperator()->hideAllWidgets();
    }
}

void CKeyBoardAssistant::open(QWidget* window, const QString& text, const QPoint& anchor,
                              std::function<void()> closed)
{
    CKeyBoardAssistant* assistant = getInstance(window);
    // An empty function is left out, since calling it later would throw. Openings while the
    // assistant is already up add to the list, and the next close runs them all.
    if (closed) {
        assistant->m_closedCallbacks.push_back(std::move(closed));
    }
    // The entry sets its text at once but takes the focus and opens its list from a 10 ms timer,
    // and the list opens only for a visible field. The show below comes first, as it runs in this
    // same call.
    inputText(assistant, text);
    setAnchorArea(anchor);
    showAtCorner(assistant);
}

void CKeyBoardAssistant::hideUnlessFocused()
{
    CKeyBoardAssistant* assistant = s_pInstance.data();
    if (assistant == nullptr || !assistant->isVisible()) {
        return;
    }
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        focused = QApplication::activeWindow();
    }
    if (focused != nullptr && isInside(focused, assistant)) {
        return;
    }
    hideResultList();
    // No close signal on this way: the hide event runs the callbacks.
    assistant->hide();
}

void CKeyBoardAssistant::retranslateInstance()
{
    if (!s_pInstance.isNull()) {
        s_pInstance->retranslateUi();
    }
}

CKeyBoardAssistant::CKeyBoardAssistant(QWidget* parent)
    : CCustomDialog(2, 0, "img_global_msg_dialog_bgV1", 30, 40, 40, 45, parent)
{
    m_nTitleBarHeight = skinSize("siz_key_board_assistant_title_height");
    m_pClose = new uicore::CPushButton(QStringLiteral("img_global_msg_dialog_closeV1"), kCloseId, this);
    m_pLogo = new uicore::CImageWidget(QStringLiteral("logo"), this);
    m_pTitle = new uicore::CSimpleTextWidget(tr("诺瓦键盘精灵"), this);
    m_pTitle->setColorKey(QStringLiteral("clr_default"));
    m_pTitle->setFontKey(QStringLiteral("fnt_global_msg_title"));

    const int width = skinSize("siz_key_board_assistant_dlg_width");
    m_pCodeEdit = new CStockCodeLineEdit(1, 1, "norva_custom_dialog_bg", 15, 25, 11, 13, this);
    m_pCodeEdit->setDropDownVisible(false);
    m_pCodeEdit->setFixedSize(width - 4, 24);
    m_pCodeEdit->setPlaceholderText(tr("代码/拼音首字母/名称"));
    // Near the window's bottom the list opens above: over the whole assistant, not its title.
    m_pCodeEdit->keyboardOperator()->setAboveWidget(this);
    // The entry emits this in the middle of its own slot and goes on to post the code afterwards,
    // so a callback run from here must not delete the assistant.
    connect(m_pCodeEdit, &CStockCodeLineEdit::sigCodeFinished, this, [this] { closeAssistant(); });
    connect(this, &CKeyBoardAssistant::sigKeyBoardClose, this, [this] { runClosedCallbacks(); });
    // Set last, because resizeEvent moves the children made above.
    setFixedSize(width, skinSize("siz_key_board_assistant_code_line_height") +
                            skinSize("siz_global_msg_dlg_title_height"));
}

// The signal runs the callbacks while the dialog is still shown; the hide event that follows finds
// their list empty, so none runs twice.
void CKeyBoardAssistant::closeAssistant()
{
    emit sigKeyBoardClose();
    hide();
}

void CKeyBoardAssistant::runClosedCallbacks()
{
    // A callback may open the assistant again, adding to the list.
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(m_closedCallbacks);
    for (const auto& callback : callbacks) {
        callback();
    }
}

void CKeyBoardAssistant::hideEvent(QHideEvent* event)
{
    CCustomDialog::hideEvent(event);
    // Hidden by any way (the main window's click, its parent hidden): the openers learn it too.
    runClosedCallbacks();
}

void CKeyBoardAssistant::retranslateUi()
{
    m_pTitle->setText(tr("诺瓦键盘精灵"), 100000);
    m_pCodeEdit->setPlaceholderText(tr("代码/拼音首字母/名称"));
}

bool CKeyBoardAssistant::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                   void* data)
{
    if (code == uicore::msg::MsgCommand && w == kCloseId) {
        emit sigKeyBoardClose();
        return CCustomDialog::handleMsg(code, w, l, text, data);
    }
    if (code == uicore::msg::MsgLineFocusOut) {
        // Without a focus widget, the active window stands for it (the entry's list, when a window
        // system activates it).
        const QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) {
            focused = QApplication::activeWindow();
        }
        // The entry's list has the entry as its parent, so focus in it keeps the assistant open.
        // With neither a focus widget nor an active window, as when another program is in front,
        // the assistant closes.
        if (focused == nullptr || !isInside(focused, this)) {
            closeAssistant();
            return true;
        }
    }
    return CCustomDialog::handleMsg(code, w, l, text, data);
}

void CKeyBoardAssistant::keyPressEvent(QKeyEvent* event)
{
    // While the entry's list is open, the operator consumes Escape in the field, so the first
    // press closes the list and the next one gets here.
    if (event->key() == Qt::Key_Escape) {
        closeAssistant();
    }
    CCustomDialog::keyPressEvent(event);
}

void CKeyBoardAssistant::resizeEvent(QResizeEvent* event)
{
    CCustomDialog::resizeEvent(event);
    const int t = m_nTitleBarHeight;
    m_pClose->move(width() - m_pClose->width() - 10, 10);
    // Placed by the title's height, not the logo's own, so the logo's top stays 3 px under the
    // title's: with t = 40 and a title 20 high they are at 15 and 12.
    m_pLogo->move(10, (t - m_pTitle->height()) / 2 + 5);
    m_pTitle->move(40, (t - m_pTitle->height()) / 2 + 2);
    m_pCodeEdit->setGeometry(2, t + 10, skinSize("siz_key_board_assistant_dlg_width") - 4, 24);
}

}  // namespace norva::pylon::ui
