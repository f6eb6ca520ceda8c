/*
 * Builds tab pages that share one look and adds them to the base tab control. createTabPage() does
 * the styling, addTabPage() also inserts the page, and both creation and skin changes set the
 * header text through setHeaderStyle().
 */
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"

#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::uicore {

namespace {

const QString kHeaderColor = QStringLiteral("clr_tab_header");
const QString kHeaderFont = QStringLiteral("fnt_tab_header");

// The same colour and font go into every slot, so the header text does not vary with the page's
// state; the selected and normal background images make the difference.
void setHeaderStyle(CBaseTabPage* page, int textFlags)
{
    page->setTextStyle(kHeaderColor, kHeaderFont, kHeaderColor, kHeaderFont, textFlags);
    page->setHoverTextStyle(kHeaderColor, kHeaderFont);
}

}  // namespace

CStandardTabControl::CStandardTabControl(QWidget* parent) : CBaseTabControl(parent)
{
    setTabStartOffset(0);
    setTabSpacing(-1);
}

CBaseTabPage* CStandardTabControl::addTabPage(const QString& title, int textFlags, QWidget* content)
{
    CBaseTabPage* page = createTabPage(title, textFlags, content);
    addPage(page);
    return page;
}

// The new page is a child of this control but not yet one of its pages: that takes addPage(), as
// in addTabPage().
CBaseTabPage* CStandardTabControl::createTabPage(const QString& title, int textFlags, QWidget* content)
{
    auto* page = new CBaseTabPage(CBaseTabPage::HeaderTop, this);
    page->setBgImage(QStringLiteral("img_tab_page_body"), 2, 8, 2, 8);
    page->setSelectedBgImage(QStringLiteral("img_tab_page_top"), 2, 28, 8, 20);
    page->setNormalBgImage(QStringLiteral("img_tab_page_top_i"), 2, 28, 8, 20);
    const CUIResMgr* res = CUIResMgr::getInstance();
    const int xSpace = res->size(QStringLiteral("siz_tab_header_x_space"));
    const int ySpace = res->size(QStringLiteral("siz_tab_header_y_space"));
    page->setTextMargins(xSpace, ySpace, xSpace, ySpace);
    page->setText(title);
    setHeaderStyle(page, textFlags);
    page->setWidget(content);
    return page;
}

QWidget* CStandardTabControl::pageWidget(int index) const
{
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    // The base class may still return no page for a valid index, hence the second check.
    const CBaseTabPage* tab = page(index);
    return tab != nullptr ? tab->widget() : nullptr;
}

void CStandardTabControl::updateSkin(int a, int b)
{
    Q_UNUSED(a);
    Q_UNUSED(b);
    for (int i = 0; i < count(); ++i) {
        setHeaderStyle(page(i), -1);
    }
}

}  // namespace norva::pylon::uicore
