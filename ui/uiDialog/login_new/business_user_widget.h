#pragma once

#include <QStringList>

#include "bussiness/services/login_status.h"
#include "core/UiCore/Widgets/base_dialog.h"

class QButtonGroup;
class QScrollArea;

namespace norva::pylon::bussiness {
class CBussinessCenter;
}
namespace norva::pylon::uicore {
class CLabel;
class CPushButton;
}

namespace norva::pylon::ui {

// The company chooser of an enterprise account: one button per company of the authentication
// client's list; confirm sends the chosen company's uuid up the parent's chain (5, 119, 144 for a
// login or 145 for a reset) and closes. Each button keeps the uuid of its own company, so two
// companies of one name stay apart. GUI thread.
class CBusinessUserWidget : public uicore::CCustomDialog
{
    Q_OBJECT

public:
    // Null center: the process-wide business center.
    explicit CBusinessUserWidget(QWidget* parent = nullptr, bussiness::CBussinessCenter* center = nullptr);

    // 0 for a login, anything else for a password reset.
    void setMode(int mode);
    int mode() const { return m_nMode; }
    QString selectedCompanyId() const;
    QString title() const;
    QList<uicore::CPushButton*> companyButtons() const { return m_buttons; }
    uicore::CPushButton* confirmButton() const { return m_pConfirm; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    void slotShowLoginStatus(norva::pylon::proxy::EProxyConnectionStatus eStatus, QString sDescription);

private:
    void buildUi();
    void fillCompanies();
    void addCompanyButton(const QString& name, const QString& uuid);
    void finish();

    bussiness::CBussinessCenter* m_pCenter;
    int m_nMode = 0;
    uicore::CLabel* m_pTitle = nullptr;
    uicore::CPushButton* m_pConfirm = nullptr;
    uicore::CPushButton* m_pClose = nullptr;
    QButtonGroup* m_pGroup = nullptr;
    QWidget* m_pList = nullptr;
    QScrollArea* m_pScroll = nullptr;
    QList<uicore::CPushButton*> m_buttons;
    QStringList m_uuids;  // per button, in the same order
    bool m_bTitled = false;
};

}  // namespace norva::pylon::ui
