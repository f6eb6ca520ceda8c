/*
 * Sets up the frame widgets of a titled popup (title, optional icon, close button, line) and
 * positions them by hand, without a Qt layout. The constructor, setTitle, setIcon and resizeEvent
 * each end in layoutTitleBar, which is where the positions are computed. Pictures, colours and
 * fonts are named by skin keys, while the content widget and the running of the dialog belong to
 * the base class.
 */
#include "core/UiCore/Widgets/common_dialog.h"

#include <QResizeEvent>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kBorder = 4;
constexpr int kTitleHeight = 38;

}  // namespace

CCommonDialog::CCommonDialog(QWidget* parent) : CCommonDialog(kBorder, kTitleHeight, "norva_bg_popup", 10, 20, 10, 12, parent)
{
}

CCommonDialog::CCommonDialog(int border, int titleHeight, const char* bgImageKey, int left, int top, int right,
                             int bottom, QWidget* parent)
    : CCustomDialog(border, titleHeight, bgImageKey, left, top, right, bottom, parent)
{
    m_pTitle = new CSimpleTextWidget(QStringLiteral(" "), this);
    m_pTitle->setColorKey(QStringLiteral("clr_default"));
    m_pTitle->setFontKey(QStringLiteral("fnt_16"));

    m_pCloseButton = new CPushButton(QStringLiteral("norva_login_close"), 3, CmdClose, this);
    m_pCloseButton->setFocusPolicy(Qt::NoFocus);
    // The button is as large as one state of its picture, so the key and the state count 3 must
    // match those given to the button above.
    m_pCloseButton->setFixedSize(CNStateImage(QStringLiteral("norva_login_close"), 3).stateSize());

    m_pLine = new CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, this);
    layoutTitleBar();
}

void CCommonDialog::setTitle(const QString& text)
{
    m_pTitle->setText(text, 100000);
    setWindowTitle(text);
    layoutTitleBar();
}

void CCommonDialog::setIcon(const QString& imageKey)
{
    if (imageKey.isEmpty()) {
        return;
    }
    if (m_pIcon == nullptr) {
        m_pIcon = new CImageWidget(imageKey, this);
    } else {
        m_pIcon->setImage(imageKey);
    }
    m_pIcon->setFixedSize(CNStateImage(imageKey, 1).stateSize());
    m_pIcon->show();
    layoutTitleBar();
}

void CCommonDialog::setCloseButtonVisible(bool visible)
{
    m_pCloseButton->setVisible(visible);
}

void CCommonDialog::setTitleLineVisible(bool visible)
{
    m_pLine->setVisible(visible);
}

int CCommonDialog::exec()
{
    // The cast gives null for a missing content widget or one of another type, and the dialog then
    // runs without activating it.
    if (auto* content = qobject_cast<CBaseWidget*>(contentWidget())) {
        content->setActive(true, true);
    }
    return CCustomDialog::exec();
}

void CCommonDialog::updateSkin()
{
    CCustomDialog::updateSkin();
    m_pTitle->setColorKey(QStringLiteral("clr_default"));
}

void CCommonDialog::resizeEvent(QResizeEvent* event)
{
    CCustomDialog::resizeEvent(event);  // the content widget
    layoutTitleBar();
}

// Centres the icon and the title in the title bar by their own heights. With border 4, title
// height 38 and an icon 16 by 16, the icon stands at (14, 15) and the title starts at x 35;
// without an icon the title starts at 14.
void CCommonDialog::layoutTitleBar()
{
    const int b = borderWidth();
    const int h = titleHeight();
    int titleX = b + 10;
    if (m_pIcon != nullptr) {
        m_pIcon->move(b + 10, b + (h - m_pIcon->height()) / 2);
        titleX = m_pIcon->x() + m_pIcon->width() + 5;
    }
    m_pTitle->move(titleX, b + (h - m_pTitle->height()) / 2);
    m_pCloseButton->move(width() - b - m_pCloseButton->width() - 3, 5);
    m_pLine->resize(width(), 1);
    m_pLine->move(0, h + 3);
}

}  // namespace norva::pylon::uicore
