#pragma once

#include <memory>

#include "core/UiCore/Widgets/common_dialog.h"

namespace norva::pylon::datacenter {
class CDueDiligenceInfo;
}
namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// The customer due-diligence question ("客户尽职审查"). "是" ends with 1 and sends "IDENTICAL",
// "否" ends with 0, sends "INCONSISTENT" and asks the customer to send their changes; the title
// bar's close ends with 101 and sends nothing. The answer goes to the middle office on the
// worker. GUI thread.
class CDiligenceDlg : public uicore::CCommonDialog
{
    Q_OBJECT

public:
    explicit CDiligenceDlg(QWidget* parent = nullptr);
    ~CDiligenceDlg() override;

    uicore::CSimpleTextWidget* textArea() const { return m_pText; }
    uicore::CPushButton* yesButton() const { return m_pYes; }
    uicore::CPushButton* noButton() const { return m_pNo; }

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void answer(const char* fileDiff);

    uicore::CSimpleTextWidget* m_pText = nullptr;
    uicore::CPushButton* m_pYes = nullptr;
    uicore::CPushButton* m_pNo = nullptr;
    std::shared_ptr<datacenter::CDueDiligenceInfo> m_pInfo;
};

}  // namespace norva::pylon::ui
