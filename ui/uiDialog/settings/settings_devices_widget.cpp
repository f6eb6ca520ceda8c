#include "ui/uiDialog/settings/settings_devices_widget.h"

#include <QDateTime>
#include <QApplication>
#include <QPointer>

#include "bussiness/bussiness_center.h"
#include "bussiness/auth_center/auth_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_options.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "network/engine/asy_task.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiDialog/settings/device_table_parts.h"
#include "ui/uiDialog/settings/settings_buttons.h"
#include "ui/uiDialog/settings/settings_services.h"

namespace norva::pylon::ui {

namespace {

using DevicePtr = std::shared_ptr<datacenter::DevicesItems>;

qint64 loginSeconds(const DevicePtr& device)
{
    const QDateTime time =
        QDateTime::fromString(QString::fromStdString(device->operated_at()), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return time.isValid() ? time.toSecsSinceEpoch() : -1;
}

int devicesType()
{
    return utils::GetMessageTypeId(std::make_shared<datacenter::DevicesItems>());
}

std::shared_ptr<datacenter::CUserData> loggedInUser()
{
    const auto dataCenter = settingsCenter()->getDataCenter();
    return dataCenter ? dataCenter->getUserData("") : nullptr;
}

}  // namespace

CSettingsDevicesWidget::CSettingsDevicesWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("settings_devices_widget"), false, parent),
      m_pCurrentModel(std::make_unique<CHpfDeviceModel>()),
      m_pOtherModel(std::make_unique<CHpfDeviceModel>())
{
    auto* page = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    page->setMargins(20, 18, 19, 0);
    page->setSpacing(8);
    m_pPageList = page;
    m_pTitle = new uicore::CLabel(QString(), page);
    m_pTitle->setFontKey("fnt_14");
    m_pTitle->setColorKey("clr_default");
    m_pTitle->setMargin(2);
    m_pTitle->adjustSize();
    m_pCurrentTable = new CHpfDataTable(CurrentDeviceTable, std::string(), page, 16);
    m_pCurrentTable->setFixedHeight(60);
    m_pOtherTable = new CHpfDataTable(OtherDevicesTable, std::string(), page, 16);
    setUpTable(m_pCurrentTable, m_pCurrentInfo, m_pCurrentButtons, m_pCurrentModel.get());
    setUpTable(m_pOtherTable, m_pOtherInfo, m_pOtherButtons, m_pOtherModel.get());
    m_pCurrentTable->setRowHeight(56);
    page->addWidget(m_pTitle, 0);
    page->addWidget(m_pCurrentTable, 3);
    page->addStretchWidget(m_pOtherTable, 1, 3);
    setContentWidget(page);
    retranslateUi();
    loadDevices();
}

CSettingsDevicesWidget::~CSettingsDevicesWidget()
{
    // The tables go with the page's children, after the models: detach them first.
    m_pCurrentTable->setModel(nullptr);
    m_pOtherTable->setModel(nullptr);
}

void CSettingsDevicesWidget::setUpTable(CHpfDataTable* table, CDeviceInfoColumnDelegate*& info,
                                        uicore::CTableDevicePushButtonDelegate*& buttons, CHpfDeviceModel* model)
{
    // No row numbers, menu, statistics row, column resizing, moving or locking; the hovered row lit.
    const std::uint32_t cleared = 0x01 | 0x02 | 0x08 | 0x10 | 0x20 | 0x80;
    table->setTableOptions(uicore::TableOptions((table->tableOptions().value() & ~cleared) | 0x800000u));
    table->setModel(model);
    table->setHeaderHeight(0);
    info = new CDeviceInfoColumnDelegate(0, table);
    buttons = new uicore::CTableDevicePushButtonDelegate(1, table);
    table->setColumnDelegate(0, info);
    table->setColumnDelegate(1, buttons);
    const int rowHeight = uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_option_table_item_height"));
    if (rowHeight > 0) {
        table->setRowHeight(rowHeight);
    }
    table->setColumnWidth(0, 238);
    table->setColumnWidth(1, 200);
    table->setColumnVisible(2, false);
}

void CSettingsDevicesWidget::retranslateUi()
{
    m_pTitle->setText(tr("常用设备"));
    remeasure({m_pTitle}, {m_pPageList});
}

void CSettingsDevicesWidget::sortByLoginTime(std::vector<DevicePtr>& devices)
{
    // Adjacent swaps: equal times keep their order.
    for (std::size_t pass = 0; pass + 1 < devices.size(); ++pass) {
        for (std::size_t i = 0; i + 1 < devices.size() - pass; ++i) {
            const auto difference = static_cast<std::int32_t>(loginSeconds(devices[i]) - loginSeconds(devices[i + 1]));
            if (difference < 0) {
                std::swap(devices[i], devices[i + 1]);
            }
        }
    }
}

void CSettingsDevicesWidget::loadDevices()
{
    std::vector<DevicePtr> devices;
    if (const auto user = loggedInUser()) {
        for (const auto& record : user->getDataList(devicesType())) {
            if (auto device = std::dynamic_pointer_cast<datacenter::DevicesItems>(record)) {
                devices.push_back(std::move(device));
            }
        }
    }
    sortByLoginTime(devices);
    QMap<QString, uicore::CTableDevicePushButtonDelegate::Button> currentButtons;
    QMap<QString, uicore::CTableDevicePushButtonDelegate::Button> otherButtons;
    int seq = 2;
    for (const DevicePtr& device : devices) {
        auto row = std::make_shared<CHpfDeviceCodeData>(device);
        const QString key = row->key();
        const QString id = QString::fromStdString(device->device_id());
        const QString at = QString::fromStdString(device->operated_at());
        const QString name = QString::fromStdString(device->device_name());
        uicore::CTableDevicePushButtonDelegate::Button button;
        button.text = id;
        button.visible = true;
        button.enabled = true;
        if (device->islocaldevice()) {
            device->set_seq(1);
            m_pCurrentInfo->setDeviceInfo(key, id, at, name);
            m_pCurrentInfo->setInfoVisible(key, true);
            button.imageKind = 0;
            button.local = true;
            currentButtons.insert(key, button);
            m_pCurrentModel->addRow(row);
        } else {
            device->set_seq(seq++);
            m_pOtherInfo->setDeviceInfo(key, id, at, name);
            m_pOtherInfo->setInfoVisible(key, true);
            button.imageKind = 1;
            otherButtons.insert(key, button);
            m_pOtherModel->addRow(row);
        }
        m_pOtherTable->setRowHeight(60);
    }
    m_pCurrentButtons->setButtons(currentButtons);
    m_pOtherButtons->setButtons(otherButtons);
    m_pOtherTable->setSortIndicator(2, Qt::AscendingOrder);
    m_pCurrentTable->refreshTable();
    m_pOtherTable->refreshTable();
    NLOG_INFO << "devices listed: this machine " << m_pCurrentModel->rowCount() << ", others "
              << m_pOtherModel->rowCount();
}

bool CSettingsDevicesWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    Q_UNUSED(w);
    Q_UNUSED(l);
    Q_UNUSED(data);
    if (code == kMsgDeleteDevice && !text.isEmpty()) {
        deleteDevice(text);
    }
    return true;
}

