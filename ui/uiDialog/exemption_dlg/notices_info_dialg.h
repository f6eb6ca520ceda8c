#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "core/UiCore/Widgets/common_dialog.h"
#include "datacenter/data_sub.h"

class QTextBrowser;
class QWebEngineView;

namespace norva::pylon::datacenter {
class CGuiRecordRelay;
class NoticeTask;
}  // namespace norva::pylon::datacenter
namespace norva::pylon::uicore {
class CPushButton;
}

namespace norva::pylon::ui {

// The notice as HTML: title and content escaped, "[text](address)" a link only for an http or
// https address.
QString noticeHtml(const QString& title, const QString& content, const QString& titleColor,
                   const QString& contentColor);

// The broker's notices ("公告") one at a time in the interface language, stepping with
// "上一条" / "下一条", following the stored list while open and closing when it becomes empty. A
// clicked link goes to the desktop's browser, http and https only. GUI thread.
class CNoticesInfoDialg : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    enum
    {
        IdPrevious = 16777217,
        IdNext = 16777218,
    };
    // Texts longer than this are cut: a server's notice is shown, never trusted in size.
    static constexpr int kMaxNoticeChars = 64 * 1024;

    explicit CNoticesInfoDialg(QWidget* parent = nullptr);
    ~CNoticesInfoDialg() override;

    void showNotice(const QString& title);

    QTextBrowser* textView() const { return m_pText; }
    uicore::CPushButton* previousButton() const { return m_pPrevious; }
    uicore::CPushButton* nextButton() const { return m_pNext; }
    unsigned currentIndex() const { return m_nIndex; }
    int noticeCount() const { return static_cast<int>(m_notices.size()); }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

signals:
    void sigNoticeData(std::shared_ptr<google::protobuf::Message> record);

public slots:
    void slotPushNoticeData(std::shared_ptr<google::protobuf::Message> priceData);
    void NOticeUpdateUISlot();

private:
    void showCurrent();
    QString titleOf(const datacenter::NoticeTask& notice) const;
    QString contentOf(const datacenter::NoticeTask& notice) const;

    uicore::CPushButton* m_pPrevious = nullptr;
    uicore::CPushButton* m_pNext = nullptr;
    QTextBrowser* m_pText = nullptr;
    std::shared_ptr<datacenter::CGuiRecordRelay> m_relay;
    std::vector<datacenter::RecordHandle> m_subscriptions;
    std::vector<std::shared_ptr<datacenter::NoticeTask>> m_notices;
    unsigned m_nIndex = 0;
    int m_nLanguage = 0;
    QString m_strTitleColor;
    QString m_strContentColor;
};

class CWebLoadGuard;

// One news article page in a bare window; only http and https addresses are loaded. Escape closes
// it as its close button does, wherever the focus is in it; a page that cannot be opened says so.
// GUI thread.
class CNewsInfoDialg : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    explicit CNewsInfoDialg(QWidget* parent = nullptr);

    // False (nothing loaded) for an address that is not http or https.
    bool loadUrl(const QString& address);
    QWebEngineView* webView() const { return m_pView; }
    CWebLoadGuard* loadGuard() const { return m_pLoadGuard; }

private:
    QWebEngineView* m_pView = nullptr;
    CWebLoadGuard* m_pLoadGuard = nullptr;
};

}  // namespace norva::pylon::ui
