#include "ui/uiDialog/settings/settings_safety_widget.h"

#include "core/UiCore/Widgets/layout_widgets.h"

namespace norva::pylon::ui {

CSettingsSafetyWidget::CSettingsSafetyWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("settings_safety_widget"), false, parent)
{
    auto* column = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    column->setMargins(20, 15, 0, 0);
    m_pTitle = new uicore::CSimpleTextWidget(tr("安全设置"), column);
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    m_pTitle->setColorKey(QStringLiteral("clr_default_gray"));
    column->addWidget(m_pTitle, 0);
    column->addStretch(1);
    setContentWidget(column);
    retranslateUi();
}

void CSettingsSafetyWidget::retranslateUi()
{
    m_pTitle->setText(tr("安全设置"));
}

void CSettingsSafetyWidget::updateSkin()
{
    CBaseWidget::updateSkin();
    m_pTitle->setColorKey(QStringLiteral("clr_default_gray"));
}

}  // namespace norva::pylon::ui
