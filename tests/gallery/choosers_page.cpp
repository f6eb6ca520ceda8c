// Page "choosers": radio buttons, image-mode and plain progress bars, a push-button group, a tab
// control (its first page a scroll area), a slider, a tab bar with an icon and the combo boxes;
// each message they send printed as "msg <code> <w> <l>" for the end-to-end scripts.
#include <cstdio>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_slider.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/order_type_combo_box.h"
#include "core/UiCore/Widgets/progress_bar.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/push_button_group.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "core/UiCore/Widgets/scroll_bar.h"
#include "core/UiCore/Widgets/tab_bar.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "gallery/gallery_pages.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;

// Builds a fixed set of child widgets in its constructor and afterwards serves as both the window
// and the message sink. The constructor and its three build helpers place everything by hand and
// keep pointers to the few widgets whose positions are asked for later. cells() turns those
// pointers into rectangles in page coordinates, while handleMsg() prints what arrives and passes
// it on to the base class. cells() dereferences the pointers without a null check, so every build
// helper must have run before it is called.
class CChoosersPage : public CBaseWidget, public IGalleryPage
{
public:
    CChoosersPage() : CBaseWidget(QStringLiteral("gallery_choosers"), false)
    {
        // Lets Qt paint the style sheet background on a QWidget subclass. The rule selects by
        // object name, so the colour does not spread to the child widgets.
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#gallery_choosers{background:%1;}")
                          .arg(CUIResMgr::getInstance()->colorString(QStringLiteral("clr_bk"))));
        // The fixed geometries below fit this size: the column ends at x 420, and the tab control
        // and login panel both end at x 880.
        resize(900, 420);
        auto* column = new CWidgetList(CWidgetList::Vertical, this);
        column->setGeometry(0, 0, 420, 260);

        auto* radios = new CWidgetList(CWidgetList::Horizontal);
        auto* all = new CRadioButton(QStringLiteral("全选"), 7001);
        all->setImageKey(QStringLiteral("clr_default"));
        // The first radio starts checked, which leaves the one reported as "invert" as the
        // unchecked choice.
        all->setChecked(true);
        m_pInvert = new CRadioButton(QStringLiteral("反选"), 7002);
        m_pInvert->setImageKey(QStringLiteral("clr_default"));
        for (CRadioButton* radio : {all, m_pInvert}) {
            radio->resize(100, 24);
            radios->addWidget(radio, 1);
        }
        radios->setFixedHeight(36);
        column->addWidget(radios, 3);

        // The range goes in before the value, so the value is set against the bar's own limits.
        // Both images are given to every bar, even with images false, so the last bar differs from
        // the others by its mode and not by missing images.
        auto addBar = [column](int value, int minimum, int maximum, bool images, bool inverted) {
            auto* bar = new CProgressBar(0);
            bar->setRange(minimum, maximum);
            bar->setValue(value);
            bar->setInvertedAppearance(inverted);
            bar->setBgImage(QStringLiteral("img_money_transfer_slider_bg"), 4, 9, 1, 7);
            bar->setChunkImage(QStringLiteral("img_money_transfer_slider_progress"), 2, 141, 1, 5);
            bar->setImageMode(images);
            bar->setTextVisible(false);
            bar->setFixedSize(300, 8);
            column->addWidget(bar, 1);
        };
        addBar(60, 0, 100, true, false);
        addBar(30, 0, 100, true, true);
        // An empty range: the span is 5 - 5 = 0, so a fraction (value - minimum) / span has no
        // defined result here.
        addBar(5, 5, 5, true, false);
        addBar(45, 0, 100, false, false);

        auto* group = new CPushButtonGroup(CWidgetList::Horizontal, 0);
        // Narrow literals carry bytes, not characters. fromUtf8() below restores them only if the
        // compiler keeps these strings in UTF-8.
        const char* captions[] = {"限价单", "市价单", "条件单"};
        for (int i = 0; i < 3; ++i) {
            // The ids run 8001, 8002, 8003 in caption order, so m_buttons[i] has the id 8001 + i.
            auto* button = new CPushButton(QStringLiteral("img_btn_small_normal"), 4, 8001 + i, 7, 30, 6, 15, group);
            button->setText(QString::fromUtf8(captions[i]));
            button->resize(90, 28);
            group->addButton(button, false);
            // cells() takes index 1 as "market", so the order and at least two entries matter.
            m_buttons.push_back(button);
        }
        // Comes after the loop because 8001 belongs to a button that the loop adds.
        group->setCheckedId(8001);
        // Three buttons of 90 px make 270; a further caption needs a wider group and a higher loop
        // limit.
        group->setFixedSize(270, 28);
        column->addWidget(group, 1);

