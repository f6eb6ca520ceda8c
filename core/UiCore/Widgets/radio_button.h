#pragma once

#include <QRadioButton>

#include "core/UiCore/Widgets/msg_deliver.h"

namespace norva::pylon::uicore {

// A radio button whose indicator images and text colour come from skin keys through one style
// sheet. A user click delivers 73 (toggled, l the new state) then 74 (clicked, l the state); a
// change by program only 73. w is the id. GUI thread.
class CRadioButton : public CMsgWidgetT<QRadioButton>
{
    Q_OBJECT

public:
    CRadioButton(const QString& text, int id, QWidget* parent = nullptr);

    // Pressed comes before hover here, unlike the style sheet's order.
    void setImageKeys(const QString& uncheckedNormal, const QString& uncheckedPressed, const QString& uncheckedHover,
                      const QString& checkedNormal, const QString& checkedPressed, const QString& checkedHover);
    // The text colour key.
    void setImageKey(const QString& key);
    void setFontKey(const QString& key);
    int id() const { return m_nId; }

public slots:
    void onClicked(bool checked);
    void onToggled(bool checked);
    void resetStyleSheet();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_nId;
    // Unchecked normal, hover, pressed; checked normal, hover, pressed.
    QString m_keys[6] = {QStringLiteral("norva_radio_uncheck_normal"), QStringLiteral("norva_radio_uncheck_hover"),
                         QStringLiteral("norva_radio_uncheck_press"),  QStringLiteral("norva_radio_check_normal"),
                         QStringLiteral("norva_radio_check_hover"),    QStringLiteral("norva_radio_check_press")};
    QString m_strColorKey;
};

}  // namespace norva::pylon::uicore
