#pragma once

#include "core/UiCore/Widgets/base_widget.h"

class QTimer;

namespace norva::pylon::uicore {

class CFloatDockTitleBtnWidget;
class CPushButton;

// The auto-hiding title bar a tab strip shows over the header band of a headerless panel while
// the cursor is in the band; clicks pass through it to the panel. GUI thread.
class CFloatDockTitleWidget : public CBaseWidget
{
    Q_OBJECT

public:
    explicit CFloatDockTitleWidget(QWidget* parent);

    void setButtons(CFloatDockTitleBtnWidget* buttons) { m_pButtons = buttons; }
    // Polls the cursor every 500 ms.
    void startTimer();
    bool isPolling() const;

public slots:
    // Hides the bar and its buttons once the cursor has left the band's height.
    void slotTimeOut();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_pTimer;
    CFloatDockTitleBtnWidget* m_pButtons = nullptr;  // a sibling, hidden with the bar
};

// The close (0) and copy (1) buttons at the right end of that title bar; their clicks climb to the
// dock widget. GUI thread.
class CFloatDockTitleBtnWidget : public CBaseWidget
{
public:
    explicit CFloatDockTitleBtnWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CPushButton* m_pCloseButton;
    CPushButton* m_pCopyButton;
};

}  // namespace norva::pylon::uicore
