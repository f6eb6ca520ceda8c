#pragma once

#include <map>
#include <memory>
#include <google/protobuf/repeated_field.h>
#include <string>

#include "core/UiCore/Table/table_popups.h"
#include "core/UiCore/Widgets/base_widget.h"

class QStackedLayout;

namespace norva::common {
class InstrumentInfo;
}
namespace norva::quote {
class Broker;
class PushBrokerSnapshot;
}  // namespace norva::quote
namespace norva::pylon::datacenter {
class BrokerInfo;
}
namespace norva::pylon::uicore {
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

class CBrokerTable;
class CHpfBrokerModel;

// The broker queue of a Hong Kong stock: the title ("买盘经纪" or "卖盘经纪") over the bid or the
// ask table, one row per broker of a level, the level's label on its first broker, names from the
// user store's broker list in the interface language. GUI thread.
class CBrokerWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kBidTableId = 1537;
    static constexpr int kAskTableId = 1538;

    explicit CBrokerWidget(QWidget* parent = nullptr);
    ~CBrokerWidget() override;

    void setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void updateBrokerSnapshot(const std::shared_ptr<norva::quote::PushBrokerSnapshot>& snapshot);
    // A negative side changes nothing.
    void setSide(int side);
    int getSide() const { return m_nBrokerSide; }
    void clearData();
    // The code's name in the interface language; the pushed name for a code without a record.
    std::string getBrokerName(const std::string& code, const std::string& defaultName) const;

    void retranslateUi() override;

    CHpfBrokerModel* model(int side) const { return side == 0 ? m_pBidModel : m_pAskModel; }
    CBrokerTable* table(int side) const { return side == 0 ? m_pBidTable : m_pAskTable; }
    uicore::CSimpleTextWidget* title() const { return m_pTitle; }
    int currentPage() const;

signals:
    void sigGearChanged();

public slots:
    void slotGearSelectorItemClicked(int index) { Q_UNUSED(index); }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createUI();
    void loadBrokerInfo();
    void fillSide(CHpfBrokerModel* model, CBrokerTable* table, const google::protobuf::RepeatedPtrField<
                                                                    norva::quote::Broker>& queue,
                  const QString& prefix, int side);
    void relabel(CHpfBrokerModel* model, CBrokerTable* table, const QString& prefix, int side);
    void applyColumnWidths();

    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    QStackedLayout* m_pStack = nullptr;
    CBrokerTable* m_pBidTable = nullptr;
    CHpfBrokerModel* m_pBidModel = nullptr;
    CBrokerTable* m_pAskTable = nullptr;
    CHpfBrokerModel* m_pAskModel = nullptr;
    std::shared_ptr<norva::common::InstrumentInfo> m_instrument;
    int m_nBrokerSide = 0;
    int m_nLanguage = 0;
    std::map<std::string, std::shared_ptr<datacenter::BrokerInfo>> m_brokers;
};

// The hover popup of the order book holding the broker queue; tells its owner when the mouse
// enters (5000037, l 1) or leaves it (l 0). Shown without taking the activation, so the page
// keeps the keyboard. GUI thread.
class CBrokerPopupDlg : public uicore::CFloatWidget
{
    Q_OBJECT

public:
    explicit CBrokerPopupDlg(QWidget* parent);

    void setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void updateBrokerSnapshot(const std::shared_ptr<norva::quote::PushBrokerSnapshot>& snapshot);
    void setSide(int side);
    int getSide() const;
    void clearData();
    void retranslateUi() override;
    CBrokerWidget* brokerWidget() const { return m_pWidget; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CBrokerWidget* m_pWidget = nullptr;
};

}  // namespace norva::pylon::ui
