/*
 * Keeps two broker tables, bid and ask, stacked under one title, and fills them from pushed
 * snapshots of the current instrument. The instrument has to be set first, since snapshots are
 * dropped without one. An accepted snapshot goes through fillSide, which turns a queue into rows
 * keyed by running number and looks the names up. Side and language changes work on the rows
 * already held. The popup class wraps one such widget, passes its calls through and reports the
 * mouse entering and leaving.
 */
#include "ui/uiPannel/report/broker_widget.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_broker_table.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;

// CPositionWidget::handleMsg compares against its own constant of the same value, so the two have
// to change together or the popup's hover messages go unrecognised.
constexpr std::uint32_t kPopupHover = 5000037;

int savedLanguage()
{
    const auto* users = cfg::CConfigureMgr::getInstance()->getUserItem();
    return users != nullptr ? users->getLanguage() : 0;
}

void setUpTable(CBrokerTable* table, CHpfBrokerModel* model)
{
    table->setModel(model);
    // Turns three option bits off and leaves the rest as the table had them: the mask is 0x400009,
    // so options of 0x40000B would become 0x2.
    const std::uint32_t cleared = 0x1u | 0x8u | 0x400000u;
    table->setTableOptions(uicore::TableOptions(table->tableOptions().value() & ~cleared));
    table->setBackgroundKeys("clr_table_background", "clr_table_background");
}

}  // namespace

// m_brokers is filled once, here; retranslateUi reloads the language but not the list. The tables
// and models exist once createUI returns, and the other methods use those pointers unchecked.
CBrokerWidget::CBrokerWidget(QWidget* parent) : CBaseWidget(parent)
{
    setObjectName(QStringLiteral("broker_widget"));
    m_nLanguage = savedLanguage();
    createUI();
    loadBrokerInfo();
}

CBrokerWidget::~CBrokerWidget()
{
    // The tables let go of the models before the models go.
    m_pBidTable->setModel(nullptr);
    m_pAskTable->setModel(nullptr);
    // The models are created without a parent, so they are deleted by hand. The tables are child
    // widgets and are destroyed later, by the base class.
    delete m_pBidModel;
    delete m_pAskModel;
}

void CBrokerWidget::createUI()
{
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* titleRow = new uicore::CBaseWidget(this);
    titleRow->setFixedHeight(38);
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(10, 0, 10, 0);
    titleLayout->setSpacing(9);
    m_pTitle = new uicore::CSimpleTextWidget(tr("买盘经纪"), titleRow);
    m_pTitle->setObjectName(QStringLiteral("broker_title"));
    m_pTitle->setFixedHeight(38);
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    m_pTitle->setColorKey(QStringLiteral("clr_text"));
    titleLayout->addWidget(m_pTitle);
    titleLayout->addStretch(1);
    layout->addWidget(titleRow);

    m_pBidTable = new CBrokerTable(kBidTableId, this);
    m_pBidTable->setObjectName(QStringLiteral("broker_bid_table"));
    m_pBidModel = new CHpfBrokerModel(true);
    setUpTable(m_pBidTable, m_pBidModel);
    m_pAskTable = new CBrokerTable(kAskTableId, this);
    m_pAskTable->setObjectName(QStringLiteral("broker_ask_table"));
    m_pAskModel = new CHpfBrokerModel(true);
    setUpTable(m_pAskTable, m_pAskModel);
    auto* stackHost = new QWidget(this);
    m_pStack = new QStackedLayout(stackHost);
    // The order fixes the page numbers, 0 for bid and 1 for ask, as setSide expects.
    m_pStack->addWidget(m_pBidTable);
    m_pStack->addWidget(m_pAskTable);
    layout->addWidget(stackHost, 1);
    applyColumnWidths();
}

// With no data center or no user the map stays empty, and getBrokerName then falls back to the
// pushed names. If two records share a code, the later one in the list wins.
void CBrokerWidget::loadBrokerInfo()
{
    const auto center = reportDataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user) {
        return;
    }
    for (const auto& record : user->getDataList(datacenter::recordTypeId<datacenter::BrokerInfo>())) {
        if (auto broker = std::dynamic_pointer_cast<datacenter::BrokerInfo>(record)) {
            m_brokers[broker->broker_code()] = broker;
        }
    }
}

