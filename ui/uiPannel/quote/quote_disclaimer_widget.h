#pragma once

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CLabel;
class CPushButton;
}  // namespace norva::pylon::uicore

// The strip in the quote dock's top right corner: an icon and the clickable text that asks for
// the market-data disclaimer. A click on the text delivers 209 with w = the label id; the icon
// opens nothing. GUI thread.
class CQuoteDisclaimerWidget : public norva::pylon::uicore::CBaseWidget
{
    Q_OBJECT

public:
    CQuoteDisclaimerWidget(int labelId, QWidget* parent = nullptr);

    void retranslateUi() override;

    norva::pylon::uicore::CLabel* label() const { return m_pLabel; }
    norva::pylon::uicore::CPushButton* iconButton() const { return m_pIcon; }

private:
    void createUI();

    norva::pylon::uicore::CPushButton* m_pIcon = nullptr;
    norva::pylon::uicore::CLabel* m_pLabel = nullptr;
    int m_nLabelId;
};
