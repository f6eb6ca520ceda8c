#pragma once

#include <QList>
#include <QMap>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

class CQRCodeDialog;

// The page the trading widget shows while the data center holds no trade account of the current
// kind: three feature cards and "立即开户", which opens the forex open-account address in the
// browser (kind 3) or the account-opening QR code (stock, futures). Without a button for a company
// user. GUI thread.
class CPanelNoAcc : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kOpenAccountId = 264;

    explicit CPanelNoAcc(QWidget* parent = nullptr);

    void createUI();
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // 1 stock, 2 futures, 3 forex; set by the trading widget each time it shows the page.
    int accountType() const { return m_nAccountType; }
    void setAccountType(int type) { m_nAccountType = type; }

    uicore::CPushButton* openAccountButton() const { return m_pOpenAccount; }
    CQRCodeDialog* qrCodeDialog() const { return m_pQrCode; }
    QList<uicore::CSimpleTextWidget*> cardTexts(int card) const { return m_cards.value(card); }

private:
    QMap<int, QList<uicore::CSimpleTextWidget*>> m_cards;
    uicore::CPushButton* m_pOpenAccount = nullptr;
    CQRCodeDialog* m_pQrCode = nullptr;
    int m_nAccountType = 0;
};

}  // namespace norva::pylon::ui
