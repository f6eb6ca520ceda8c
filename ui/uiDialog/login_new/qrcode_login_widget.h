#pragma once

#include <QPixmap>

#include "ui/uiDialog/login_new/login_page_base.h"

namespace norva::pylon::bussiness {
class CBussinessCenter;
}

namespace norva::pylon::ui {

// The QR-code login page: a view the dialog drives (code, scan-success and refresh overlays,
// message line), the "自动登录" choice, and the saved QR user once a QR login has gone through, so
// that the next start can log in without scanning. GUI thread.
class CQRCodeLoginWidget : public CLoginPageBase
{
    Q_OBJECT

public:
    static constexpr int kCodeSize = 144;

    // Null center: the process-wide business center.
    CQRCodeLoginWidget(int pageKind, QWidget* parent = nullptr, bussiness::CBussinessCenter* center = nullptr);

    void setQRCode(const QString& text);
    const QPixmap& qrPixmap() const { return m_pixmap; }
    void setRefreshVisible(bool visible);
    void setScanSuccessVisible(bool visible);
    bool isRefreshVisible() const;
    bool isScanSuccessVisible() const;
    // Checks the box and stores the choice in the saved-user list.
    void setAutoLogin(bool on);

    uicore::CLabel* codeArea() const { return m_pCode; }
    uicore::CLabel* promptLabel() const { return m_pPrompt; }
    uicore::CLabel* refreshOverlay() const { return m_pRefresh; }
    uicore::CLabel* scanSuccessOverlay() const { return m_pScanSuccess; }
    uicore::CCheckBox* autoLoginBox() const { return m_pAutoLogin; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

public slots:
    // A QR login (or QR automatic login) has loaded its data: the user becomes the last saved one.
    void slotQRCodeSuccess();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bussiness::CBussinessCenter* m_pCenter;
    uicore::CLabel* m_pPrompt;
    uicore::CLabel* m_pCode;
    uicore::CLabel* m_pRefresh;
    uicore::CLabel* m_pScanSuccess;
    uicore::CCheckBox* m_pAutoLogin;
    QPixmap m_pixmap;
};

}  // namespace norva::pylon::ui
