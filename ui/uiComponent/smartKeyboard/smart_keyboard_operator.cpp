/*
 * Ties one text field to its popups through an index and an event filter. testSmartKeyboardWidget
 * reads the field and shows or hides each popup; showing places it on the screen and starts
 * watching the field's ancestors for moves, and hiding ends that watch. While a popup is shown,
 * the filter takes the keys that move the selection, choose or dismiss before the field gets them.
 * A choice, by key or double click, leaves as sigChangeText with the row's code and key, and the
 * popup is hidden after it.
 */
#include "ui/uiComponent/smartKeyboard/smart_keyboard_operator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMoveEvent>
#include <QScreen>

#include "common/log/norva_log.h"
#include "ui/uiComponent/smartKeyboard/stock_code_smart_keyboard_widget.h"

namespace norva::pylon::ui {

CSmartKeyboardOperator::CSmartKeyboardOperator(QObject* parent) : QObject(parent) {}

void CSmartKeyboardOperator::setWatchedEdit(QObject* edit)
{
    m_pEdit = qobject_cast<QLineEdit*>(edit);
    if (edit != nullptr) {
        // Qt calls the filter installed last first. An owner with its own filter on the field must
        // install it before this call, as the code entry does, for the operator to get the keys
        // ahead of it.
        edit->installEventFilter(this);
    }
}

void CSmartKeyboardOperator::addWidget(ISmartKeyboardWidget* widget)
{
    // The two vectors grow together, and the position is the index the other methods take. A null
    // popup keeps its place, which is why the loops test for null.
    m_widgets.push_back(widget);
    m_visible.push_back(false);
    if (widget != nullptr) {
        connect(widget, &ISmartKeyboardWidget::sigItemDoubleClicked, this,
                &CSmartKeyboardOperator::slotItemDoubleClicked);
    }
}

bool CSmartKeyboardOperator::isWidgetShown(int index) const
{
    return index >= 0 && index < static_cast<int>(m_visible.size()) && m_visible[static_cast<size_t>(index)];
}

bool CSmartKeyboardOperator::anyShown() const
{
    for (size_t i = 0; i < m_widgets.size(); ++i) {
        if (m_visible[i] && m_widgets[i] != nullptr) {
            return true;
        }
    }
    return false;
}

void CSmartKeyboardOperator::testSmartKeyboardWidget()
{
    for (int index = 0; index < static_cast<int>(m_widgets.size()); ++index) {
        NLOG_DEBUG << " m_textPushed:" << m_textPushed << " m_itemClicked:" << m_itemClicked;
        // Set by a double click: the next call, such as the one for the focus coming back to the
        // field, must not reopen the list just chosen from. The entry's filter timer clears the
        // flag when its popup is hidden, so text typed later is not swallowed.
        if (m_textPushed) {
            m_textPushed = false;
            continue;
        }
        if (m_pEdit == nullptr || m_widgets[static_cast<size_t>(index)] == nullptr) {
            continue;
        }
        if (m_pEdit->hasSelectedText()) {
            hideWidget(index);
        } else if (m_pEdit->isVisible()) {
            // The position is relative to the field: with a height of 24 the popup starts at y 26,
            // 2 px under the field.
            showSmartKeyboardWidget(0, m_pEdit->height() + 2, m_pEdit->width(), m_pEdit->height(),
                                    m_pEdit->text(), index);
        }
    }
}

void CSmartKeyboardOperator::showSmartKeyboardWidget(int x, int y, int width, int height, QString text,
                                                     int index)
{
    Q_UNUSED(width);
    Q_UNUSED(height);
    if (index < 0 || index >= static_cast<int>(m_widgets.size())) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    ISmartKeyboardWidget* widget = m_widgets[static_cast<size_t>(index)];
    if (widget == nullptr) {
        return;
    }
    if (m_pEdit != nullptr) {
        // A widget gets a move event only when its place in its own parent changes, so each
        // ancestor up to the top is watched. The set keeps which ones, for hideWidget to remove
        // the filter again.
        for (QWidget* ancestor = m_pEdit->parentWidget(); ancestor != nullptr;
             ancestor = ancestor->parentWidget()) {
            if (!m_ancestors.contains(ancestor)) {
                ancestor->installEventFilter(this);
                m_ancestors.insert(ancestor);
            }
        }
    }
    m_visible[static_cast<size_t>(index)] = true;
    QPoint pos(x, y);
    const int fieldHeight = m_pEdit != nullptr ? m_pEdit->height() : 0;
    // Without a field, x and y are taken as screen coordinates.
    if (m_pEdit != nullptr) {
        pos = m_pEdit->mapToGlobal(pos);
    }
    // The line a popup that opens above keeps 5 px over: 2 px under the top of the field, or of the
    // widget around it.
    const int above = m_pAbove != nullptr ? m_pAbove->mapToGlobal(QPoint(0, 2)).y() : pos.y() - fieldHeight;
    const int below = pos.y();
    // Shown first: the filter gives the list the height of its rows, which the placement needs.
    widget->showAtPos(pos, text);
    QScreen* screen = QGuiApplication::screenAt(pos);
    // screenAt gives null for a point outside the screens, as with a window dragged partly off.
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        const QSize size = widget->size();
        // Right edge first, then left: a popup wider than the screen keeps its left side in view.
        if (pos.x() + size.width() > area.right()) {
            pos.setX(area.right() - size.width());
        }
        if (pos.x() < area.left()) {
            pos.setX(area.left());
        }
        // Example without an above widget: field top 900 and height 24 give pos.y 926 and above
        // 902. A popup 210 high does not fit over a bottom of 1039, so it goes to 902 - 210 - 5 =
        // 687 and ends at 897, clear of the field.
        if (pos.y() + size.height() > area.bottom()) {
            pos.setY(area.bottom() - size.height());
            if (pos.y() < below) {
                pos.setY(above - size.height() - 5);
            }
        }
        // Checked last, so a popup too high for the space above the field starts at the screen's
        // top, even if it then covers the field.
        if (pos.y() < area.top()) {
            pos.setY(area.top());
        }
    }
    if (widget->pos() != pos) {
        widget->move(pos);
    }
    NLOG_DEBUG << " all time:" << clock.elapsed();
}