void CSettingsDevicesWidget::deleteDevice(const QString& deviceId)
{
    const int answer = uicore::CMessageBox::question(this, QString(), tr("提示"), tr("确定要删除该设备吗？"),
                                                     uicore::CMessageBox::Ok | uicore::CMessageBox::Cancel,
                                                     uicore::CMessageBox::Ok);
    if (answer != uicore::CMessageBox::Ok) {
        return;
    }
    bussiness::CBussinessCenter* center = settingsCenter();
    const auto worker = center->getAsyTask();
    const auto auth = center->getAuthClient();
    if (!worker || !auth) {
        onDeleteAnswered(deviceId, -1, tr("服务未就绪"));
        return;
    }
    ++m_nPending;
    NLOG_INFO << "delete device " << deviceId;
    QPointer<CSettingsDevicesWidget> self(this);
    worker->post([self, auth, id = deviceId.toStdString()] {
        const int code = auth->DelUserDevices(id);
        std::string text;
        if (code != 0) {
            auth->GetErrorInfo(text);
        }
        QMetaObject::invokeMethod(
            qApp,
            [self, id, code, text] {
                if (self) {
                    self->onDeleteAnswered(QString::fromStdString(id), code, QString::fromStdString(text));
                }
            },
            Qt::QueuedConnection);
    });
}

void CSettingsDevicesWidget::onDeleteAnswered(const QString& deviceId, int code, const QString& text)
{
    if (m_nPending > 0) {
        --m_nPending;
    }
    NLOG_INFO << "delete device " << deviceId << " answered " << code;
    if (code == 0) {
        if (const auto user = loggedInUser()) {
            const int type = devicesType();
            for (const auto& record : user->getDataList(type)) {
                const auto device = std::dynamic_pointer_cast<datacenter::DevicesItems>(record);
                if (device && QString::fromStdString(device->device_id()) == deviceId) {
                    user->removeData(type, device->device_id(), record);
                }
            }
        }
        m_pOtherModel->removeRowByKey(deviceId);
        m_pOtherTable->refreshTable();
    } else {
        uicore::CMessageBox::information(this, QString(), tr("提示"),
                                         tr("删除设备失败：%1").arg(text.isEmpty() ? QString::number(code) : text),
                                         uicore::CMessageBox::Ok);
    }
    emit sigDeleteFinished(deviceId, code, text);
}

}  // namespace norva::pylon::ui
