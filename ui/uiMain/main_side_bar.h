#pragma once

#include <map>

#include <QPoint>
#include <QString>

#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/layout_widgets.h"

class QKeyEvent;
class QLabel;
class QVBoxLayout;

namespace norva::pylon::uicore {
class CPushButton;
class CPushButtonGroup;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The user's avatar at the top of the side bar: the picture "head_img" under a transparent
// button. A click opens the account page of the configured self_bussiness_url in the desktop's
// browser; no message passes the avatar upwards. GUI thread.
class CHeadPortrait : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kClickId = 30001;

    explicit CHeadPortrait(QWidget* parent = nullptr);

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
    void updateSkin() override;

    QLabel* picture() const { return m_pPicture; }
    uicore::CPushButton* clickButton() const { return m_pButton; }

    // The account page for a base address and a saved-user language (1 traditional Chinese).
    static QString accountPageUrl(const QString& base, int language);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_pPicture;
    uicore::CPushButton* m_pButton;
};

// The navigation bar down the left of a main window: the avatar, one latching button per trade
// type (added by the main window from its navigation text, ids the trade types), and the settings
// button (30002) at the bottom. Clicks climb the message chain as command 5 with the button's id.
// GUI thread.
class CMainSideBar : public uicore::CWidgetList
{
    Q_OBJECT

public:
    static constexpr int kSettingsId = 30002;

    explicit CMainSideBar(QWidget* parent = nullptr);

    // A button filed under its untranslated text (an earlier one of that text stays in the group
    // but leaves the map); select checks it and unchecks the others.
    void addMenuButton(const QString& text, int id, bool select, const QString& imageKey);
    void setCheckedId(int id);
    // Where the settings button sits in the side bar; the main menu opens beside it.
    QPoint settingsButtonPos() const;
    void relayoutButtons();

    using uicore::CBaseWidget::updateSkin;
    void updateSkin(int a, int b) override;
    void updateSkin() override;
    void retranslateUi() override;

    CHeadPortrait* headPortrait() const { return m_pHead; }
    uicore::CPushButtonGroup* buttonGroup() const { return m_pGroup; }
    uicore::CPushButton* settingsButton() const { return m_pSettings; }
    // The button filed under a text, null when none.
    uicore::CPushButton* menuButton(const QString& text) const;
    int menuButtonCount() const { return static_cast<int>(m_mapButtons.size()); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    uicore::CPushButton* makeButton(const QString& text, int id, const QString& imageKey);
    void applySkinSizes();
    void resizeGroup();

    CHeadPortrait* m_pHead;
    uicore::CPushButtonGroup* m_pGroup;
    uicore::CPushButton* m_pSettings;
    QVBoxLayout* m_pLayout;
    std::map<QString, uicore::CPushButton*> m_mapButtons;
};

}  // namespace norva::pylon::ui