void CSmartKeyboardOperator::hideWidget(int index)
{
    if (index < 0 || index >= static_cast<int>(m_widgets.size()) ||
        m_widgets[static_cast<size_t>(index)] == nullptr) {
        return;
    }
    for (QObject* ancestor : m_ancestors) {
        ancestor->removeEventFilter(this);
    }
    m_ancestors.clear();
    m_visible[static_cast<size_t>(index)] = false;
    m_widgets[static_cast<size_t>(index)]->hide();
}

void CSmartKeyboardOperator::hideAllWidgets()
{
    for (int index = 0; index < static_cast<int>(m_widgets.size()); ++index) {
        hideWidget(index);
    }
}

void CSmartKeyboardOperator::emitChangeText(int index)
{
    // Needs the shown flag, so it has to be called before hideWidget clears it.
    if (!isWidgetShown(index) || m_widgets[static_cast<size_t>(index)] == nullptr || m_pEdit == nullptr) {
        return;
    }
    ISmartKeyboardWidget* widget = m_widgets[static_cast<size_t>(index)];
    emit sigChangeText(widget->getCurrentCode(), widget->getCurrentKey());
}

void CSmartKeyboardOperator::chooseCurrentRows()
{
    for (int index = 0; index < static_cast<int>(m_widgets.size()); ++index) {
        if (isWidgetShown(index)) {
            chooseFor(index, false);
        }
    }
}

void CSmartKeyboardOperator::chooseTypedText()
{
    for (int index = 0; index < static_cast<int>(m_widgets.size()); ++index) {
        chooseFor(index, true);
    }
}

