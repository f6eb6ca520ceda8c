#pragma once

#include "core/UiCore/Widgets/base_dialog.h"

namespace norva::pylon::uicore {

class CImageWidget;
class CPushButton;
class CSimpleTextWidget;

// The standard popup: the popup background, a title (with an optional icon), a close button
// (command 101) and a line under the title, around one content widget that is activated when
// the dialog runs. Most dialogs of the terminal derive from it.
class CCommonDialog : public CCustomDialog
{
    Q_OBJECT

public:
    explicit CCommonDialog(QWidget* parent = nullptr);

    void setTitle(const QString& text);
    // An empty key keeps the current icon (or none).
    void setIcon(const QString& imageKey);
    void setCloseButtonVisible(bool visible);
    void setTitleLineVisible(bool visible);

    CSimpleTextWidget* titleText() const { return m_pTitle; }
    CPushButton* closeButton() const { return m_pCloseButton; }

    int exec() override;
    void updateSkin() override;

protected:
    // A frame of its own (border, title height, nine-grid background); the title bar's widgets
    // are the same.
    CCommonDialog(int border, int titleHeight, const char* bgImageKey, int left, int top, int right, int bottom,
                  QWidget* parent);

    void resizeEvent(QResizeEvent* event) override;
    void layoutTitleBar();

private:
    CSimpleTextWidget* m_pTitle;
    CPushButton* m_pCloseButton;
    CImageWidget* m_pIcon = nullptr;
    CImageWidget* m_pLine;
};

}  // namespace norva::pylon::uicore
