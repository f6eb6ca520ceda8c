#pragma once

#include "core/UiCore/Widgets/common_dialog.h"

namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

// The customer-service contacts for a futures account whose trade password the broker resets by
// hand: two telephone numbers and two e-mail addresses from the Commons settings. OK (102) ends
// it through the dialog's own handling.
class CForgetPswFuture : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    explicit CForgetPswFuture(QWidget* parent = nullptr);

    void retranslateUi() override;

    uicore::CPushButton* okButton() const { return m_pOk; }
    // 0 account and trade, 1 app support, 2 e-mail for Hong Kong clients, 3 for other clients.
    uicore::CSimpleTextWidget* labelText(int row) const { return m_labels[row]; }
    uicore::CSimpleTextWidget* valueText(int row) const { return m_values[row]; }

private:
    uicore::CPushButton* m_pOk;
    uicore::CSimpleTextWidget* m_labels[4];
    uicore::CSimpleTextWidget* m_values[4];
};

}  // namespace norva::pylon::ui
