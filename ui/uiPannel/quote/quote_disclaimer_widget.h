#pragma once

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CLabel;
class CPushButton;
}  // namespace norva::pylon::uicore

// The strip in the quote dock's top right corner: an icon and the clickable text that asks for
// the market-data disclaimer. A click on the text delivers 209 with w = the label id; the icon
// opens nothing. A strip narrower than its full width cuts the text with an ellipsis and shows the
// whole text as its tip. GUI thread.
class CQuoteDisclaimerWidget : public norva::pylon::uicore::CBaseWidget
{
    Q_OBJECT

public:
    CQuoteDisclaimerWidget(int labelId, QWidget* parent = nullptr);

    static constexpr int kFullWidth = 180;

    void retranslateUi() override;
    // The strip that wide, at most its full width; the text cut to what its label keeps.
    void fitWidth(int width);
    // The narrowest strip that still reads as the link: two characters and the ellipsis.
    int narrowestWidth() const;

    norva::pylon::uicore::CLabel* label() const { return m_pLabel; }
    norva::pylon::uicore::CPushButton* iconButton() const { return m_pIcon; }

private:
    void createUI();
    void fitText();

    norva::pylon::uicore::CPushButton* m_pIcon = nullptr;
    norva::pylon::uicore::CLabel* m_pLabel = nullptr;
    int m_nLabelId;
};
