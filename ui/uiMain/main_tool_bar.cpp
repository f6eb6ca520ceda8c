#include "ui/uiMain/main_tool_bar.h"

#include <QLineEdit>

#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::ui {

namespace {

CodeLineEditMaker& codeLineEditMaker()
{
    static CodeLineEditMaker s_maker;
    return s_maker;
}

uicore::CPushButton* windowButton(const char* key, int id, QWidget* parent)
{
    auto* button = new uicore::CPushButton(QString::fromLatin1(key), id, parent);
    button->setRaiseOnHover(true);
    return button;
}

}  // namespace

void setCodeLineEditMaker(CodeLineEditMaker maker)
{
    codeLineEditMaker() = std::move(maker);
}

CMainToolBar::CMainToolBar(int height, bool maximized, QWidget* parent)
    : CWidgetList(Horizontal, "norva_bg_top", 2, 5, 2, 5, parent), m_bMaximized(maximized)
{
    if (const CodeLineEditMaker& maker = codeLineEditMaker()) {
        m_pSearch = maker(kSearchId, this);
    }
    if (m_pSearch == nullptr) {
        m_pSearch = new uicore::CLineEdit(kSearchId, "norva_search_bg", 15, 25, 11, 13, this);
        m_bPlainSearch = true;
    }
    // A code entry may wrap its field in widgets of its own: the bar lays out the outermost.
    m_pSearchWidget = m_pSearch;
    while (m_pSearchWidget->parentWidget() != nullptr && m_pSearchWidget->parentWidget() != this) {
        m_pSearchWidget = m_pSearchWidget->parentWidget();
    }
    if (m_pSearchWidget->parentWidget() != this) {
        m_pSearchWidget = m_pSearch;
    }
    m_pSearchWidget->setFixedSize(220, 24);
    m_pSearch->setPlaceholderText(tr("代码/拼音首字母/名称"));

    auto* titleList = new uicore::CWidgetList(Horizontal, this);
    titleList->setMargins(0, 0, 0, 0);
    titleList->addStretch(1);
    titleList->addWidget(new uicore::CImageWidget(QStringLiteral("logo"), titleList), 1);
    m_pTitle = new uicore::CSimpleTextWidget(tr("Norva Pylon"), titleList);
    m_pTitle->setFontKey(QStringLiteral("fnt_16"));
    m_pTitle->setColorKey(QStringLiteral("clr_default"));
    titleList->addWidget(m_pTitle, 1);
    titleList->addStretch(1);

    auto* buttonList = new uicore::CWidgetList(Horizontal, this);
    buttonList->setMargins(0, 0, 0, 0);
    buttonList->setSpacing(0);
    buttonList->addStretch(1);
    m_pMin = windowButton("img_Sys_Min_4State_btn", kMinimizeId, buttonList);
    m_pMax = windowButton(maximized ? "img_Sys_Restore_4State_btn" : "img_Sys_Max_4State_btn", kMaximizeId, buttonList);
    m_pClose = windowButton("img_Sys_Close_4State_btn", kCloseId, buttonList);
    for (uicore::CPushButton* button : {m_pMin, m_pMax, m_pClose}) {
        buttonList->addWidget(button, 1);
    }

    addStretchWidget(m_pSearchWidget, 1, 1);
    addStretchWidget(titleList, 1, 3);
    addStretchWidget(buttonList, 1, 3);
    setFixedHeight(height);
    setSpacing(0);
    setMargins(20, 0, 0, 0);
}

void CMainToolBar::setMaximizeImage(const QString& imageKey)
{
    m_pMax->setImage(imageKey, 4);
}

void CMainToolBar::retranslateUi()
{
    m_pSearch->setPlaceholderText(tr("代码/拼音首字母/名称"));
    m_pTitle->setText(tr("Norva Pylon"), 100000);
}

bool CMainToolBar::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // The plain search box hands its text on as a typed code and starts empty again, as the
    // code entry does after a choice.
    if (m_bPlainSearch && code == uicore::msg::MsgLineReturnPressed && w == static_cast<std::uint32_t>(kSearchId) &&
        data == static_cast<void*>(static_cast<QObject*>(m_pSearch))) {
        const QString typed = m_pSearch->text().trimmed();
        m_pSearch->clear();
        if (!typed.isEmpty()) {
            deliverMsg(uicore::msg::MsgCodeTyped, static_cast<std::uint32_t>(kSearchId), 0, typed, nullptr);
        }
        return true;
    }
    return CWidgetList::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
