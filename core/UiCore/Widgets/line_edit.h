#pragma once

#include <QLineEdit>
#include <QMap>
#include <QStringList>

#include "core/UiCore/Skin/bg_painter.h"
#include "core/UiCore/Widgets/msg_deliver.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/skin_interfaces.h"

class QTimer;

namespace norva::pylon::uicore {

// The small button of the line edit's steps and units.
class CLineEditButton : public CPushButton
{
    Q_OBJECT

public:
    CLineEditButton(int id, QWidget* parent = nullptr);
};

// The one-line text field of the program: a hint while empty, a typed value (integer, double or
// text) with optional thousands separators, a unit shown as text or cycled by a button, per-unit
// steps by two buttons, the wheel and "+", "=", "-", auto-repeat while a step button is held,
// select-all on focus, and messages 78-84, 92, 93, 4 and 195 to its ancestors with its id as w.
// Its text is never logged. GUI thread.
class CLineEdit : public CMsgWidgetT<QLineEdit>, public CJiuGongBgPainter, public ISkin
{
    Q_OBJECT
    Q_INTERFACES(norva::pylon::uicore::ISkin)
    // What it paints beside its text (a code's name), for tools that read the widgets.
    Q_PROPERTY(QStringList units READ units)

public:
    struct UnitStep
    {
        bool enabled = false;
        double step = 0;
    };

    enum ValueType
    {
        ValueText = 10,
        ValueInt = 2,
        ValueDouble = 6,
    };

    enum ButtonId
    {
        UnitButtonId = 0,
        IconButtonId = 999,
        IncreaseButtonId = 1000,
        DecreaseButtonId = 1001,
    };

    explicit CLineEdit(int id, QWidget* parent = nullptr);
    CLineEdit(int id, const char* bgImageKey, int x1, int x2, int y1, int y2, QWidget* parent = nullptr);
    ~CLineEdit() override;

    virtual void setDoubleValue(double value);
    virtual void setIntValue(int value);
    virtual void setStringValue(const QString& value);
    void setIntValueNoCheck(int value);
    int intValue() const;
    double doubleValue() const;
    int valueType() const { return m_nValueType; }
    int id() const { return m_nId; }

    QString addGroupSeparators(const QString& text) const;
    QString stripGroupSeparators(const QString& text) const;
    void setDigitGrouping(bool on) { m_bDigitGrouping = on; }
    void setSelectAllOnFocus(bool on) { m_bSelectAllOnFocus = on; }
    void setValidationTips(bool on) { m_bValidationTips = on; }
    // A "-" just stepped the whole value selected: a digit typed next makes it the sign instead.
    bool signPending() const { return m_bSignPending; }

    void setBgImage(const char* key, int x1, int x2, int y1, int y2);
    void setTextColorKey(const QString& key);
    void setHintText(const QString& text);
    void setHintColorKey(const QString& key);
    void setHintFontKey(const QString& key);
    void setUnitColorKey(const QString& key);
    void setUnitFontKey(const QString& key);
    void setIconButton(bool show, const QString& imageKey);

    void setUnits(const QStringList& units);
    const QStringList& units() const { return m_units; }
    void setCurrentUnit(const QString& unit);
    QString currentUnit() const;
    void setUnitsVisible(bool visible);
    void setUnitStep(const QString& unit, const UnitStep& step);
    UnitStep currentUnitStep() const;
    CLineEditButton* leftStepButton() const { return m_pDecreaseButton; }
    CLineEditButton* rightStepButton() const { return m_pIncreaseButton; }
    CLineEditButton* unitButton() const { return m_pUnitButton; }
    CPushButton* iconButton() const { return m_pIconButton; }

    // The message the validation slots show (or would show with the tips off).
    const QString& lastValidationTip() const { return m_strLastTip; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void updateSkin() override;

public slots:
    virtual void slotEditingFinished();
    void slotTextEdited(const QString& text);
    void slotTextChanged(const QString& text);
    void slotReturnPressed();
    void slotTimeout();
    void slotIntInvalidate(int bottom, int top);
    void slotDoubleInvalidate(double bottom, double top);
    void slotIntInvalidMinStep(int step);
    void slotDoubleInvalidMinStep(double step);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    void updateLayout();
    // Room a subclass's own widgets take at the right end, kept clear of the text.
    virtual int trailingReserve() const { return 0; }

private:
    void applyTextColor();
    void commonSetup();
    void send(std::uint32_t code, std::uint32_t l, const QString& text, bool withSelf);
    // selected: the whole value is selected again after the step.
    void step(bool increase, bool selected);
    void applyText(QString text, bool check);
    int doubleDecimals() const;
    void showValidationTip(const QString& text, int duration);

    int m_nId;
    int m_nValueType = ValueText;
    CLineEditButton* m_pUnitButton = nullptr;
    QStringList m_units;
    int m_nCurrentUnit = -1;
    bool m_bUnitsShown = true;
    QMap<QString, UnitStep> m_unitSteps;
    CLineEditButton* m_pIncreaseButton = nullptr;
    CLineEditButton* m_pDecreaseButton = nullptr;
    CPushButton* m_pIconButton = nullptr;
    QString m_strBgImageKey;
    int m_nX1 = -1;
    int m_nX2 = -1;
    int m_nY1 = -1;
    int m_nY2 = -1;
    QString m_strHint;
    QString m_strHintColorKey = QStringLiteral("clr_lineedit_hint_text");
    QString m_strHintFontKey = QStringLiteral("fnt_default_normal");
    QString m_strUnitColorKey = QStringLiteral("clr_default");
    QString m_strTextColorKey;
    QString m_strUnitFontKey = QStringLiteral("fnt_default_normal");
    bool m_bSelectPending = true;
    bool m_bSelectAllOnFocus = true;
    bool m_bStepUp = true;
    bool m_bIconShown = false;
    QTimer* m_pRepeatTimer = nullptr;
    bool m_bFirstRepeat = true;
    bool m_bRepeatFired = false;
    bool m_bContextMenuShown = false;
    bool m_bValidationTips = false;
    bool m_bDigitGrouping = false;
    // The last key was a "-" that stepped the whole value selected.
    bool m_bSignPending = false;
    QString m_strLastTip;
};

// The width a line edit's style leaves inside rect for its text and text margins, as its paint
// event lays the text out (style sheet borders and padding included).
int lineEditContentsWidth(const QLineEdit* edit, const QRect& rect);

}  // namespace norva::pylon::uicore
