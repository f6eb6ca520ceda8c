// Page "choosers": radio buttons, image-mode and plain progress bars and a push-button group,
// each message they send printed as "msg <code> <w> <l>" for the end-to-end scripts.
#include <cstdio>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/progress_bar.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/push_button_group.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "gallery/gallery_pages.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;

class CChoosersPage : public CBaseWidget, public IGalleryPage
{
public:
    CChoosersPage() : CBaseWidget(QStringLiteral("gallery_choosers"), false)
    {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#gallery_choosers{background:%1;}")
                          .arg(CUIResMgr::getInstance()->colorString(QStringLiteral("clr_bk"))));
        resize(600, 300);
        auto* column = new CWidgetList(CWidgetList::Vertical, this);
        column->setGeometry(rect());

        auto* radios = new CWidgetList(CWidgetList::Horizontal);
        auto* all = new CRadioButton(QStringLiteral("全选"), 7001);
        all->setImageKey(QStringLiteral("clr_default"));
        all->setChecked(true);
        m_pInvert = new CRadioButton(QStringLiteral("反选"), 7002);
        m_pInvert->setImageKey(QStringLiteral("clr_default"));
        for (CRadioButton* radio : {all, m_pInvert}) {
            radio->resize(100, 24);
            radios->addWidget(radio, 1);
        }
        radios->setFixedHeight(36);
        column->addWidget(radios, 3);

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
        addBar(5, 5, 5, true, false);
        addBar(45, 0, 100, false, false);

        auto* group = new CPushButtonGroup(CWidgetList::Horizontal, 0);
        const char* captions[] = {"限价单", "市价单", "条件单"};
        for (int i = 0; i < 3; ++i) {
            auto* button = new CPushButton(QStringLiteral("img_btn_small_normal"), 4, 8001 + i, 7, 30, 6, 15, group);
            button->setText(QString::fromUtf8(captions[i]));
            button->resize(90, 28);
            group->addButton(button, false);
            m_buttons.push_back(button);
        }
        group->setCheckedId(8001);
        group->setFixedSize(270, 28);
        column->addWidget(group, 1);
    }

    QWidget* widget() override { return this; }

    QVector<GalleryCell> cells() const override
    {
        return {{QStringLiteral("invert"), QRect(m_pInvert->mapTo(this, QPoint(0, 0)), m_pInvert->size())},
                {QStringLiteral("market"), QRect(m_buttons[1]->mapTo(this, QPoint(0, 0)), m_buttons[1]->size())}};
    }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code != msg::MsgMouseMove && code != msg::MsgMousePress && code != msg::MsgMouseRelease) {
            std::printf("msg %u %u %u\n", code, w, l);
            std::fflush(stdout);
        }
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }

private:
    CRadioButton* m_pInvert = nullptr;
    QVector<CPushButton*> m_buttons;
};

}  // namespace

IGalleryPage* createChoosersPage()
{
    return new CChoosersPage;
}

}  // namespace norva::gallery
