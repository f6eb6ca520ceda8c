#pragma once

#include <QComboBox>

#include <functional>

#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/msg_deliver.h"

class QLineEdit;
class QListWidget;
class QTimer;

namespace norva::pylon::uicore {

class CPushButton;

// A combo box whose Qt signals climb the message chain with its id as w: 62 and 63 on a change of
// the current index, 64 and 65 when the user activates an item, 66 on an edit, 67 on focus out,
// 68 when the popup closes. The value (an owner's number, -1 by default) travels as l or as
// decimal text. GUI thread.
class CComboBox : public CMsgWidgetT<QComboBox>
{
    Q_OBJECT

public:
    using ActivationCallback = std::function<void(int index, const QString& text)>;

    explicit CComboBox(int id, QWidget* parent = nullptr);

    int id() const { return m_nId; }
    void setValue(int value) { m_nValue = value; }
    int value() const { return m_nValue; }
    // Called after 64 with the activated index and its text.
    void setActivationCallback(ActivationCallback callback) { m_callback = std::move(callback); }

    void hidePopup() override;

public slots:
    void slotIndexChanged(int index);
    void slotIndexChanged(const QString& text);
    void slotItemActivated(int index);
    void slotItemActivated(const QString& text);
    void slotEditTextChanged(const QString& text);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_nId;
    int m_nValue = -1;
    ActivationCallback m_callback;
};

// The account chooser of the trade bar: an editable box showing an account text (elided by its
// owner, the full text then as a tool tip); a press on the text opens or closes the list, and a
// second toggle within 150 ms is ignored, so the press that closes the popup never reopens it.
class CAccountComboBox : public CComboBox
{
    Q_OBJECT

public:
    explicit CAccountComboBox(int id, QWidget* parent = nullptr);

    // No messages; with fit the box is fixed to the width at which the text shows whole in its
    // field (what the style's frame, padding and arrow take around it, 20 pixels at least), and
    // kept so when the style sheet or the font changes.
    void setEditText(const QString& text, bool fitWidth);
    void setToolTipText(const QString& text) { m_strFullText = text; }
    const QString& toolTipText() const { return m_strFullText; }
    bool isPopupOpen() const { return m_bPopupOpen; }

    void showPopup() override;
    void hidePopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitWidthTo(const QString& text);

    bool m_bPopupOpen = false;
    QTimer* m_pGuard;
    QString m_strFullText;
    bool m_bFitted = false;
    QString m_strFitted;
};

class CCustomComboBox;

// A painted row of a CCustomComboBox's list, with an optional delete button (id 100001). A press
// and release on it delivers 71, the button 72, both with the row text; they reach the box even
// after the list has adopted the row.
class CBoxItem : public CBaseWidget
{
    Q_OBJECT

public:
    enum Layout
    {
        TextOnly = 0,
        SecondTextLeft = 1,
    };
    static constexpr int kDeleteButtonId = 100001;

    explicit CBoxItem(CCustomComboBox* box);

    void setText(const QString& text) { m_strText = text; }
    const QString& text() const { return m_strText; }
    void setSecondText(const QString& text) { m_strSecondText = text; }
    const QString& secondText() const { return m_strSecondText; }
    void setRowLayout(int layout) { m_nLayout = layout; }
    void setDeleteVisible(bool on);
    CPushButton* deleteButton() const { return m_pDelete; }
    bool isHovered() const { return m_bHovered; }
    // The box is going: nothing may be delivered to it any more.
    void detachFromBox() { fixNextDeliver(nullptr); }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CPushButton* m_pDelete;
    bool m_bPressed = false;
    bool m_bHovered = false;
    QString m_strText;
    QString m_strSecondText;
    int m_nLayout = TextOnly;
};

// An editable combo box whose popup is a list of CBoxItem rows, for values entered before (saved
// login names): a chosen row fills the edit field (71 from the box with its id), a row's delete
// button removes the first row of that text (72 goes on up). GUI thread.
class CCustomComboBox : public CMsgWidgetT<QComboBox>
{
    Q_OBJECT

public:
    explicit CCustomComboBox(int id, QWidget* parent = nullptr);
    ~CCustomComboBox() override;

    void addItem(const QString& text, const QString& secondText = QString());
    void setItem(int index, const QString& text, const QString& secondText = QString());
    // 0: the default width.
    void setPopupWidth(int width);
    void setTextMargins(int left, int top, int right, int bottom);
    // Copied into rows added afterwards.
    void setShowDeleteButtons(bool on) { m_bShowDelete = on; }
    void setRowLayout(int layout) { m_nRowLayout = layout; }

    int id() const { return m_nId; }
    int rowCount() const;
    CBoxItem* row(int index) const;
    QListWidget* listWidget() const { return m_pList; }
    QLineEdit* edit() const { return m_pEdit; }

    void showPopup() override;
    void hidePopup() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotEditTextChanged(const QString& text);

private:
    CBoxItem* makeRow(const QString& text, const QString& secondText);
    void removeRow(const QString& text);

    QListWidget* m_pList;
    int m_nPopupWidth = 0;
    int m_nId;
    bool m_bShowDelete = false;
    int m_nRowLayout = CBoxItem::TextOnly;
    QLineEdit* m_pEdit;
};

}  // namespace norva::pylon::uicore
