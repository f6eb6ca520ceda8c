#include "ui/uiMain/main_side_bar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "configure/url_join.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/external_url.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/push_button_group.h"

namespace norva::pylon::ui {

namespace {

int skinSize(const char* key)
{
    return uicore::CUIResMgr::getInstance()->size(QString::fromLatin1(key));
}

constexpr int kGroupSpacing = 10;

}  // namespace

// Avatar

CHeadPortrait::CHeadPortrait(QWidget* parent)
    : CBaseWidget(QStringLiteral("head_portrait"), false, parent),
      m_pPicture(new QLabel(this)),
      m_pButton(new uicore::CPushButton(QString(), kClickId, this))
{
    m_pPicture->setScaledContents(true);
    m_pPicture->setPixmap(uicore::CUIResMgr::getInstance()->pixmap(QStringLiteral("head_img")));
    m_pButton->setIconOnly(QStringLiteral("head_mask"), 1);
}

QString CHeadPortrait::accountPageUrl(const QString& base, int language)
{
    const std::string path = std::string("account-info?source=pc&lang=") + (language == 1 ? "zh-hant" : "zh-hans");
    return QString::fromStdString(cfg::joinUrl(base.toStdString(), path));
}

bool CHeadPortrait::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t, QString, void*)
{
    if (code == uicore::msg::MsgCommand && w == static_cast<std::uint32_t>(kClickId)) {
        cfg::CConfigureMgr* config = cfg::CConfigureMgr::getInstance();
        const QString base = QString::fromStdString(config->getSystemItem()->getSelfBussinessUrl());
        const QUrl url(accountPageUrl(base, config->getUserItem()->getLanguage()), QUrl::TolerantMode);
        // Without a configured base the address is relative: openExternalUrl refuses it.
        if (!uicore::openExternalUrl(url)) {
            NLOG_WARN << "account page not opened";
        }
    }
    return true;
}

void CHeadPortrait::updateSkin()
{
    m_pPicture->setPixmap(uicore::CUIResMgr::getInstance()->pixmap(QStringLiteral("head_img")));
    CBaseWidget::updateSkin();
}

void CHeadPortrait::resizeEvent(QResizeEvent* event)
{
    const int side = height();
    m_pPicture->setGeometry(static_cast<int>(width() * 0.5 - side * 0.5), 0, side, side);
    m_pButton->setGeometry(rect());
    CBaseWidget::resizeEvent(event);
}

// Side bar

CMainSideBar::CMainSideBar(QWidget* parent)
    : CWidgetList(Vertical, "norva_main_menu_bg", 2, 5, 2, 5, parent),
      m_pHead(new CHeadPortrait(this)),
      m_pGroup(new uicore::CPushButtonGroup(Vertical, kGroupSpacing, this)),
      m_pSettings(makeButton(tr("设置"), kSettingsId, QStringLiteral("norva_menu_setting_nor"))),
      m_pLayout(new QVBoxLayout)
{
    m_pHead->setFixedHeight(36);
    m_pLayout->setContentsMargins(0, 20, 0, 20);
    m_pLayout->setSpacing(10);
    m_pLayout->addWidget(m_pHead);
    m_pLayout->addWidget(m_pGroup);
    m_pLayout->addStretch();
    m_pLayout->addWidget(m_pSettings);
    m_pLayout->addSpacing(12);
    setLayout(m_pLayout);
    resizeGroup();
}

uicore::CPushButton* CMainSideBar::makeButton(const QString& text, int id, const QString& imageKey)
{
    auto* button = new uicore::CPushButton(imageKey, id, this);
    button->setTextMargins(0, skinSize("siz_side_bar_btn_text_margin"), 0, 0);
    button->setText(text);
    button->setTextColorKeys("clr_sidebar_btnText_normal", "clr_sidebar_btnText_normal", "clr_sidebar_btnText_press",
                             "");
    button->setFontKey("fnt_12");
    button->setFixedSize(skinSize("siz_side_bar_btn_width"), skinSize("siz_side_bar_btn_height"));
    return button;
}

void CMainSideBar::addMenuButton(const QString& text, int id, bool select, const QString& imageKey)
{
    uicore::CPushButton* button = makeButton(text, id, imageKey);
    m_mapButtons[text] = button;
    m_pGroup->addButton(button, false);
    if (select) {
        m_pGroup->setCheckedId(id);
    }
    resizeGroup();
}

void CMainSideBar::setCheckedId(int id)
{
    m_pGroup->setCheckedId(id);
}

QPoint CMainSideBar::settingsButtonPos() const
{
    return m_pSettings->pos();
}

void CMainSideBar::relayoutButtons()
{
    m_pGroup->relayout();
}

uicore::CPushButton* CMainSideBar::menuButton(const QString& text) const
{
    const auto it = m_mapButtons.find(text);
    return it == m_mapButtons.end() ? nullptr : it->second;
}

void CMainSideBar::resizeGroup()
{
    const int n = m_pGroup->count();
    m_pGroup->setFixedHeight(n == 0 ? 0 : skinSize("siz_side_bar_btn_height") * n + kGroupSpacing * (n - 1));
}

void CMainSideBar::applySkinSizes()
{
    const int barWidth = skinSize("siz_side_bar_width");
    const int buttonWidth = skinSize("siz_side_bar_btn_width");
    const int buttonHeight = skinSize("siz_side_bar_btn_height");
    setFixedWidth(barWidth);
    m_pHead->setFixedHeight(barWidth);
    for (int i = 0; i < m_pGroup->count(); ++i) {
        if (auto* button = qobject_cast<uicore::CPushButton*>(m_pGroup->widgetAt(i))) {
            button->setTextMargins(0, skinSize("siz_side_bar_btn_text_margin"), 0, 0);
            button->setFixedSize(buttonWidth, buttonHeight);
        }
    }
    resizeGroup();
    m_pSettings->setFixedSize(buttonWidth, buttonHeight);
}

void CMainSideBar::updateSkin(int a, int b)
{
    applySkinSizes();
    uicore::CBaseWidget::updateSkin(a, b);
}

void CMainSideBar::updateSkin()
{
    applySkinSizes();
    CWidgetList::updateSkin();
}

void CMainSideBar::retranslateUi()
{
    m_pSettings->setText(tr("设置"));
    // Only the shipped navigation names have translations; others keep their text.
    static const char* const kNames[] = {QT_TR_NOOP("我的"), QT_TR_NOOP("行情"), QT_TR_NOOP("交易"), QT_TR_NOOP("资讯")};
    for (const auto& [name, button] : m_mapButtons) {
        for (const char* known : kNames) {
            if (name == QString::fromUtf8(known)) {
                button->setText(tr(known));
            }
        }
    }
}

void CMainSideBar::keyPressEvent(QKeyEvent* event)
{
    NLOG_INFO << "";
    CWidgetList::keyPressEvent(event);
}

}  // namespace norva::pylon::ui
