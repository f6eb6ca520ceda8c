#pragma once

#include <QString>

#include <memory>

#include "core/UiCore/Widgets/common_dialog.h"

class QWebEngineView;
class QScrollArea;

namespace norva::pylon::datacenter {
class CFutureAgreementInfo;
}
namespace norva::pylon::uicore {
class CBaseWidget;
class CLineEdit;
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// An agreement page in a web view that runs no script and goes nowhere else. View-only (the
// start): OK ends it with 1. Form ("期货市场数据订阅协议"): OK only with a name and an address,
// then ends with 1 and the trimmed texts go to the middle office on the worker. Close ends with
// 0 and sends nothing. GUI thread.
class CAgreementHtmlDlg : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    enum
    {
        IdName = 40001,
        IdAddress = 40002,
    };

    explicit CAgreementHtmlDlg(QWidget* parent = nullptr);
    ~CAgreementHtmlDlg() override;

    void SetHtml(const QString& html);
    void setFormVisible(bool visible);
    bool isFormVisible() const;

    QWebEngineView* webView() const { return m_pView; }
    uicore::CLineEdit* nameEdit() const { return m_pName; }
    uicore::CLineEdit* addressEdit() const { return m_pAddress; }
    uicore::CPushButton* okButton() const { return m_pOk; }
    const QString& html() const { return m_strHtml; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitView();
    void updateOk();

    QWebEngineView* m_pView = nullptr;
    uicore::CLineEdit* m_pName = nullptr;
    uicore::CLineEdit* m_pAddress = nullptr;
    uicore::CBaseWidget* m_pForm = nullptr;
    uicore::CPushButton* m_pOk = nullptr;
    std::shared_ptr<datacenter::CFutureAgreementInfo> m_pInfo;
    QString m_strHtml;
};

// The real-time quote disclaimer from the config folder: quote_disclaimer_hk.txt for
// traditional Chinese, quote_disclaimer_cn.txt otherwise (English included). OK gives 102, close
// 101. A file that cannot be read (or is over 1 MiB) leaves the title bar only. GUI thread.
class CQuoteDisclaimerDlg : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    explicit CQuoteDisclaimerDlg(QWidget* parent = nullptr);

    uicore::CSimpleTextWidget* contentText() const { return m_pContent; }
    uicore::CPushButton* okButton() const { return m_pOk; }
    // The file for an interface language.
    static QString disclaimerFile(int language);

    void retranslateUi() override;

private:
    uicore::CSimpleTextWidget* m_pHeading = nullptr;
    uicore::CSimpleTextWidget* m_pContent = nullptr;
    uicore::CPushButton* m_pOk = nullptr;
};

}  // namespace norva::pylon::ui