void CSmartKeyboardOperator::chooseFor(int index, bool searchAgain)
{
    ISmartKeyboardWidget* widget = m_widgets[static_cast<size_t>(index)];
    if (widget == nullptr || m_pEdit == nullptr) {
        return;
    }
    // Rows of an older text than the field's (keys typed since the last search, or a list never
    // shown) are searched again, so the row chosen is one of what the field holds.
    if (searchAgain || widget->listedText() != m_pEdit->text()) {
        widget->search(m_pEdit->text());
    }
    // Code and key are read before the popup is hidden. With no match the code entry finds no
    // instrument for the key, and shows the code it held before.
    emit sigChangeText(widget->getCurrentCode(), widget->getCurrentKey());
    hideWidget(index);
}

void CSmartKeyboardOperator::resetWidgetFilter()
{
    for (ISmartKeyboardWidget* widget : m_widgets) {
        if (widget != nullptr) {
            widget->resetFilter();
            return;
        }
    }
}

void CSmartKeyboardOperator::slotItemDoubleClicked(int nID, QString qsText)
{
    Q_UNUSED(qsText);
    for (int index = 0; index < static_cast<int>(m_widgets.size()); ++index) {
        ISmartKeyboardWidget* widget = m_widgets[static_cast<size_t>(index)];
        if (widget != nullptr && widget->id() == nID) {
            // Set before the signal, as the receiver rewrites the field while the signal runs.
            m_textPushed = true;
            emitChangeText(index);
            hideWidget(index);
            return;
        }
    }
}

bool CSmartKeyboardOperator::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are taken only from the field and only while a popup is shown; otherwise they pass on
    // to the field and its other filters.
    if (event->type() == QEvent::KeyPress && watched == m_pEdit && anyShown()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
                for (size_t i = 0; i < m_widgets.size(); ++i) {
                    if (m_visible[i] && m_widgets[i] != nullptr) {
                        const int count = m_widgets[i]->rowCount();
                        int row = m_widgets[i]->currentRow();
                        row = key->key() == Qt::Key_Up ? row - 1 : row + 1;
                        // The selection stops at both ends: with 5 rows, Down on row 4 gives 5 and
                        // is dropped, as is Up on row 0. The key is consumed all the same, so the
                        // field does not act on it.
                        if (count > 0 && row >= 0 && row < count) {
                            m_widgets[i]->selectRow(row);
                        }
                    }
                }
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // The main Return key comes without modifiers and the keypad's Enter with
                // KeypadModifier. Other combinations, such as Shift+Return, choose nothing and go
                // on to the field.
                if ((key->key() == Qt::Key_Return && modifiers == Qt::NoModifier) ||
                    (key->key() == Qt::Key_Enter && modifiers == Qt::KeypadModifier)) {
                    chooseCurrentRows();
                    return true;
                }
                break;
            case Qt::Key_Escape:
                hideAllWidgets();
                // Sent after the hiding, so the receiver can put the field's text back with no
                // list open. Consuming the key keeps it from a dialog around the field, which
                // would close too.
                emit sigDismissed();
                return true;
            case Qt::Key_Tab:
                hideAllWidgets();
                // Not consumed, so that Tab still moves the focus on.
                return false;
            default:
                break;
        }
        return false;
    }
    if (event->type() == QEvent::Move && (watched == m_pEdit || m_ancestors.contains(watched))) {
        auto* move = static_cast<QMoveEvent*>(event);
        // A move from (100, 100) to (130, 90) shifts each shown popup by (30, -10), which keeps
        // its distance to the field without placing it anew.
        const QPoint offset = move->pos() - move->oldPos();
        for (size_t i = 0; i < m_widgets.size(); ++i) {
            if (m_visible[i] && m_widgets[i] != nullptr) {
                m_widgets[i]->moveByOffset(offset);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace norva::pylon::ui
