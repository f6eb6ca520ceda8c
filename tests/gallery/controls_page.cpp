// Page "controls": the buttons, check box, labels, texts, lists and tips of the UI core, each
// message they send printed as "msg <code> <w> <l>" for the end-to-end scripts.
#include <QCoreApplication>

#include <cstdio>

#include "core/UiCore/Skin/grid_image.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "gallery/gallery_pages.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;

constexpr int kToggleId = 5001;

// Stacks rows of controls in one vertical column, all made in the constructor. Only the toggle
// button is kept in a member, because cells() has to find it again; the rest are reached through
// the widget tree alone. handleMsg() prints messages and then hands them to the base class.
class CControlsPage : public CBaseWidget, public IGalleryPage
{
public:
    CControlsPage() : CBaseWidget(QStringLiteral("gallery_controls"), false)
    {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#gallery_controls{background:%1;}")
                          .arg(CUIResMgr::getInstance()->colorString(QStringLiteral("clr_bk"))));
        resize(760, 420);
        auto* column = new CWidgetList(CWidgetList::Vertical, this);
        // rect() is read once, so the resize to 760 x 420 has to come first.
        column->setGeometry(rect());

        auto* buttons = new CWidgetList(CWidgetList::Horizontal);
        const char* captions[] = {"轻", "确定", "警告", "删除"};
        for (int style = 0; style < 4; ++style) {
            // The loop counter is the style, the caption index and the offset of the id: the last
            // button has style 3 and id 103.
            auto* button = new CSmallNormalButton(100 + style, false, style);
            button->setText(QString::fromUtf8(captions[style]));
            buttons->addWidget(button, 1);
        }
        auto* medium = new CMediumNormalButton(102, false);
        medium->setText(QStringLiteral("OK"));
        buttons->addWidget(medium, 1);
        m_pToggle = new CPushButton(QStringLiteral("img_btn_small_normal"), 4, kToggleId, 7, 30, 6, 15);
        m_pToggle->setCheckMode(CPushButton::CheckToggle);
        m_pToggle->setText(QStringLiteral("切换"));
        // A temporary image with the same key and figures as the button's constructor supplies the
        // size of one state. Change both argument lists together, or the button no longer matches
        // its picture.
        m_pToggle->setFixedSize(CNStateJiuGongImage(false, QStringLiteral("img_btn_small_normal"), 4, 7, 30, 6, 15).stateSize());
        buttons->addWidget(m_pToggle, 1);
        auto* countdown = new CSmallNoNormalButton(5002, true, QStringLiteral("获取验证码"));
        // The fixed size keeps the row steady whatever text the countdown shows.
        countdown->setFixedSize(150, 28);
        buttons->addWidget(countdown, 1);
        buttons->setFixedHeight(48);
        column->addWidget(buttons, 3);
        countdown->startCountdown(60);

        auto* checks = new CWidgetList(CWidgetList::Horizontal);
        checks->addWidget(new CCheckBox(6001, QStringLiteral("记住账号")), 1);
        auto* checked = new CCheckBox(6002, QStringLiteral("自动登录"));
        checked->setChecked(true);
        checks->addWidget(checked, 1);
        // The text contains markup on purpose of contrast with plain text: a label that read it as
        // rich text would show an image in place of the tag.
        auto* label = new CLabel(QStringLiteral("<img src=x> 纯文本"));
        label->setColorKey("clr_default");
        // The hint depends on the text, so it is read after the text is set.
        label->resize(label->sizeHint());
        checks->addWidget(label, 1);
        checks->setFixedHeight(36);
        column->addWidget(checks, 3);

        auto* text = new CSimpleTextWidget(QStringLiteral("x"));
        text->setFixedWidth(300);
        text->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
        // The width of 300 and the word-wrap flag are already set, since line breaks depend on
        // both. The 2 is the line limit that the text itself describes.
        text->setText(QStringLiteral("自动换行的说明文字，超过两行时以省略号结束：委托价格须为最小变动价位的整数倍，"
                                     "数量须为每手股数的整数倍。"),
                      2);
        column->addWidget(text, 0);

        auto* scroll = new CScrollLabel;
        scroll->setFixedSize(400, 24);
        scroll->setFont(CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
        scroll->setColorKey("clr_default");
        // The text ends with the same six spaces that separate the two notices, so the gap stays
        // even when the text repeats end to end.
        scroll->setScrollText(QStringLiteral("公告一：系统维护时间      公告二：新股认购开始      "));
        column->addWidget(scroll, 0);

        auto* panes = new CSplitContainer(1, 5);
        panes->setFixedSize(500, 120);
        auto* left = new CImageWidget(QStringLiteral("img_message_tip_bg"), 30, 35, 8, 30);
        auto* right = new CBaseBorderWidget;
        panes->setWidgets(left, right, true, 200);
        column->addWidget(panes, 0);
    }

    QWidget* widget() override { return this; }

    // The toggle is nested in two lists, so its origin is mapped up to the page at the time of the
    // call.
    QVector<GalleryCell> cells() const override
    {
        return {{QStringLiteral("toggle"), QRect(m_pToggle->mapTo(this, QPoint(0, 0)), m_pToggle->size())}};
    }

    // The three mouse codes are not printed, but they still reach the base class like everything
    // else. The flush lets a script reading a pipe see each line at once.
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code != msg::MsgMouseMove && code != msg::MsgMousePress && code != msg::MsgMouseRelease) {
            std::printf("msg %u %u %u\n", code, w, l);
            std::fflush(stdout);
        }
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }

private:
    CPushButton* m_pToggle = nullptr;
};

}  // namespace

// Returns a new page with no parent; a QApplication must exist first.
IGalleryPage* createControlsPage()
{
    return new CControlsPage;
}

}  // namespace norva::gallery
