#include <gtest/gtest.h>

#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "support/recording_host.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;

// Text margins that make the page's header exactly the width.
void fixHeaderWidth(CBaseTabPage* page, int width)
{
    const int text = CSimpleText::textSize(page->text(), QStringLiteral("fnt_tab_header")).width();
    page->setTextMargins(0, 0, width - text, 0);
}

int xSpace()
{
    return CUIResMgr::getInstance()->size(QStringLiteral("siz_tab_header_x_space"));
}

TEST(StandardTabControlTest, HeadersShareABorderAndEveryAddSelectsTheFirstPage)
{
    CRecordingHost host;
    host.resize(400, 300);
    auto* control = new CStandardTabControl(&host);
    control->setGeometry(0, 0, 400, 300);
    host.show();
    EXPECT_EQ(control->objectName(), QStringLiteral("xub_basetabcontrol"));
    EXPECT_EQ(control->currentIndex(), -1);
    EXPECT_EQ(control->pageWidget(0), nullptr);

    auto* first = new QWidget;
    auto* second = new QWidget;
    host.clear();
    CBaseTabPage* page0 = control->addTabPage(QStringLiteral("持仓"), 0x180, first);
    control->setCurrentIndex(1);
    CBaseTabPage* page1 = control->addTabPage(QStringLiteral("委托"), -1, second);
    const auto changes = host.of(msg::MsgTabChanged);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].l, 0u);
    EXPECT_EQ(changes[2].l, 0u);
    EXPECT_EQ(changes[2].w, static_cast<std::uint32_t>(-1));
    EXPECT_EQ(control->currentIndex(), 0);

    // The header is the text in the header font between the skin's margins.
    EXPECT_EQ(page1->tabWidth(), CSimpleText::textSize(QStringLiteral("委托"), QStringLiteral("fnt_tab_header")).width() +
                                     2 * xSpace());
    fixHeaderWidth(page0, 80);
    fixHeaderWidth(page1, 60);
    control->setCurrentIndex(0);
    ASSERT_EQ(page0->tabWidth(), 80);
    ASSERT_EQ(page1->tabWidth(), 60);
    EXPECT_EQ(page0->tabX(), 0);
    EXPECT_EQ(page1->tabX(), 79);
    // A new spacing moves the tabs at once, with no page change (and no message).
    host.clear();
    control->setTabSpacing(12);
    EXPECT_EQ(page1->tabX(), 92);
    control->setTabSpacing(-1);
    EXPECT_EQ(page1->tabX(), 79);
    EXPECT_TRUE(host.of(msg::MsgTabChanged).empty());

    EXPECT_EQ(control->pageWidget(0), first);
    EXPECT_EQ(control->pageWidget(1), second);
    EXPECT_EQ(first->parentWidget(), page0);
    EXPECT_EQ(control->pageWidget(-1), nullptr);
    EXPECT_EQ(control->pageWidget(control->count()), nullptr);
    CBaseTabPage* empty = control->addTabPage(QStringLiteral("空"), -1, nullptr);
    EXPECT_EQ(empty, control->page(2));
    EXPECT_EQ(control->pageWidget(2), nullptr);
    control->updateSkin(0, 0);
    EXPECT_EQ(page0->text(), QStringLiteral("持仓"));
    EXPECT_EQ(page0->tabWidth(), 80);
}

}  // namespace
}  // namespace norva::pylon::uicore
