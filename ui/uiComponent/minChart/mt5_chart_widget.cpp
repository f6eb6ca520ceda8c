#include "ui/uiComponent/minChart/mt5_chart_widget.h"

#include <QGraphicsScene>

#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiComponent/minChart/mt5_chart_item.h"

namespace norva::pylon::ui {

CMt5ChartWidget::CMt5ChartWidget(int subscriberId, QWidget* parent) : CMinChartWidget(subscriberId, parent)
{
    // The base constructor ran the base initUi; this adds the MT5 parts to it.
    CMt5ChartWidget::initUi();
}

CMt5ChartWidget::~CMt5ChartWidget() = default;

void CMt5ChartWidget::initUi()
{
    m_pTitleBox = new uicore::CWidgetList(1);
    m_pTitleBox->setSpacing(10);
    m_pTitleBox->setFixedSize(170, 70);
    m_pTitleBox->setMargin(10);
    m_pTitle = new uicore::CSimpleTextWidget(tr("交易图表"));
    m_pTitleBox->addWidget(m_pTitle);
    m_pTitleBox->setStyleSheet(QStringLiteral("background-color:transparent;border:1px solid %1;")
                                   .arg(uicore::CUIResMgr::getInstance()->colorString(QStringLiteral("clr_table_split_line"))));

    m_pScene->removeItem(m_pItem);
    delete m_pItem;
    m_pMt5Item = new CMT5ChartItem(m_nSubscriberId);
    m_pItem = m_pMt5Item;
    m_pScene->addItem(m_pItem);
    m_pItem->setPos(0, 0);

    m_pHideButton = new uicore::CPushButton(QString(), kHideButtonId);
    m_pHideButton->setIconOnly(QStringLiteral("ico_do_hide_right"));
    m_pHideButton->setGeometry(205, 8, 16, 16);
    m_pHideButton->setStyleSheet(QStringLiteral("background-color:#222A35"));

    m_pScene->addWidget(m_pTitleBox);
    m_pScene->addWidget(m_pHideButton);
}

void CMt5ChartWidget::refreshName()
{
    m_pTitle->setText(tr("交易图表"), 100000);
}

void CMt5ChartWidget::setCode(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    NLOG_INFO << " setCode " << (instrument ? instrument->ShortDebugString() : std::string("(none)"));
    m_pMt5Item->SetCode(instrument);
}

void CMt5ChartWidget::setOrderLevels(double stopLoss, double takeProfit, double orderPrice)
{
    m_pMt5Item->setOrderLevels(stopLoss, takeProfit, orderPrice);
}

}  // namespace norva::pylon::ui
