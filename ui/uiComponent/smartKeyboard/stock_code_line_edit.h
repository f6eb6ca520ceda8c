#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include "core/UiCore/Widgets/base_widget.h"

class QLineEdit;
#include "ui/uiComponent/smartKeyboard/hpf_smart_keyboard_model.h"

namespace norva::pylon::uicore {
class CLineEdit;
class CMessageTip;
}

namespace norva::pylon::ui {

class CSmartKeyboardOperator;
class CStockCodeSmartKeyboardWidget;

// The instrument code field of the tool bar, the order tickets and the keyboard assistant: 750 ms
// after the first keystroke its popup lists the matching instruments (at most one filter run per
// 750 ms while typing goes on); a choice puts the code into the field and the name beside it,
// emits sigCodeFinished and delivers 5000003 "EXCHANGE|code" with the entry's id. GUI thread.
class CStockCodeLineEdit : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kFilterIntervalMs = 750;

    CStockCodeLineEdit(int id, int marketKind, const char* bgImageKey, int x1, int x2, int y1, int y2,
                       QWidget* parent = nullptr);
    ~CStockCodeLineEdit() override;

    // key: the cache key ("SEHK00700"); notify: 5000003 when set, else 5000004. An instrument the
    // trader's typed choice replaced, sent again before the trader touched anything outside the
    // field, is a late answer of the windows around and is ignored.
    void setCode(const QString& key, bool notify);
    QString getCode() const { return m_strCode; }
    SmartKeyboardInstrument getInstrumentInfo() const;
    void setPlaceholderText(const QString& text);
    void setDropDownVisible(bool visible);
    void setIconButton(const char* imageKey);
    // Off: a choice empties the field again once its message is sent (the tool bar's search box,
    // ready for the next code); on (the default): the field keeps the chosen code.
    void setKeepSelection(bool keep) { m_bKeepSelection = keep; }
    bool keepSelection() const { return m_bKeepSelection; }
    void inputText(const QString& text);
    // The field stands for no instrument an order may be formed for: it shows a code typed and
    // not taken (an order would be for the held instrument while the trader typed another).
    // Leaving the field gives such a code up first, visibly.
    bool typedCodePending() const;

    uicore::CLineEdit* lineEdit() const { return m_pEdit; }
    CSmartKeyboardOperator* keyboardOperator() const { return m_pOperator; }
    CStockCodeSmartKeyboardWidget* popup() const { return m_pPopup; }
    QTimer* filterTimer() { return &m_filterTimer; }
    int id() const { return m_nId; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    // The held instrument's name again, in the language now chosen.
    void retranslateUi() override;
    void updateSkin(int a, int b) override;
    using uicore::CBaseWidget::updateSkin;

signals:
    void sigCodeFinished();

public slots:
    void slotChangeText(QString qsText, QString qsParam);
    // Typing given up (Escape, or the keyboard gone elsewhere): the field shows the held
    // instrument's code again (empty without one), all selected, and no list opens for what was
    // typed.
    void restoreShownCode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFilterTimer();
    // Keys typed since the held instrument was chosen or set: the field no longer shows its code,
    // or a search for them is due.
    bool typedSinceChoice() const;
    // The keyboard goes somewhere other than the field, its list or a tip over it.
    bool focusLeaves(Qt::FocusReason reason) const;
    void postCode(std::uint32_t code, const norva::common::InstrumentInfo& instrument);
    // The field shows the current instrument's name (its units) only beside that instrument's
    // code: a text typed since has no name.
    void setShownUnits(const QStringList& units);
    void matchUnitsToText();
    void installIcons();
    // Watches the whole application for the trader's next press outside the field while an
    // instrument replaced is remembered.
    void watchPresses();
    bool isOwnWidget(const QObject* object) const;
    void onPressElsewhere();

    int m_nId;
    uicore::CLineEdit* m_pEdit = nullptr;
    CSmartKeyboardOperator* m_pOperator = nullptr;
    CStockCodeSmartKeyboardWidget* m_pPopup = nullptr;  // owned: a separate window
    CHpfSmartKeyboardTableModel* m_pModel = nullptr;    // owned
    CHpfSmartKeyboarTraits* m_pTraits = nullptr;        // owned by the model
    QString m_strCode;
    QString m_strShownCode;  // the key the field's code and units were last written for
    QStringList m_units;     // that instrument's, shown beside its code
    QTimer m_filterTimer;
    QPointer<uicore::CMessageTip> m_pTip;  // the last "nothing matched" told
    bool m_bDropDownVisible = true;
    bool m_bKeepSelection = true;
    // Instruments the trader's typed choices replaced since the last press outside the field.
    QStringList m_replaced;
    bool m_bWatchingPresses = false;
};

// The tool bar's search box: an entry of that id with parent as its parent, the search icon on the
// left, no drop-down, 220 x 24; returns its field (the tool bar sets the placeholder). GUI thread.
QLineEdit* makeToolBarCodeEntry(int id, QWidget* parent);

}  // namespace norva::pylon::ui