std::string CBrokerWidget::getBrokerName(const std::string& code, const std::string& defaultName) const
{
    const auto found = m_brokers.find(code);
    if (found == m_brokers.end()) {
        NLOG_INFO << " can not find broker info from data center, code=" << code << ", defaultname=" << defaultName;
        return defaultName;
    }
    const auto& broker = *found->second;
    // 1 picks tc, 2 picks en, and 0 or another value picks cn.
    return m_nLanguage == 1 ? broker.broker_name_tc() : m_nLanguage == 2 ? broker.broker_name_en() : broker.broker_name_cn();
}

// Decides which snapshots are accepted from now on; rows already in the tables are not touched.
void CBrokerWidget::setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    m_instrument = instrument;
}

// Updates the table in place instead of clearing it. Keys run "0", "1", "2" and so on across the
// levels in queue order; a known key is updated, a new one added, and leftover keys at the end are
// removed. With 5 rows before and 3 brokers now, keys 0 to 2 are rewritten and 3 and 4 go.
void CBrokerWidget::fillSide(CHpfBrokerModel* model, CBrokerTable* table,
                             const google::protobuf::RepeatedPtrField<pbq::Broker>& queue, const QString& prefix,
                             int side)
{
    const int before = model->rowCount();
    int i = 0;
    for (const pbq::Broker& level : queue) {
        bool first = true;
        for (const pbq::BrokerBS& broker : level.brokes()) {
            const QString key = QString::number(i);
            // Level 2 with three brokers gives the labels "买2", "" and "". relabel relies on the
            // empty ones to leave those rows without a caption.
            const std::string label = first ? (prefix + QString::number(level.position())).toStdString() : std::string();
            first = false;
            auto row = std::make_shared<CHpfBrokerData>(label, broker.broker_code(),
                                                        getBrokerName(broker.broker_code(), broker.broker_name()), side, key);
            if (model->findRow(key)) {
                model->updateRow(row);
            } else {
                model->addRow(row);
            }
            ++i;
        }
    }
    for (int stale = i; stale < before; ++stale) {
        model->removeRowByKey(QString::number(stale));
    }
    table->refreshTable();
    table->update();
}

void CBrokerWidget::updateBrokerSnapshot(const std::shared_ptr<pbq::PushBrokerSnapshot>& snapshot)
{
    if (!m_instrument || !snapshot) {
        return;
    }
    // The code alone is not enough, as two exchanges may use the same one; a snapshot has to match
    // both.
    if (snapshot->code() != m_instrument->base().instr_code() ||
        static_cast<int>(snapshot->exchange()) != static_cast<int>(m_instrument->base().exchange())) {
        return;
    }
    fillSide(m_pBidModel, m_pBidTable, snapshot->data().queue_buy(), tr("买"), CHpfBrokerData::SideBid);
    fillSide(m_pAskModel, m_pAskTable, snapshot->data().queue_sell(), tr("卖"), CHpfBrokerData::SideAsk);
}

void CBrokerWidget::setSide(int side)
{
    if (side < 0) {
        return;
    }
    m_nBrokerSide = side;
    m_pTitle->setText(side != 0 ? tr("卖盘经纪") : tr("买盘经纪"));
    m_pStack->setCurrentIndex(side != 0 ? 1 : 0);
}

int CBrokerWidget::currentPage() const
{
    return m_pStack->currentIndex();
}

void CBrokerWidget::clearData()
{
    m_pBidModel->clear();
    m_pAskModel->clear();
    m_pBidTable->refreshTable();
    m_pAskTable->refreshTable();
}

