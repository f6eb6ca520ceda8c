#include "ui/uiPannel/quote/quote_disclaimer_widget.h"

#include <QHBoxLayout>

#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"

using norva::pylon::uicore::CLabel;
using norva::pylon::uicore::CPushButton;

CQuoteDisclaimerWidget::CQuoteDisclaimerWidget(int labelId, QWidget* parent)
    : CBaseWidget(QStringLiteral("quote_disclaimer"), false, parent), m_nLabelId(labelId)
{
    createUI();
}

void CQuoteDisclaimerWidget::createUI()
{
    setFixedSize(180, 30);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);

    // The icon is a face only: it is tied to nothing.
    m_pIcon = new CPushButton(QStringLiteral("norva_quote_disclaimer"), 1, -1, this);
    m_pIcon->setObjectName(QStringLiteral("quote_disclaimer_icon"));
    m_pIcon->setIconOnly(QStringLiteral("norva_quote_disclaimer"), 1);
    m_pIcon->setFixedSize(12, 16);
    m_pIcon->setCheckable(false);
    m_pIcon->setCursor(Qt::ArrowCursor);

    m_pLabel = new CLabel(m_nLabelId, this);
    m_pLabel->setObjectName(QStringLiteral("quote_disclaimer_text"));
    m_pLabel->setFixedSize(140, 16);
    m_pLabel->setFontKey("fnt_14");
    m_pLabel->setColorKeys("clr_table_header_inactive", "clr_table_header_active", "clr_table_header_active");
    m_pLabel->setClickable(true);
    m_pLabel->setText(tr("使用实时行情免责声明"));

    layout->addWidget(m_pIcon, 0, Qt::AlignVCenter);
    layout->addWidget(m_pLabel, 0, Qt::AlignVCenter);
}

void CQuoteDisclaimerWidget::retranslateUi()
{
    m_pLabel->setText(tr("使用实时行情免责声明"));
}
