#pragma once

#include <QPointer>
#include <QStringList>

#include <memory>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::uicore {

// Set true on an edit that shows a date and a time of day: a date from its pad keeps the time.
inline constexpr char kKeepTimeOfDayProperty[] = "norvaKeepTimeOfDay";

// An on-screen input pad: a frameless tool window over a nine-grid background that writes into its
// edit only through its three signals. Keyboard types: 0 full keyboard, 1 digits, 2 amounts, 3 price
// steps, 4 calendar, 5 time. GUI thread.
class ISoftKeyboardWidget : public CBaseWidget
{
    Q_OBJECT

public:
    ISoftKeyboardWidget(const char* imageKey, int x1, int x2, int y1, int y2, QWidget* parent = nullptr);
    ~ISoftKeyboardWidget() override;

    virtual int keyboardType() const = 0;

signals:
    void sigResetText(const QString& text);   // the edit's whole text
    void sigSelectText(const QString& text);  // appended to the edit
    void sigBackspace();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CJiuGongImage> m_pBackground;
};

// A key of the full keyboard. Key types: 0 special key with a fixed caption, 1 letter, 2 symbol,
// 3 digit row; types 2 and 3 paint both characters.
class CSoftKeyboardKey : public CPushButton
{
    Q_OBJECT

public:
    enum KeyType
    {
        SpecialKey = 0,
        LetterKey = 1,
        SymbolKey = 2,
        DigitRowKey = 3,
    };

    CSoftKeyboardKey(const QString& primary, const QString& secondary, int keyType, int id, QWidget* parent = nullptr);
    CSoftKeyboardKey(const QString& caption, int id, QWidget* parent = nullptr);
    ~CSoftKeyboardKey() override;

    void setShifted(bool shifted);
    bool isShifted() const { return m_bShifted; }
    int keyType() const { return m_nKeyType; }
    const QString& primaryText() const { return m_strPrimary; }
    const QString& secondaryText() const { return m_strSecondary; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override { CPushButton::mouseMoveEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { CPushButton::mouseReleaseEvent(event); }

private:
    void init();

    QString m_strPrimary;
    QString m_strSecondary;
    int m_nKeyType;
    bool m_bShifted = false;
    std::unique_ptr<CNStateJiuGongImage> m_pFace;
};

// A key of the small pads: one caption in the normal keyboard font.
class CSoftPushKey : public CPushButton
{
    Q_OBJECT

public:
    CSoftPushKey(const QString& caption, int id, QWidget* parent = nullptr);
    ~CSoftPushKey() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override { CPushButton::mouseReleaseEvent(event); }

private:
    std::unique_ptr<CNStateJiuGongImage> m_pFace;
};

// Applies a pad's signals to its line edit, places and opens the pad under the edit (above it when
// there is no room below) and closes it when the focus leaves the edit and the pad, from either of
// them. Owns neither.
class CSoftKeyboardOperator : public QObject
{
    Q_OBJECT

public:
    explicit CSoftKeyboardOperator(QObject* parent = nullptr);

    void attachKeyboard(QWidget* pad);
    void attachLineEdit(QLineEdit* edit);
    void detach();
    void toggleKeyboard();
    bool isKeyboardShown() const { return m_bShown; }

public slots:
    void slotResetText(const QString& qsText);
    void slotSelectText(const QString& qsText);
    void slotBackspace();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool focusInside(const QWidget* focus) const;

    bool m_bShown = false;
    QPointer<QLineEdit> m_pLineEdit;
    QPointer<QWidget> m_pPad;
};

// A line edit with its own pad of a keyboard type, opened by the icon button (id 0), and an
// optional unit button (id 1) that cycles the unit texts and passes code 5 (w 1) up.
class CSoftKeyboardLineEdit : public CLineEdit
{
    Q_OBJECT

public:
    CSoftKeyboardLineEdit(QWidget* parent, int keyboardType, int id, const QStringList& units);
    ~CSoftKeyboardLineEdit() override;

    void setIconImage(const QString& key);
    ISoftKeyboardWidget* keyboard() const { return m_pKeyboard; }
    CSoftKeyboardOperator* keyboardOperator() const { return m_pOperator; }
    CPushButton* softIconButton() const { return m_pIcon; }
    CPushButton* softUnitButton() const { return m_pUnit; }
    QString currentUnitText() const { return m_units.value(m_nUnitIndex); }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigSetText(const QString& text);

public slots:
    void slotResetText(const QString& qsText);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override { CLineEdit::focusOutEvent(event); }
    // The pad's icon and the unit button at the right end.
    int trailingReserve() const override;

private:
    ISoftKeyboardWidget* m_pKeyboard = nullptr;
    CSoftKeyboardOperator* m_pOperator = nullptr;
    CPushButton* m_pIcon = nullptr;
    CSmallNormalButton* m_pUnit = nullptr;
    QStringList m_units;
    int m_nUnitIndex = 0;
};

// The pad of a keyboard type as the edit's child; null for a type without one.
ISoftKeyboardWidget* createSoftKeyboard(int keyboardType, QWidget* parent);

}  // namespace norva::pylon::uicore
