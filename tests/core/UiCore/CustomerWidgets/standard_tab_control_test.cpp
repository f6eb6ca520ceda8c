#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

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

// A row keeping room at its right end: tabs that fit keep their texts; a row too narrow cuts the
// longest texts first with an ellipsis, ends its tabs left of the room, and shows a cut title whole
// in its tip. Without room kept the tabs run on as before.
TEST(StandardTabControlTest, ARowKeepingRoomCutsTheLongestTitlesToEndBeforeIt)
{
    CRecordingHost host;
    host.resize(600, 200);
    auto* control = new CStandardTabControl(&host);
    control->setGeometry(0, 0, 600, 200);
    const QStringList titles{QStringLiteral("持仓(1)"), QStringLiteral("订单"), QStringLiteral("交易历史"),
                             QStringLiteral("资金查询")};
    for (const QString& title : titles) {
        control->addTabPage(title, 0x180, new QWidget);
    }
    host.show();
    const auto rowEnd = [control] {
        int end = 0;
        for (int i = 0; i < control->count(); ++i) {
            end = std::max(end, control->page(i)->tabRect().right() + 1);
        }
        return end;
    };
    const auto shown = [control] {
        QStringList out;
        for (int i = 0; i < control->count(); ++i) {
            out.append(control->page(i)->shownText());
        }
        return out;
    };
    const int natural = rowEnd();
    EXPECT_EQ(control->tabRowReserve(), -1);
    control->resize(natural / 2, 200);
    EXPECT_EQ(rowEnd(), natural) << "without room kept nothing is cut";
    EXPECT_EQ(shown(), titles);

    const int kReserve = 60;
    control->setTabRowReserve(kReserve);
    control->resize(natural + kReserve, 200);
    EXPECT_EQ(shown(), titles);
    EXPECT_EQ(rowEnd(), natural);

    const QString ellipsis(QChar(0x2026));
    for (int width : {natural + kReserve - 1, natural, natural * 3 / 4 + kReserve, natural / 2 + kReserve}) {
        control->resize(width, 200);
        EXPECT_LE(rowEnd(), width - kReserve) << width;
        const QStringList now = shown();
        for (int i = 0; i < titles.size(); ++i) {
            EXPECT_EQ(control->page(i)->text(), titles[i]);
            EXPECT_TRUE(now[i] == titles[i] || now[i].isEmpty() ||
                        (now[i].endsWith(ellipsis) && titles[i].startsWith(now[i].chopped(1))))
                << width << " " << now[i].toStdString();
        }
        // The shortest title is the last one cut.
        EXPECT_TRUE(now[1] == titles[1] || now[0] != titles[0]) << width;
        EXPECT_NE(now, titles) << width;
    }
    // A cut title reads whole in its tip over its tab, whichever page lies on top.
    int cut = -1;
    for (int i = 0; i < control->count() && cut < 0; ++i) {
        cut = control->page(i)->shownText() != titles[i] ? i : -1;
    }
    ASSERT_GE(cut, 0);
    CBaseTabPage* top = control->page(control->currentIndex());
    const QPoint at = control->page(cut)->tabRect().center();
    QHelpEvent help(QEvent::ToolTip, at, top->mapToGlobal(at));
    QApplication::sendEvent(top, &help);
    EXPECT_EQ(QToolTip::text(), titles[cut]);
    QToolTip::hideText();

    // Wide again, every title whole; a longer title moves the tabs after it at once.
    control->resize(natural * 2, 200);
    EXPECT_EQ(shown(), titles);
    const int second = control->page(1)->tabX();
    control->page(0)->setText(QStringLiteral("持仓(100)"));
    EXPECT_GT(control->page(1)->tabX(), second);
}

// A row keeping room asks a layout for its whole titles and that room: laid out beside a part of
// fixed width in a box too narrow for both, it keeps every title whole and the box grows instead;
// a longer title asks for more at once. A row keeping no room asks for nothing of its own.
TEST(StandardTabControlTest, ARowKeepingRoomAsksItsLayoutForItsWholeTitles)
{
    CRecordingHost host;
    auto* box = new QHBoxLayout(&host);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* control = new CStandardTabControl(&host);
    const QStringList titles{QStringLiteral("持仓(1)"), QStringLiteral("订单"), QStringLiteral("交易历史"),
                             QStringLiteral("资金查询")};
    for (const QString& title : titles) {
        control->addTabPage(title, 0x180, new QWidget);
    }
    control->setTabSpacing(16);
    auto* ticket = new QWidget(&host);
    ticket->setFixedWidth(360);
    box->addWidget(control, 1);
    box->addWidget(ticket);
    EXPECT_LE(control->minimumSizeHint().width(), 0) << "no room kept: the tabs ask for nothing";

    const int kReserve = 60;
    control->setTabRowReserve(kReserve);
    int whole = kReserve + 16 * (titles.size() - 1);
    for (int i = 0; i < control->count(); ++i) {
        whole += control->page(i)->tabWidth();
    }
    EXPECT_GE(control->wholeRowWidth(), whole);
    whole = control->wholeRowWidth();
    EXPECT_EQ(control->minimumSizeHint().width(), whole);
    EXPECT_EQ(host.minimumSizeHint().width(), whole + 360);
    host.resize(whole / 2 + 360, 200);
    host.show();
    QApplication::processEvents();
    EXPECT_GE(control->width(), whole);
    for (int i = 0; i < control->count(); ++i) {
        EXPECT_EQ(control->page(i)->shownText(), titles[i]) << i;
    }
    control->page(0)->setText(QStringLiteral("持仓(12345)"));
    EXPECT_GT(control->minimumSizeHint().width(), whole);
    QApplication::processEvents();
    EXPECT_GE(host.width(), control->minimumSizeHint().width() + 360);
    EXPECT_EQ(control->page(0)->shownText(), QStringLiteral("持仓(12345)"));
}

}  // namespace
}  // namespace norva::pylon::uicore