        // These helpers set m_pTabs, m_pSlider and m_pNames, which cells() relies on.
        buildTabs();
        buildSlider();
        buildCombos();
    }

    QWidget* widget() override { return this; }

    // The rectangles are worked out on each call, so they follow the layout and slider state of
    // that moment.
    QVector<GalleryCell> cells() const override
    {
        // Index 1 is the second page that buildTabs() adds, so that function must keep adding at
        // least two.
        CBaseTabPage* second = m_pTabs->page(1);
        const QRect handle = m_pSlider->handleRect();
        // The track from the position of the minimum, as high as the handle.
        const QRect track(m_pSlider->positionOf(m_pSlider->minimum()), handle.top(), m_pSlider->trackLength(),
                          handle.height());
        // "tab_content" is a 40 px band starting 60 px below the top of the tab control. With the
        // control at (440, 10) and 440 wide, it becomes (440, 70, 440, 40) on the page.
        return {{QStringLiteral("invert"), inPage(m_pInvert, m_pInvert->rect())},
                {QStringLiteral("market"), inPage(m_buttons[1], m_buttons[1]->rect())},
                {QStringLiteral("tab2"), inPage(second, second->tabRect())},
                {QStringLiteral("tab_content"), inPage(m_pTabs, QRect(0, 60, m_pTabs->width(), 40))},
                {QStringLiteral("slider_track"), inPage(m_pSlider, track)},
                {QStringLiteral("slider_groove"), inPage(m_pSlider, m_pSlider->grooveRect())},
                {QStringLiteral("names"), inPage(m_pNames, m_pNames->rect())}};
    }

    // Mouse moves, presses and releases are left out of the output. Printing does not consume a
    // message: each one, printed or not, goes to the base class, whose result is returned.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code != msg::MsgMouseMove && code != msg::MsgMousePress && code != msg::MsgMouseRelease) {
            std::printf("msg %u %u %u\n", code, w, l);
            if (code == msg::MsgBoxItemReleased) {
                std::printf("row %s\n", qPrintable(text));
            }
            // Output to a pipe is normally buffered in blocks, so without the flush a waiting
            // script would not see the line in time.
            std::fflush(stdout);
        }
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }

