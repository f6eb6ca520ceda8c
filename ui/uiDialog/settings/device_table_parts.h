#pragma once

#include <QMap>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <mutex>

#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Table/hpf_table_model.h"

namespace norva::pylon::datacenter {
class DevicesItems;
}
namespace norva::pylon::uicore {
class CNStateGridImage;
}

namespace norva::pylon::ui {

// One trusted device as a row of the devices page: key the device id, column 2 its display
// order (seq). The record is shared with the user data.
class CHpfDeviceCodeData : public uicore::IBaseHpfTableData
{
public:
    explicit CHpfDeviceCodeData(std::shared_ptr<datacenter::DevicesItems> device);

    QString text(int column) const override;
    QString dataText(int column) const override { return text(column); }
    int intValue(int column) const override;
    double doubleValue(int column) const override;
    qint64 int64Value(int column) const override;
    const QColor& textColor(int column) const override;
    void cellStyle(int column, int viewIndex, QString& backgroundKey, QString& frameKey) const override;
    QString key() const override { return m_key; }
    int columnCount() const { return 3; }
    int columnType(int column) const;

    const std::shared_ptr<datacenter::DevicesItems>& device() const { return m_device; }

private:
    std::shared_ptr<datacenter::DevicesItems> m_device;
    QString m_key;
};

// The rows of one devices table: three headerless columns. Any thread, as every row model.
class CHpfDeviceModel : public uicore::CStripedHpfTableModel
{
public:
    CHpfDeviceModel();

    void reloadRows() override {}
    int columnCount() const override { return 3; }
    QString headerText(int column) const override;
    int columnType(int column) const override;
    int cellFlags(int column) const override;
};

// The information cell: the device's name over "最近登录 " and its last login time.
class CDeviceInfoColumnDelegate : public uicore::CBaseTableColumnWidgetDelegate
{
public:
    struct Info
    {
        QString deviceId;
        QString operatedAt;
        QString deviceName;
        bool shown = false;
    };

    CDeviceInfoColumnDelegate(int columnId, uicore::CMsgDeliver* next);

    // Empty texts for a key without a record.
    Info deviceInfo(const QString& rowKey) const;
    void setDeviceInfo(const QString& rowKey, const QString& deviceId, const QString& operatedAt,
                       const QString& deviceName);
    void setInfoVisible(const QString& rowKey, bool visible);

    void clearRows() override;
    QString keyText(const QString& rowKey) const override;
    void paint(const QString& rowKey, const QRect& cell, QPainter* painter, bool selected) override;
    void requestRepaint() override;
    int textWidth(const QString& text) const override;

private:
    mutable std::mutex m_mutex;
    QMap<QString, Info> m_rows;
    int m_nLeft = 2;
    int m_nTop = 4;
    int m_nRight = 2;
    int m_nBottom = 2;
};

}  // namespace norva::pylon::ui

namespace norva::pylon::uicore {

// The button cell: a "本机" badge for this machine (no clicks), a delete button for the others.
// A press and a release inside the same row's button deliver code 193 with the row key.
class CTableDevicePushButtonDelegate : public CBaseTableColumnWidgetDelegate
{
public:
    struct Button
    {
        QString text;
        bool visible = false;
        bool enabled = true;
        int state = 0;      // 0 normal, 1 hover, 2 pressed, 3 disabled
        int imageKind = 1;  // 0 badge, 1 delete, 2 warning, 3 critical
        QRect rect;         // where it was painted last
        bool local = false;
    };

    CTableDevicePushButtonDelegate(int columnId, CMsgDeliver* next);
    ~CTableDevicePushButtonDelegate() override;

    void setButtons(const QMap<QString, Button>& buttons);
    void setButtonVisible(const QString& rowKey, bool visible);
    Button button(const QString& rowKey) const;

    void clearRows() override;
    QString keyText(const QString& rowKey) const override;
    void paint(const QString& rowKey, const QRect& cell, QPainter* painter, bool selected) override;
    void mouseMove(const QString& rowKey, const QRect& cell, QMouseEvent* event) override;
    void mousePress(const QString& rowKey, const QRect& cell, QMouseEvent* event) override;
    void mouseRelease(const QString& rowKey, const QRect& cell, QMouseEvent* event) override;
    void requestRepaint() override;

private:
    mutable std::mutex m_mutex;
    std::array<std::unique_ptr<CNStateGridImage>, 4> m_images;
    QMap<QString, Button> m_buttons;
    QString m_strPressedKey;
    QString m_strHoverKey;
};

}  // namespace norva::pylon::uicore
