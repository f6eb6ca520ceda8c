#pragma once

// The version update dialog: the offer of a newer version, the installer download with its
// progress, and the up-to-date view; and the small "finished" notice. GUI thread; the download
// reports from its worker only through the queued sigUpdate.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/UiCore/Widgets/common_dialog.h"
#include "ui/uiMain/main_window_hooks.h"

class QPlainTextEdit;

namespace norva::base {
class VersionMsg;
}

namespace norva::pylon::uicore {
class CImageWidget;
class CProgressBar;
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// How the page starts and stops the installer download; empty members go to the login
// facade's. start returns at once; its callback runs on the downloader's worker.
struct UpgradeDownload
{
    using Progress = std::function<void(std::int64_t total, std::int64_t finish, std::string text)>;
    std::function<void(Progress)> start;
    std::function<void()> stop;
};

class CUpgradePage : public uicore::CCommonDialog, public IUpgradePage
{
    Q_OBJECT

public:
    enum Result
    {
        ResultInstall = 20001,  // the installer is downloaded and checked
        ResultClosed = 20002,
        ResultQuit = 20005,  // a mandatory update refused
    };
    enum ButtonId
    {
        OkId = 20001,
        CancelId = 20002,
    };

    explicit CUpgradePage(QWidget* parent = nullptr, UpgradeDownload download = {});
    ~CUpgradePage() override;

    void setUpToDateMode(bool upToDate);
    // A null record changes nothing.
    void setVersionInfo(std::shared_ptr<norva::base::VersionMsg> version);

    // IUpgradePage: 0 the offer, 1 up to date.
    void setUpgradeMode(int mode) override { setUpToDateMode(mode == 1); }
    void setVersionMessage(std::shared_ptr<norva::base::VersionMsg> version) override
    {
        setVersionInfo(std::move(version));
    }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    int mode() const { return m_nMode; }
    uicore::CSimpleTextWidget* headline() const { return m_pHeadline; }
    uicore::CSimpleTextWidget* versionLine() const { return m_pVersionLine; }
    uicore::CSimpleTextWidget* logoCaption() const { return m_pLogoCaption; }
    uicore::CSimpleTextWidget* percentText() const { return m_pPercent; }
    QPlainTextEdit* releaseNotes() const { return m_pNotes; }
    uicore::CPushButton* okButton() const { return m_pOk; }
    uicore::CPushButton* cancelButton() const { return m_pCancel; }
    uicore::CProgressBar* progressBar() const { return m_pProgress; }

signals:
    void sigUpdate(qlonglong total, qlonglong finish, std::string strDes);

public slots:
    // Escape and the window's close act as "取消".
    void reject() override;

protected slots:
    void slotUpdate(qlonglong total, qlonglong finish, std::string strDes);

private:
    // What one download's callback reaches: cleared when the page stops listening to it.
    struct Listener
    {
        std::mutex mutex;
        CUpgradePage* page = nullptr;
    };

    void startDownload();
    void cancel();
    void detachListener();
    void finish(int result);

    uicore::CSimpleTextWidget* m_pTitle;
    uicore::CSimpleTextWidget* m_pHeadline;
    uicore::CSimpleTextWidget* m_pVersionLine;
    uicore::CSimpleTextWidget* m_pLogoCaption;
    uicore::CSimpleTextWidget* m_pPercent;
    QPlainTextEdit* m_pNotes;
    uicore::CPushButton* m_pOk;
    uicore::CPushButton* m_pCancel;
    uicore::CProgressBar* m_pProgress;
    std::shared_ptr<norva::base::VersionMsg> m_version;
    int m_nMode = 0;
    bool m_bRangeSet = false;
    bool m_bBarReset = false;
    bool m_bStopped = false;

    UpgradeDownload m_download;
    std::shared_ptr<Listener> m_listener;
    std::int64_t m_nBarScale = 1;  // bytes per step of the bar, whose range is an int
};

// "当前已是最新版本v…" with a "完成" button.
class CUpgradeFinishedPage : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    explicit CUpgradeFinishedPage(QWidget* parent = nullptr);

    uicore::CSimpleTextWidget* text() const { return m_pText; }

private:
    uicore::CSimpleTextWidget* m_pText;
};

// Registers the update page (kind 2) and the finished page (kind 3) with the page factory.
void registerUpgradePages();

}  // namespace norva::pylon::ui