private:
    // mapTo() needs the page to be an ancestor of the widget, at any depth. The name box sits at
    // (10, 10) in a panel at (660, 296), so its own rectangle moves to (670, 306).
    QRect inPage(const QWidget* widget, const QRect& rect) const
    {
        return rect.translated(widget->mapTo(this, QPoint(0, 0)));
    }

    CBaseTabPage* makePage(const QString& title, QWidget* content)
    {
        auto* page = new CBaseTabPage(CBaseTabPage::HeaderTop);
        page->setText(title);
        const QString colour = QStringLiteral("clr_tab_header");
        const QString font = QStringLiteral("fnt_tab_header");
        // One colour key and one font key fill both pairs, so the header images set below are what
        // tells a selected page from a normal one.
        page->setTextStyle(colour, font, colour, font, -1);
        const CUIResMgr* skin = CUIResMgr::getInstance();
        const int x = skin->size(QStringLiteral("siz_tab_header_x_space"));
        const int y = skin->size(QStringLiteral("siz_tab_header_y_space"));
        page->setTextMargins(x, y, x, y);
        page->setBgImage(QStringLiteral("img_tab_page_body"), 4, 60, 4, 60);
        page->setSelectedBgImage(QStringLiteral("img_tab_page_top"), 2, 28, 8, 20);
        page->setNormalBgImage(QStringLiteral("img_tab_page_top_i"), 2, 28, 8, 20);
        page->setWidget(content);
        return page;
    }

    // A column of quote lines, longer than its area.
    static QWidget* quoteLines(int count)
    {
        auto* lines = new CWidgetList(CWidgetList::Vertical);
        lines->setAttribute(Qt::WA_StyledBackground);
        lines->setObjectName(QStringLiteral("gallery_lines"));
        lines->setStyleSheet(QStringLiteral("#gallery_lines{background:%1;}")
                                 .arg(CUIResMgr::getInstance()->colorString(QStringLiteral("clr_bk"))));
        for (int i = 0; i < count; ++i) {
            // The code is padded with zeros to five digits and the price has two decimals: i = 3
            // gives "00703" and "350.80".
            auto* line = new CSimpleTextWidget(QStringLiteral("%1  腾讯控股  %2")
                                                   .arg(700 + i, 5, 10, QLatin1Char('0'))
                                                   .arg(350.2 + i * 0.2, 0, 'f', 2));
            line->setColorKey(i % 3 == 0 ? QStringLiteral("clr_rise") : QStringLiteral("clr_default"));
            lines->addWidget(line, 0);
        }
        // Allows 22 px a line plus 12: twelve lines give 276. At 520 x 276 the column exceeds the
        // 440 x 220 tab control both ways, so there is something to scroll in each direction.
        lines->resize(520, count * 22 + 12);
        return lines;
    }

    void buildTabs()
    {
        m_pTabs = new CBaseTabControl(this);
        m_pTabs->setId(7100);
        m_pTabs->setTabSpacing(-1);
        m_pTabs->setGeometry(440, 10, 440, 220);
        auto* area = new CScrollArea;
        area->setWidget(quoteLines(12));
        m_pTabs->addPage(makePage(QStringLiteral("自选股"), area));
        auto* positions = new CSimpleTextWidget(QStringLiteral("持仓：腾讯控股 100 股，成本 350.20"));
        m_pTabs->addPage(makePage(QStringLiteral("持仓"), positions));
        auto* orders = new CSimpleTextWidget(QStringLiteral("今日委托：无"));
        m_pTabs->addPage(makePage(QStringLiteral("委托"), orders));
        // Selected once all pages are in; the "tab2" cell therefore names a page that is not
        // current at the start.
        m_pTabs->setCurrentIndex(0);
    }

    void buildSlider()
    {
        m_pSlider = new CBaseSlider(7200, 0, this);
        m_pSlider->setGrooveImage(QStringLiteral("img_money_transfer_slider_bg"), 4, 9, 1, 7);
        m_pSlider->setFillImage(QStringLiteral("img_money_transfer_slider_progress"), 2, 141, 1, 5);
        m_pSlider->setHandleImage(QStringLiteral("img_money_transfer_slider_slider"));
        m_pSlider->setIndicatorImage(QStringLiteral("img_money_transfer_slider_indicator"));
        m_pSlider->setIndicatorTextStyle(QStringLiteral("clr_money_transfer_slider_indicator"),
                                         QStringLiteral("fnt_money_transfer_slider_indicator"));
        m_pSlider->setGrooveHeight(8);
        m_pSlider->setStep(5);
        m_pSlider->setPercent(true);
        m_pSlider->setGeometry(20, 280, 234, 44);  // a 200 px track between the indicator's halves
        // 20 is four steps of 5 from zero, so it lies on the step grid.
        m_pSlider->setValue(20);
    }

    void buildCombos()
    {
        auto* accounts = new CAccountComboBox(7301, this);
        accounts->addItems({QStringLiteral("8800123456 证券"), QStringLiteral("8800654321 期货")});
        accounts->setGeometry(440, 250, 160, 28);
        accounts->setEditText(QStringLiteral("8800123456 证券"), false);

        auto* kinds = new COrderTypeComboBox(7302, this);
        kinds->resetGroups();
        kinds->addNormalItems({QStringLiteral("限价单"), QStringLiteral("市价单")});
        kinds->addAdvancedItems({QStringLiteral("止损限价单")});
        kinds->setCurrentIndex(1);
        kinds->setGeometry(620, 250, 130, 28);

        auto* bar = new CTabBar(7303, this);
        bar->setFontKey(QStringLiteral("fnt_tab_header"));
        bar->setTextColorKeys(QStringLiteral("clr_default_gray"), QStringLiteral("clr_default"), QString());
        bar->setIndicatorColor(CUIResMgr::getInstance()->color(QStringLiteral("clr_tab_active_under_line")));
        bar->addTab(QStringLiteral("港股"));
        bar->addTab(QStringLiteral("美股"));
        // Index 1 exists only after the second addTab().
        bar->setTabPixmap(1, CUIResMgr::getInstance()->pixmap(QStringLiteral("icon_arrow")));
        // The size hint is read last, when the font, both tabs and the icon are in place.
        bar->setGeometry(440, 300, 200, bar->sizeHint().height());

        // The saved-name box is drawn for the light login dialog: on a light panel here.
        auto* panel = new CBaseWidget(this);
        panel->setAttribute(Qt::WA_StyledBackground);
        panel->setObjectName(QStringLiteral("gallery_login_panel"));
        panel->setStyleSheet(QStringLiteral("#gallery_login_panel{background:white;}"));
        panel->setGeometry(660, 296, 220, 48);
        // The parent is the panel, not the page. A box of 200 x 28 at (10, 10) leaves a 10 px
        // margin all round in the 220 x 48 panel.
        m_pNames = new CCustomComboBox(7304, panel);
        m_pNames->setShowDeleteButtons(true);
        for (const char* name : {"13800138000", "13900139000"}) {
            m_pNames->addItem(QString::fromUtf8(name));
        }
        m_pNames->setEditText(QStringLiteral("13800138000"));
        m_pNames->setGeometry(10, 10, 200, 28);
    }

    // This and the pointers below refer to widgets inside the page's tree and are not deleted
    // here.
    CRadioButton* m_pInvert = nullptr;
    QVector<CPushButton*> m_buttons;
    CBaseTabControl* m_pTabs = nullptr;
    CBaseSlider* m_pSlider = nullptr;
    CCustomComboBox* m_pNames = nullptr;
};

}  // namespace

// Needs a running QApplication, as any widget does. IGalleryPage is the second base, so the
// returned address may differ from that of the widget; use widget() instead of a raw cast.
IGalleryPage* createChoosersPage()
{
    return new CChoosersPage;
}

}  // namespace norva::gallery
