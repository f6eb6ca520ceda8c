#pragma once

#include <QString>
#include <QStringList>

#include "core/UiCore/Widgets/labels.h"
#include "ui/uiDialog/account_login/trade_login_services.h"

namespace norva::pylon::uicore {
class CComboBox;
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The frame of every section of the account overview (summaries and business grids): a nine-grid
// panel with a title bar of lock, title, account combo box, eye, update time, refresh and help.
// Every title-bar widget but the title starts hidden; the sections show what they use and read
// and write the widgets, the figures-visible flag and the current account index directly.
// selectAccount asks the trade client that serves the account for its data. GUI thread.
class CSelfPanelBaseWidget : public uicore::CImageWidget
{
    Q_OBJECT

public:
    enum
    {
        HelpId = 40002,
        EyeId = 40004,
        LockId = 40006,
        RefreshId = 40007,
        AccountBoxId = 40009,
    };
    static constexpr int kTitleBarHeight = 40;

    explicit CSelfPanelBaseWidget(QWidget* parent = nullptr, CTradeLoginServices services = {});
    CSelfPanelBaseWidget(const QString& imageKey, int x1, int x2, int y1, int y2, QWidget* parent = nullptr,
                         CTradeLoginServices services = {});
    ~CSelfPanelBaseWidget() override;

    void setTitle(const QString& title);
    void setHelpUrl(const QString& url) { m_strHelpUrl = url; }
    void setHelpVisible(bool visible);
    void setEyeVisible(bool visible);
    void setLockVisible(bool visible);
    // The refresh button and the update time together.
    void setRefreshVisible(bool visible);
    // Locked: the market's trade account is not logged in (the unlock icon shows).
    void setLocked(bool locked);
    bool isLocked() const { return m_bLocked; }
    void updateLockIcon();
    // Shows the combo box and appends the numbers, its signals blocked; nothing for none.
    void addAccounts(const QStringList& numbers);
    // Selects the number in the combo box (which delivers 62 when the index changes) and asks the
    // trade client for that account's data; nothing for a number the box does not hold.
    void selectAccount(const QString& number);
    // "更新时间: <text>" and the title bar laid out again.
    void setUpdateTime(const QString& when);
    void layoutTitleBar();

    QString title() const;
    QString updateTimeLine() const;
    const QString& helpUrl() const { return m_strHelpUrl; }
    bool figuresVisible() const { return m_bVisible; }
    int currentAccountIndex() const { return m_nCurrentAccountIndex; }
    const CTradeLoginServices& services() const { return m_services; }

    uicore::CImageWidget* titleLine() const { return m_pLine; }
    uicore::CSimpleTextWidget* titleText() const { return m_pTitle; }
    uicore::CPushButton* helpButton() const { return m_pHelp; }
    uicore::CPushButton* eyeButton() const { return m_pEye; }
    uicore::CPushButton* lockButton() const { return m_pLock; }
    uicore::CPushButton* refreshButton() const { return m_pRefresh; }
    uicore::CSimpleTextWidget* updateTimeWidget() const { return m_pUpdateTime; }
    uicore::CComboBox* accountBox() const { return m_pAccountBox; }
    // The icon key the lock button shows now.
    const QString& lockIconKey() const { return m_strLockIcon; }
    const QString& eyeIconKey() const { return m_strEyeIcon; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void setLockIcon(const QString& key);
    void setEyeIcon(const QString& key);

private:
    void createTitleBar();

protected:
    CTradeLoginServices m_services;
    uicore::CImageWidget* m_pLine = nullptr;
    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    int m_nTitleHeight = kTitleBarHeight;
    uicore::CPushButton* m_pHelp = nullptr;
    uicore::CPushButton* m_pEye = nullptr;
    QString m_strHelpUrl;
    bool m_bVisible = true;
    uicore::CPushButton* m_pLock = nullptr;
    uicore::CPushButton* m_pRefresh = nullptr;
    bool m_bLocked = true;
    uicore::CSimpleTextWidget* m_pUpdateTime = nullptr;
    uicore::CComboBox* m_pAccountBox = nullptr;
    int m_nCurrentAccountIndex = -1;

private:
    QString m_strLockIcon;
    QString m_strEyeIcon;
};

}  // namespace norva::pylon::ui
