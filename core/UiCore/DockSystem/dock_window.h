#pragma once

#include "core/UiCore/DockSystem/dock_window_manager.h"
#include "core/UiCore/Widgets/base_window.h"

namespace norva::pylon::uicore {

class CPushButton;
class IDockElement;

// The floating top-level window of a dock tree: made when an element is dropped outside every
// window, floated by command or read from a stored layout. "布局还原" sends its tree to the main
// window of its panel group. Deletes itself when closed; its panels go back to their pools first.
// GUI thread.
class CDockWindow : public CCustomWindow, public IDockWindow
{
    Q_OBJECT
    Q_INTERFACES(norva::pylon::uicore::IDockWindow)

public:
    enum ButtonId
    {
        BackToMainId = 0,
        MinimizeId = 201,
        MaximizeId = 202,
        CloseId = 203,
    };

    CDockWindow(const QString& title, const QString& key, IDockElement* root, QWidget* parent = nullptr,
                Qt::WindowFlags flags = Qt::WindowFlags());

    void maximizeOnScreen(int screen) override;
    void restoreGeometry(const QRect& rect) override;
    // Places the root panel below the title bar and the title buttons along it.
    virtual void layoutWindow(const QSize& size);
    // The tree goes to the group's main window and this window closes; nothing without one.
    void backToMain();

    CPushButton* backToMainButton() const { return m_pBackToMainButton; }
    CPushButton* maximizeButton() const { return m_pMaxButton; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CPushButton* m_pBackToMainButton;
    CPushButton* m_pMinButton;
    CPushButton* m_pMaxButton;
    CPushButton* m_pCloseButton;
};

}  // namespace norva::pylon::uicore
