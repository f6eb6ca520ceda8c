#pragma once

#include <QCheckBox>

#include "core/UiCore/Widgets/msg_deliver.h"

namespace norva::pylon::uicore {

// A check box whose indicator images and caption colour come from skin keys through one style
// sheet. A user click delivers 59 (state) then 58 (clicked); a change by program only 59; focus
// gives 0 and 60, losing it 61. Not re-skinned by itself: owners call a setter again. GUI thread.
class CCheckBox : public CMsgWidgetT<QCheckBox>
{
    Q_OBJECT

public:
    CCheckBox(int id, const QString& caption, QWidget* parent = nullptr);

    void setImageKeys(const QString& checked, const QString& checkedHover, const QString& checkedPressed,
                      const QString& checkedDisabled, const QString& unchecked, const QString& uncheckedHover,
                      const QString& uncheckedPressed, const QString& uncheckedDisabled);
    void setTextColorKey(const QString& key);
    int id() const { return m_nId; }

signals:
    void sigClicked(int id, const QString& caption, bool checked);

public slots:
    void slotChecked(bool checked);
    void slotStateChanged(int state);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyStyle();

    int m_nId;
    QString m_strCaption;
    QString m_checkedKeys[4] = {QStringLiteral("img_chk_check"), QStringLiteral("img_chk_check_hover"),
                                QStringLiteral("img_chk_check_pressed"), QStringLiteral("img_chk_check_disable")};
    QString m_uncheckedKeys[4] = {QStringLiteral("img_chk_uncheck"), QStringLiteral("img_chk_uncheck_hover"),
                                  QStringLiteral("img_chk_uncheck_pressed"), QStringLiteral("img_chk_uncheck_disable")};
    QString m_strColorKey = QStringLiteral("clr_checkbox_text");
};

}  // namespace norva::pylon::uicore
