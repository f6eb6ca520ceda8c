#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QChar>
#include <QStringList>

#include <algorithm>

#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/common/his_query_bar.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiPannel/trade/tradingwidget.h"

namespace trade_tabs_test {

// The right end of a tab row's last tab.
inline int rowEnd(norva::pylon::uicore::CStandardTabControl* tabs)
{
    int end = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        end = std::max(end, tabs->page(i)->tabRect().right() + 1);
    }
    return end;
}

// A market's trade tab page, narrow as at the window's minimum size: its main tabs end left of the
// trading widget's refresh and hide buttons over the right end of their row, their titles cut to
// what is left; wide, every title reads whole. The same page of the account overview (host kind
// 292) lays no buttons there and keeps its titles whole.
template <typename Page>
void expectMainTabsClearOfTheButtons(Page* tabs, Page* overview, const QStringList& whole)
{
    const QString ellipsis(QChar(0x2026));
    const int buttons = norva::pylon::ui::CTradingWidget::kButtonBarWidth;
    auto* main = tabs->mainTabs();
    for (int width : {246, 200}) {
        tabs->resize(width, 400);
        main->resize(width, 400);
        EXPECT_LE(rowEnd(main), width - buttons) << width;
        for (int i = 0; i < main->count(); ++i) {
            const QString shown = main->page(i)->shownText();
            EXPECT_EQ(main->page(i)->text(), whole[i]);
            EXPECT_TRUE(shown == whole[i] || shown.isEmpty() ||
                        (shown.endsWith(ellipsis) && whole[i].startsWith(shown.chopped(1))))
                << width << " " << shown.toStdString();
        }
    }
    tabs->resize(1000, 400);
    main->resize(1000, 400);
    for (int i = 0; i < main->count(); ++i) {
        EXPECT_EQ(main->page(i)->shownText(), whole[i]);
    }
    EXPECT_LE(rowEnd(main), 1000 - buttons);

    overview->setHostKind(292);
    overview->resize(rowEnd(main), 400);
    overview->mainTabs()->resize(rowEnd(main), 400);
    for (int i = 0; i < main->count(); ++i) {
        EXPECT_EQ(overview->mainTabs()->page(i)->shownText(), whole[i]);
    }
}

// A market's logged-in panel at its least width, as the trading widget gives it on a window too
// narrow for all its parts: its tab page beside the ticket (and the gap of the account bar over
// the row) holds its main tabs whole and clear of the buttons, every page set up shows its
// table's locked columns with its widest scrolling column beside them, and its query bar whole;
// a longer title asks for more at once.
template <typename Panel>
void expectTheLeastWidthHoldsTheMainTabs(Panel* panel, int gap)
{
    const int buttons = norva::pylon::ui::CTradingWidget::kButtonBarWidth;
    panel->setTicketGap(gap);
    auto* main = panel->tabPage()->mainTabs();
    ASSERT_GT(main->count(), 0);
    for (CCommonPage* page : panel->tabPage()->template findChildren<CCommonPage*>()) {
        page->ensureSetUp();
    }
    QApplication::processEvents();
    const int least = panel->minimumSizeHint().width();
    EXPECT_GE(least, main->wholeRowWidth() + gap);
    panel->resize(least, 450);
    QApplication::processEvents();
    EXPECT_GE(panel->tabPage()->width(), main->wholeRowWidth());
    const auto tables = panel->tabPage()->template findChildren<norva::pylon::ui::CBaseTradeTable*>();
    const auto bars = panel->tabPage()->template findChildren<norva::pylon::ui::CHisQueryBar*>();
    EXPECT_GE(tables.size(), 5);
    EXPECT_GE(bars.size(), 2);
    for (const auto* table : tables) {
        EXPECT_GE(panel->tabPage()->width(), table->leastWidth()) << table->parentWidget()->objectName().toStdString();
    }
    for (const auto* bar : bars) {
        EXPECT_GE(panel->tabPage()->width(), bar->minimumSizeHint().width());
    }
    EXPECT_LE(rowEnd(main), main->width() - buttons);
    for (int i = 0; i < main->count(); ++i) {
        EXPECT_EQ(main->page(i)->shownText(), main->page(i)->text()) << i;
    }
    // Long enough to pass what the pages' tables and query bars need.
    main->page(0)->setText(main->page(0)->text() + QStringLiteral("(12345)").repeated(12));
    QApplication::processEvents();
    EXPECT_GT(panel->minimumSizeHint().width(), least);
}

}  // namespace trade_tabs_test
