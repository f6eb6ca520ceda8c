#pragma once

#include <QStringList>

#include <memory>
#include <vector>

#include "core/UiCore/Widgets/base_widget.h"

class QVBoxLayout;

namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::uicore {
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

class CAttributeItem;

// The static description of a futures or futures-option contract under the futures page's book:
// twelve title/value rows filled from the instrument record and the contract data for HKFE and
// the US and Singapore exchanges; any other exchange leaves them as they are. GUI thread.
class CContractAttributeWidget : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    static constexpr int kRowCount = 12;

    explicit CContractAttributeWidget(QWidget* parent = nullptr);

    void setInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument);
    void clearValues();
    void retranslateUi() override;
    // "09:15-12:00,13:00-16:30" from the product's trading spans.
    QString tradingTimeText() const;

    const std::vector<CAttributeItem*>& items() const { return m_vecItems; }
    const QStringList& titles() const { return m_listTitles; }
    const QStringList& values() const { return m_listValues; }

private:
    void initUi();
    QString lastTradeDateText() const;

    QVBoxLayout* m_pLayout = nullptr;
    std::shared_ptr<norva::common::InstrumentInfo> m_instInfo;
    int m_nExchange = 0;
    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    std::vector<CAttributeItem*> m_vecItems;
    QStringList m_listTitles;
    QStringList m_listValues;
};

}  // namespace norva::pylon::ui
