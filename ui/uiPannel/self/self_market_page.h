#pragma once

#include "core/UiCore/Widgets/base_widget.h"

class QScrollBar;

namespace norva::pylon::ui {

// One market tab of the overview: its content (the summary above the business grid, a vertical
// list sharing the height 3 to 2), scrolled by a bar of its own when the tab is shorter than what
// both sections need. Each section keeps what its own layout takes, so a short window neither lays
// the grid's rows over each other nor squeezes the summary's trade pages out of sight. The content
// stays a direct child: activation, skin and messages pass as through any panel. GUI thread.
class CSelfMarketPage : public uicore::CBaseWidget
{
public:
    CSelfMarketPage(QWidget* content, QWidget* summary, QWidget* grid, int spacing, QWidget* parent = nullptr);

    QWidget* content() const { return m_pContent; }
    QScrollBar* scrollBar() const { return m_pBar; }
    // Sets each section's minimum from its layout and places the content again.
    void keepSections();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void placeContent();

    QWidget* m_pContent;
    QWidget* m_pSummary;
    QWidget* m_pGrid;
    QScrollBar* m_pBar;
    int m_nSpacing;
};

}  // namespace norva::pylon::ui
