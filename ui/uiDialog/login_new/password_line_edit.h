#pragma once

#include "core/UiCore/Widgets/line_edit.h"

namespace norva::pylon::ui {

// The password field of the login, reset and password pages: hidden echo, no input method and no
// context menu (nothing to copy out), and an eye button that shows the text while it is on.
// GUI thread.
class CPassword_LineEdit : public uicore::CLineEdit
{
    Q_OBJECT

public:
    CPassword_LineEdit(int id, QWidget* parent = nullptr);

    uicore::CPushButton* eyeButton() const { return m_pEye; }

signals:
    void sigEyeBtnClicked(bool checked);

private slots:
    void onEyeToggled(bool checked);

private:
    uicore::CPushButton* m_pEye;
};

}  // namespace norva::pylon::ui
