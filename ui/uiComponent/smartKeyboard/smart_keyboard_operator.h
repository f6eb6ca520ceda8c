#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <vector>

class QLineEdit;
class QWidget;

namespace norva::pylon::ui {

class ISmartKeyboardWidget;

// Between a code entry's text field and its result popups: opens and places a popup under the
// field (above it near the screen's bottom), lets Up/Down/Return/Enter/Escape/Tab drive it while
// the field keeps the focus, and makes an open popup follow its window. GUI thread.
class CSmartKeyboardOperator : public QObject
{
    Q_OBJECT

public:
    explicit CSmartKeyboardOperator(QObject* parent = nullptr);

    void setWatchedEdit(QObject* edit);
    // A popup with no room under the field opens over this widget's top edge instead of the
    // field's (a small window around the field keeps its title in view); null: the field's.
    void setAboveWidget(QWidget* widget) { m_pAbove = widget; }
    void addWidget(ISmartKeyboardWidget* widget);
    void showSmartKeyboardWidget(int x, int y, int width, int height, QString text, int index);
    void testSmartKeyboardWidget();
    void hideWidget(int index);
    void hideAllWidgets();
    void emitChangeText(int index);
    // Return's choice: the current row of every shown popup, then the popup hidden. A popup
    // listing an older text than the field's (keys typed since its last search) searches the
    // field's text first, so the row chosen is one of what the field holds.
    void chooseCurrentRows();
    // Return before any popup opened for the keys typed: every popup searches the field's text
    // and its first row is chosen, as if it had been shown. Nothing found: sigChangeText with
    // empty texts.
    void chooseTypedText();
    void resetWidgetFilter();
    void resetTextPushed() { m_textPushed = false; }

    bool isWidgetShown(int index) const;
    bool textPushed() const { return m_textPushed; }

signals:
    void sigChangeText(QString code, QString key);
    // Escape closed the open popups.
    void sigDismissed();

public slots:
    void slotItemDoubleClicked(int nID, QString qsText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool anyShown() const;
    void chooseFor(int index, bool searchAgain);

    bool m_itemClicked = false;
    bool m_textPushed = false;
    QLineEdit* m_pEdit = nullptr;
    QPointer<QWidget> m_pAbove;
    std::vector<ISmartKeyboardWidget*> m_widgets;
    std::vector<bool> m_visible;
    QSet<QObject*> m_ancestors;
};

}  // namespace norva::pylon::ui
