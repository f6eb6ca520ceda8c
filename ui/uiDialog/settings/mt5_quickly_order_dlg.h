#pragma once

#include <QUrl>

#include "core/UiCore/Widgets/common_dialog.h"

class QWebEngineView;

namespace norva::pylon::uicore {
class CPushButton;
}

namespace norva::pylon::ui {

// Whether the one-click agreement may be loaded from the address: https with a host, or plain
// http where the configuration allows it (loopback, or allow_plain_http). Any thread.
bool quicklyOrderAgreementAllowed(const QUrl& url, bool allowPlainHttp);

// The one-click forex order agreement ("外汇快速下单协议"): the page at the configured address
// in a web view without scripts that never leaves that origin, and "确定" (result 1) or "取消"
// (result 0, also the close button). GUI thread.
class CMT5QuicklyOrderDlg : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    explicit CMT5QuicklyOrderDlg(QWidget* parent = nullptr);

    // Loads the agreement; an address that is not allowed loads nothing (logged). True when loading.
    bool loadAgreement(const QUrl& url, bool allowPlainHttp);
    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    uicore::CPushButton* okButton() const { return m_pOk; }
    uicore::CPushButton* cancelButton() const { return m_pCancel; }
    QWebEngineView* view() const { return m_pView; }

private:
    QWebEngineView* m_pView = nullptr;
    QWidget* m_pViewSlot;
    uicore::CPushButton* m_pOk;
    uicore::CPushButton* m_pCancel;
};

}  // namespace norva::pylon::ui
