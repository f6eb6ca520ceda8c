#pragma once

#include <functional>

#include <QString>

#include "core/UiCore/Widgets/layout_widgets.h"

class QLineEdit;

namespace norva::pylon::uicore {
class CPushButton;
class CSimpleTextWidget;
}  // namespace norva::pylon::uicore

namespace norva::pylon::ui {

// Makes the code line edit of the tool bar's search box (the quote components' code entry, set
// up as the search box wants it: left icon, no drop-down). It delivers 5000003 with its id and the
// chosen "exchange|code" when an instrument is chosen. The field may sit inside widgets of the
// maker's (made with parent as theirs): the bar lays out and sizes the outermost.
using CodeLineEditMaker = std::function<QLineEdit*(int id, QWidget* parent)>;
// GUI thread; used by every tool bar built afterwards. Without one the search box is a plain
// line edit that delivers 5000003 with its text on Return and clears itself.
void setCodeLineEditMaker(CodeLineEditMaker maker);

// The title bar across the top of a main window: the code search box, the product's logo and
// name, and the minimise, maximise/restore and close buttons. Every click climbs the message
// chain as command 5 with the control's id; the main window acts on it. GUI thread.
class CMainToolBar : public uicore::CWidgetList
{
    Q_OBJECT

public:
    static constexpr int kSearchId = 1;
    static constexpr int kMinimizeId = 201;
    static constexpr int kMaximizeId = 202;
    static constexpr int kCloseId = 203;

    CMainToolBar(int height, bool maximized, QWidget* parent = nullptr);

    // The four-state image of the maximise/restore button.
    void setMaximizeImage(const QString& imageKey);

    void retranslateUi() override;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

    QLineEdit* searchBox() const { return m_pSearch; }
    // The search box, or the code entry around it.
    QWidget* searchWidget() const { return m_pSearchWidget; }
    uicore::CSimpleTextWidget* titleText() const { return m_pTitle; }
    uicore::CPushButton* minimizeButton() const { return m_pMin; }
    uicore::CPushButton* maximizeButton() const { return m_pMax; }
    uicore::CPushButton* closeButton() const { return m_pClose; }

private:
    bool m_bMaximized;
    bool m_bPlainSearch = false;
    QLineEdit* m_pSearch = nullptr;
    QWidget* m_pSearchWidget = nullptr;
    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    uicore::CPushButton* m_pMin = nullptr;
    uicore::CPushButton* m_pMax = nullptr;
    uicore::CPushButton* m_pClose = nullptr;
};

}  // namespace norva::pylon::ui
