#pragma once

#include <QLineEdit>
#include <QString>

namespace norva::pylon::uicore {

// The field of the shortcuts page that records a key combination: it builds its text from key
// presses only ("Ctrl+A", "Shift+Alt+5", "F5") and lets the receiver of textChangeSignal refuse a
// new text with setRestore. GUI thread.
class CShortCutsLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    CShortCutsLineEdit();

    // Called by a receiver of textChangeSignal: the field goes back to the previous text.
    void setRestore(bool restore) { m_bRestore = restore; }
    QString previousText() const { return m_strPreText; }

signals:
    void textChangeSignal(const QString& preText, const QString& text);

public slots:
    void on_textChangeSlot(QString str);
    void keyPressEvent(QKeyEvent* event) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString m_strPreText;
    bool m_bRestore = false;
};

}  // namespace norva::pylon::uicore
