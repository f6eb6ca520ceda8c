#pragma once

#include "core/UiCore/Widgets/labels.h"

namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
class CLabel;
}

namespace norva::pylon::ui {

// The card over a panel-group window of a user without a forex account: "立即开通" opens the
// configured account-opening page in the browser; both buttons ask the owner to close the card
// (5000001 with the owner id). Nothing the card's children send climbs past it.
class COpenMt5AccountWidget : public uicore::CImageWidget
{
    Q_OBJECT

public:
    enum
    {
        CloseId = 101,
        OpenId = 10001,
    };

    COpenMt5AccountWidget(int ownerId, QWidget* parent = nullptr);

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CPushButton* closeButton() const { return m_pClose; }
    uicore::CPushButton* openButton() const { return m_pOpen; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_nOwnerId;
    uicore::CSimpleTextWidget* m_pTitle;
    uicore::CPushButton* m_pClose;
    uicore::CSimpleTextWidget* m_pText;
    uicore::CPushButton* m_pOpen;
    uicore::CLabel* m_pLogo;
};

}  // namespace norva::pylon::ui
