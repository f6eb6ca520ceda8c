#pragma once

#include <memory>
#include <vector>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::datacenter {
class DevicesItems;
}
namespace norva::pylon::uicore {
class CLabel;
class CTableDevicePushButtonDelegate;
class CWidgetList;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

class CHpfDataTable;
class CHpfDeviceModel;
class CDeviceInfoColumnDelegate;

// The trusted devices page: this machine in the upper table, the others below, newest login
// first, each with a delete button. A deletion asks first, runs on the business center's worker
// and removes the row only when the server accepted it; a refusal shows its reason. The list is
// the one fetched at login, read when the page is built. GUI thread.
class CSettingsDevicesWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    enum TableId
    {
        OtherDevicesTable = 11,
        CurrentDeviceTable = 22,
    };
    static constexpr std::uint32_t kMsgDeleteDevice = 193;

    explicit CSettingsDevicesWidget(QWidget* parent = nullptr);
    ~CSettingsDevicesWidget() override;

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    // Sorted newest first by operated_at ("yyyy-MM-dd hh:mm:ss"); a time that does not parse last.
    static void sortByLoginTime(std::vector<std::shared_ptr<datacenter::DevicesItems>>& devices);

    CHpfDataTable* currentTable() const { return m_pCurrentTable; }
    CHpfDataTable* otherTable() const { return m_pOtherTable; }
    CHpfDeviceModel* currentModel() const { return m_pCurrentModel.get(); }
    CHpfDeviceModel* otherModel() const { return m_pOtherModel.get(); }
    CDeviceInfoColumnDelegate* otherInfoDelegate() const { return m_pOtherInfo; }
    uicore::CTableDevicePushButtonDelegate* otherButtonDelegate() const { return m_pOtherButtons; }
    uicore::CTableDevicePushButtonDelegate* currentButtonDelegate() const { return m_pCurrentButtons; }
    // Deletions sent and not yet answered.
    int pendingDeletions() const { return m_nPending; }

signals:
    // A deletion was answered: code 0 removed, anything else kept (text the reason).
    void sigDeleteFinished(QString deviceId, int code, QString text);

private:
    void setUpTable(CHpfDataTable* table, CDeviceInfoColumnDelegate*& info,
                    uicore::CTableDevicePushButtonDelegate*& buttons, CHpfDeviceModel* model);
    void loadDevices();
    void deleteDevice(const QString& deviceId);
    void onDeleteAnswered(const QString& deviceId, int code, const QString& text);

    uicore::CWidgetList* m_pPageList;
    uicore::CLabel* m_pTitle;
    CHpfDataTable* m_pCurrentTable;
    CHpfDataTable* m_pOtherTable;
    std::unique_ptr<CHpfDeviceModel> m_pCurrentModel;
    std::unique_ptr<CHpfDeviceModel> m_pOtherModel;
    CDeviceInfoColumnDelegate* m_pCurrentInfo = nullptr;
    CDeviceInfoColumnDelegate* m_pOtherInfo = nullptr;
    uicore::CTableDevicePushButtonDelegate* m_pCurrentButtons = nullptr;
    uicore::CTableDevicePushButtonDelegate* m_pOtherButtons = nullptr;
    int m_nPending = 0;
};

}  // namespace norva::pylon::ui
