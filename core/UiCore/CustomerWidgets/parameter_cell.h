#pragma once

#include <QAbstractItemDelegate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"

namespace norva::pylon::uicore {

class CMessageTip;

// A titled field for one order parameter (price, quantity, trigger price): one input rule per
// unit key turned into the editor's validator, tips under the editor for rejected input, the end of
// editing that repairs the text, and messages 0, 4, 91, 92, 96, 97 and 195 with the cell's id as w.
// Never logs. GUI thread.
class CParameterCell : public CWidgetList
{
    Q_OBJECT

public:
    using UnitStep = CLineEdit::UnitStep;

    struct UnitRule
    {
        QString unit;
        bool enabled = false;
        int type = QVariant::Int;  // 2 integer, 6 floating, 10 text
        QVariant min = 0;
        QVariant max = 0;
        QVariant step = 0;
    };

    CParameterCell(int id, const QString& title, const QString& unit, QWidget* parent = nullptr);
    CParameterCell(int id, const QString& title, const QStringList& units, QWidget* parent = nullptr);

    int id() const { return m_nId; }

    // An empty key names the one rule of a single-rule cell.
    void setDoubleRange(const QString& unit, double min, double max, double step);
    void setIntRange(const QString& unit, int min, int max, int step);
    void setTextRule(const QString& unit);
    int valueType(const QString& unit) const;
    UnitRule rule(const QString& unit) const { return m_rules.value(unit); }

    int intValue() const { return m_pEditor->intValue(); }
    double doubleValue() const { return m_pEditor->doubleValue(); }
    QString text() const { return m_pEditor->text(); }
    void setGrouping(bool on) { m_pEditor->setDigitGrouping(on); }
    // A typed number outside the range stays as typed and is told; the owner's check refuses it
    // (an order ticket must not send a quantity or price the trader did not type).
    void setKeepOutOfRange(bool keep);
    // The range tip when the shown number lies outside the current rule, else empty.
    QString outOfRangeTip() const;
    // A whole-number cell that holds a decimal as typed: "0.5" of a quantity stays so, never read
    // as 5, and its owner refuses it (wholeNumberTip).
    bool holdsFraction() const;
    // What an owner says when it refuses one: the field's name and "仅支持整数".
    static QString wholeNumberTip(const QString& name);
    // A number cell that holds a text kept as typed which is no number ("1e3", "-"): no number is
    // read out of it.
    bool holdsNoNumber() const;
    // What an owner says at the press of a text kept as typed that no order can carry, with the
    // field's name: "请输入正确的数量" for no number, "数量仅支持整数", "价格仅支持小数点后3位";
    // empty otherwise (outOfRangeTip tells the range).
    QString typedRefusalTip(const QString& name) const;
    // A required cell the trader empties stays empty: no default or bound takes the place of what
    // he cleared, and its owner refuses the order (missingTip). An optional one (a stop loss) is
    // repaired as any cell, so that emptied it reads none.
    void setRequired(bool required);
    bool isRequired() const { return m_bRequired; }
    // A required number cell (not one showing text such as "市价") that holds nothing.
    bool isMissing() const;
    // What an owner says when it refuses a missing value: "请输入" and the field's name.
    static QString missingTip(const QString& name);
    void setUnitStep(const QString& unit, const UnitStep& step) { m_pEditor->setUnitStep(unit, step); }
    UnitStep currentUnitStep() const { return m_pEditor->currentUnitStep(); }
    CLineEdit* editor() const { return m_pEditor; }
    CSimpleTextWidget* titleWidget() const { return m_pTitle; }
    CLineEditButton* leftStepButton() const { return m_pEditor->leftStepButton(); }
    CLineEditButton* rightStepButton() const { return m_pEditor->rightStepButton(); }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    virtual void setCurrentUnit(const QString& unit);
    virtual void setDoubleValue(double value);
    virtual void setIntValue(int value);
    virtual void setTextValue(const QString& text);
    virtual QString doubleRangeTip(double min, double max) const;
    virtual QString intRangeTip(int min, int max) const;

signals:
    void sigEditingFinished(const QString& text);
    void sigUnitClicked(const QString& unit);
    void commitData(QWidget* editor);
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint = QAbstractItemDelegate::NoHint);

public slots:
    void onEditingFinished();
    void slotIntInvalidate(int bottom, int top);
    void slotDoubleInvalidate(double bottom, double top);
    void slotIntInvalidMinStep(int step);
    void slotDoubleInvalidMinStep(double step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString resolveKey(const QString& unit) const;
    UnitRule& ruleFor(const QString& key);
    void applyUnitRule();
    void applyIfCurrent(const QString& key);
    void showTip(const QString& text);
    // The range tip of the current validator; empty without one.
    QString currentRangeTip() const;
    bool isOutOfRange(const QString& text) const;
    bool isNumericRule() const;
    // A text that is no number (a grouped one read as the line edit reads it is one) gives way to
    // the last good value, with the range tip; false when there was nothing to refuse.
    bool refuseNoNumber();
    // The end of editing told to the owner.
    void finishEditing();
    void rememberGoodText();
    static int decimalsOf(const QString& text);
    // The step's decimals when the cell holds a number with more of them, else -1.
    int extraDecimalsAllowed() const;
    void deliver(std::uint32_t code, std::uint32_t l);

    const int m_nId;
    CSimpleTextWidget* m_pTitle = nullptr;
    CLineEdit* m_pEditor = nullptr;
    QMap<QString, UnitRule> m_rules;
    bool m_bKeepOutOfRange = false;
    bool m_bRequired = false;
    // The editor lost the focus to a tip or another window, not to the trader.
    bool m_bFocusAway = false;
    // The shown text of the last number the owner, a step or an accepted edit left; empty at first.
    QString m_strLastGood;
    QPointer<CMessageTip> m_pTip;  // the one shown now
    int m_nTipsShown = 0;
};

// The word for the first field of an order that misses its value, each field given with the name
// its row shows ("请输入价格"); empty when none misses one. A field hidden or disabled within the
// form is not read, so it is not asked for. Every ticket and dialog refuses through here.
QString firstMissingTip(const QList<QPair<const CParameterCell*, QString>>& fields, const QWidget* within);
// The same word told in a box over `over`, which stays open for the value; false when no field
// misses one. The dialogs refuse their button press through here.
bool refuseMissing(const QList<QPair<const CParameterCell*, QString>>& fields, QWidget* over);
// The first reason a field read as above can go into no order: a missing value, then a text kept
// as typed that is none (typedRefusalTip), then (firstRefusalTip only) a number outside its range;
// empty when none. A form whose button waits for a valid value enables it for the first two,
// which the press tells.
QString firstTypedRefusalTip(const QList<QPair<const CParameterCell*, QString>>& fields, const QWidget* within);
QString firstRefusalTip(const QList<QPair<const CParameterCell*, QString>>& fields, const QWidget* within);
// The same told in a box over `over`; false when every field holds a value. The order pad and the
// MT5 dialogs refuse their press through here.
bool refuseEntries(const QList<QPair<const CParameterCell*, QString>>& fields, QWidget* over);

}  // namespace norva::pylon::uicore
