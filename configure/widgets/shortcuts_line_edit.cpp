/*
 * Turns single key presses into shortcut texts and lets a receiver veto each new one.
 * keyPressEvent builds the whole text and sets it, which raises textChanged and so runs
 * on_textChangeSlot. That slot emits textChangeSignal with the old and the new text, then either
 * keeps the new text or puts the old one back. The verdict travels through m_bRestore, so a
 * receiver must call setRestore before the emit returns; over a queued connection it would come
 * too late.
 */
#include "configure/widgets/shortcuts_line_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegExpValidator>

#include "configure/widgets/skin_lookup.h"

namespace norva::pylon::uicore {

namespace {

// The hyphen is escaped: unescaped between "_" and "+" it would be a reversed range.
const char kAllowedText[] = "^[A-Za-z0-9`~!@#$%^&*()_\\-+=<>,.\\/]+$";

QString modifierPrefix(Qt::KeyboardModifiers modifiers)
{
    // Other flags are dropped before the exact comparisons, so a digit of the keypad, which
    // carries KeypadModifier, gets the same prefix as one of the main row.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (held == Qt::ControlModifier) {
        return QStringLiteral("Ctrl+");
    }
    if (held == Qt::ShiftModifier) {
        return QStringLiteral("Shift+");
    }
    if (held == Qt::AltModifier) {
        return QStringLiteral("Alt+");
    }
    if (held == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return QStringLiteral("Ctrl+Shift+");
    }
    if (held == (Qt::ShiftModifier | Qt::AltModifier)) {
        return QStringLiteral("Shift+Alt+");
    }
    if (held == (Qt::ControlModifier | Qt::AltModifier)) {
        return QStringLiteral("Ctrl+Alt+");
    }
    return QString();
}

}  // namespace

CShortCutsLineEdit::CShortCutsLineEdit()
{
    connect(this, &QLineEdit::textChanged, this, &CShortCutsLineEdit::on_textChangeSlot);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setValidator(new QRegExpValidator(QRegExp(QString::fromLatin1(kAllowedText), Qt::CaseSensitive), this));
    QFont font = skinFont(QStringLiteral("fnt_12"));
    font.setPixelSize(12);
    setFont(font);
    const QString border = skinColorString(QStringLiteral("clr_table_background"));
    const QString selected = skinColorString(QStringLiteral("clr_table_background_selected"));
    // arg fills the lowest placeholder number first, so counting from %2 works: %2 and %3 take the
    // border colour, %4 the selected one.
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }QLineEdit {border: 0px solid %2}"
                                 "QLineEdit:focus {border: 0px solid %3;background: %4;}")
                      .arg(border, border, selected));
    setAlignment(Qt::AlignHCenter);
}

void CShortCutsLineEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool digit = key >= 0x30 && key <= 0x39;
    const bool letter = (key >= 0x41 && key <= 0x5A) || (key >= 0x61 && key <= 0x7A);
    const bool function = key >= Qt::Key_F1 && key <= Qt::Key_F12;
    if (digit || letter || function) {
        const QString prefix = modifierPrefix(event->modifiers());
        if (digit && prefix.isEmpty()) {
            return;
        }
        const QString keyText =
            function ? QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1) : QString(QChar(key));
        setText(prefix + keyText);
        return;
    }
    if (key == Qt::Key_Backspace) {
        setText(QString());
    }
}

void CShortCutsLineEdit::on_textChangeSlot(QString str)
{
    if (str == tr("无")) {
        m_strPreText = str;
        return;
    }
    // Ends the nested call that setText(m_strPreText) causes below, and keeps a clearing by
    // Backspace from reaching the receivers.
    if (str == m_strPreText || str.isEmpty()) {
        return;
    }
    const ushort last = str.at(str.size() - 1).unicode();
    if (last >= 0x4E00 && last <= 0x9FA5) {
        setText(QString());
        return;
    }
    emit textChangeSignal(m_strPreText, str);
    if (m_bRestore) {
        m_bRestore = false;
        setText(m_strPreText);
    } else {
        m_strPreText = str;
        setText(str);
    }
}

void CShortCutsLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QClipboard* clipboard = QApplication::clipboard();
    const QString saved = clipboard->text();
    // The standard menu enables Paste only if the clipboard holds text when the menu is created,
    // so it is emptied first. popup returns at once, and the text is put back while the menu is
    // open.
    clipboard->clear();
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    clipboard->setText(saved);
}

}  // namespace norva::pylon::uicore
