#pragma once

#include <functional>

#include <QUrl>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CCheckBox;
class CLabel;
class CLineEdit;
class CPushButton;
class CSimpleTextWidget;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The second settings page: one-click forex orders (switched on only after the agreement is
// accepted) and the option trade alert with its multiple (2 to 10). "确定" and "应用" store only
// with a valid multiple; otherwise the red hint shows and the dialog stays open. GUI thread.
class CSettingsTradeWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    enum Control
    {
        IdQuicklyOrder = 2001,
        IdPriceCheck = 2002,
        IdPriceCheckTime = 2003,
    };
    // Runs the agreement at the address modally: 1 accepted, anything else refused.
    using AgreementRunner = std::function<int(const QUrl& url)>;

    explicit CSettingsTradeWidget(QWidget* parent = nullptr);

    // Tests: replaces the agreement dialog; an empty runner restores it.
    static void setAgreementRunner(AgreementRunner runner);

    void retranslateUi() override;
    using CBaseWidget::updateSkin;
    void updateSkin() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CCheckBox* quicklyOrderBox() const { return m_pQuicklyOrder; }
    uicore::CCheckBox* priceCheckBox() const { return m_pPriceCheck; }
    uicore::CLineEdit* multipleEdit() const { return m_pMultiple; }
    uicore::CLabel* errorLabel() const { return m_pError; }
    uicore::CPushButton* button(int id) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void loadSettings();
    void askAgreement();
    // The multiple read as the ticket cells read numbers, and from 2 to 10.
    bool multipleInRange() const;
    void showError();
    bool storeChoices();

    uicore::CWidgetList* m_pPageList;
    uicore::CWidgetList* m_pAlertRow;
    uicore::CSimpleTextWidget* m_pOrderTitle;
    uicore::CCheckBox* m_pQuicklyOrder;
    uicore::CSimpleTextWidget* m_pAlertTitle;
    uicore::CCheckBox* m_pPriceCheck;
    uicore::CLineEdit* m_pMultiple;
    uicore::CLabel* m_pAlertText;
    uicore::CLabel* m_pError;
    uicore::CPushButton* m_buttons[3];
    int m_nQuicklyOrder = -1;
};

}  // namespace norva::pylon::ui