// Rewrites the rows under their existing keys, so fillSide still finds them at the next snapshot.
// For a code without a record the name already shown is passed as the default and stays.
void CBrokerWidget::relabel(CHpfBrokerModel* model, CBrokerTable* table, const QString& prefix, int side)
{
    for (const auto& entry : model->viewRows()) {
        const auto* row = dynamic_cast<const CHpfBrokerData*>(entry.get());
        if (row == nullptr) {
            continue;
        }
        std::string label = row->levelLabel();
        if (!label.empty()) {
            // Rebuilt from the level number: the old caption may be any length in any language.
            const QString text = QString::fromStdString(label);
            // Walks back over the trailing digits: for "买10" digits goes from 3 to 1, mid(1) is
            // "10", and the new prefix goes in front.
            int digits = text.size();
            while (digits > 0 && text.at(digits - 1).isDigit()) {
                --digits;
            }
            label = (prefix + text.mid(digits)).toStdString();
        }
        model->updateRow(std::make_shared<CHpfBrokerData>(label, row->brokerId(),
                                                          getBrokerName(row->brokerId(), row->brokerName()), side,
                                                          row->key()));
    }
    table->refreshTable();
    table->update();
}

void CBrokerWidget::retranslateUi()
{
    // Has to come before relabel, which reads m_nLanguage through getBrokerName.
    m_nLanguage = savedLanguage();
    m_pTitle->setText(m_nBrokerSide != 0 ? tr("卖盘经纪") : tr("买盘经纪"));
    relabel(m_pBidModel, m_pBidTable, tr("买"), CHpfBrokerData::SideBid);
    relabel(m_pAskModel, m_pAskTable, tr("卖"), CHpfBrokerData::SideAsk);
}

// The widths add up to 200, the fixed width CBrokerPopupDlg gives the widget.
void CBrokerWidget::applyColumnWidths()
{
    for (CBrokerTable* table : {m_pBidTable, m_pAskTable}) {
        table->setColumnWidth(0, 50);
        table->setColumnWidth(1, 60);
        table->setColumnWidth(2, 90);
    }
}

void CBrokerWidget::focusOutEvent(QFocusEvent* event)
{
    CBaseWidget::focusOutEvent(event);
}

void CBrokerWidget::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    applyColumnWidths();
}

// ---------------------------------------------------------------------------------------------

CBrokerPopupDlg::CBrokerPopupDlg(QWidget* parent) : CFloatWidget("img_global_msg_dialog_bgV5", parent)
{
    setObjectName(QStringLiteral("broker_popup"));
    // A hover popup: it must not take the activation from the page under the mouse.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setWindowFlags(windowFlags() | Qt::WindowDoesNotAcceptFocus);
    setActivateOnShow(false);
    auto* content = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    content->setSpacing(0);
    content->setMargins(5, 0, 0, 0);
    m_pWidget = new CBrokerWidget(content);
    m_pWidget->setFixedSize(200, 235);
    content->addWidget(m_pWidget, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
}

void CBrokerPopupDlg::setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    m_pWidget->setInstrument(instrument);
}

void CBrokerPopupDlg::updateBrokerSnapshot(const std::shared_ptr<pbq::PushBrokerSnapshot>& snapshot)
{
    m_pWidget->updateBrokerSnapshot(snapshot);
}

void CBrokerPopupDlg::setSide(int side)
{
    m_pWidget->setSide(side);
}

int CBrokerPopupDlg::getSide() const
{
    return m_pWidget->getSide();
}

void CBrokerPopupDlg::clearData()
{
    m_pWidget->clearData();
}

void CBrokerPopupDlg::retranslateUi()
{
    m_pWidget->retranslateUi();
}

// CPositionWidget answers the 1 by showing the popup again with side -1, which keeps the side it
// already has.
void CBrokerPopupDlg::enterEvent(QEvent* event)
{
    CFloatWidget::enterEvent(event);
    deliverMsg(kPopupHover, 0, 1, QString(), nullptr);
}

void CBrokerPopupDlg::leaveEvent(QEvent* event)
{
    CFloatWidget::leaveEvent(event);
    // If a leave event comes while the cursor is still over the popup's rectangle, no message goes
    // out and the popup stays. The comparison relies on the popup being a top-level window, whose
    // geometry is in screen coordinates like the cursor position.
    if (!geometry().contains(QCursor::pos())) {
        deliverMsg(kPopupHover, 0, 0, QString(), nullptr);
    }
}

}  // namespace norva::pylon::ui
