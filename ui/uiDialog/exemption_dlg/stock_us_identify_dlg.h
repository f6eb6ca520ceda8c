#pragma once

#include <QString>

#include <map>
#include <memory>

#include "core/UiCore/Widgets/common_dialog.h"

class QButtonGroup;

namespace norva::pylon::datacenter {
class CIdentificationInfo;
}
namespace norva::pylon::uicore {
class CBaseWidget;
class CCheckBox;
class CLabel;
class CLineEdit;
class CPushButton;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The US non-professional subscriber declaration ("美股非专业用户身份鉴定"): four questions all
// "否", three confirmations, and unchanged data or the employment stated enable OK, which ends
// with 1 and sends the answers to the middle office on the worker; close ends with 0. The
// first-login agreement opens in a view-only CAgreementHtmlDlg once its page has arrived. GUI
// thread.
class CStockUsIdentifyDlg : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    enum
    {
        IdLink = 30000,
        IdProfession = 30001,
        IdCompanyName = 30002,
        IdCompanyIndustry = 30003,
        IdCompanyAddress = 30004,
    };

    explicit CStockUsIdentifyDlg(QWidget* parent = nullptr);
    ~CStockUsIdentifyDlg() override;

    const datacenter::CIdentificationInfo& answers() const { return *m_pInfo; }
    uicore::CPushButton* okButton() const { return m_pOk; }
    uicore::CLabel* linkLabel() const { return m_pLink; }
    uicore::CBaseWidget* employmentPanel() const { return m_pEmployment; }
    uicore::CBaseWidget* companyPanel() const { return m_pCompany; }
    uicore::CLineEdit* companyField(int id) const;
    // The first-login agreement dialog while it is open.
    QDialog* agreementDialog() const { return m_pAgreement; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotButtonClicked(int id);
    void slotCheckBox(bool checked);

private:
    void record(const QString& key, bool value);
    void evaluateOk();
    void employmentChanged(int id);
    void showAgreement();

    std::map<int, uicore::CLineEdit*> m_fields;
    uicore::CBaseWidget* m_pEmployment = nullptr;
    uicore::CBaseWidget* m_pCompany = nullptr;
    uicore::CLabel* m_pLink = nullptr;
    uicore::CPushButton* m_pOk = nullptr;
    std::shared_ptr<datacenter::CIdentificationInfo> m_pInfo;
    QDialog* m_pAgreement = nullptr;
    bool m_bFetching = false;
};

}  // namespace norva::pylon::ui
