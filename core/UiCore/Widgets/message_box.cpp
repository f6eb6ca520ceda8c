/*
 * Builds a message box from a mask of standard buttons or from free captions, sizes it to its text
 * and turns a click into the number its caller gets. Both constructors add the buttons first and
 * then call init(), which makes the text and lays everything out. The static operations make a
 * box, then either show it and return at once or block until it is answered, as a rule through
 * CMessageBoxList::run(). A click arrives in handleMsg() as a command, which takes the box off the
 * list before ending it. The show and hide events keep the list's count of visible boxes, which
 * sets the cascade offset.
 */
#include "core/UiCore/Widgets/message_box.h"

#include <QAccessible>
#include <QFontMetrics>

#include <new>

#include "common/log/norva_log.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box_list.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kBorder = 4;
constexpr int kTitleHeight = 38;
constexpr int kMinWidth = 356;
constexpr int kNarrowWidth = 355;

// The caption is kept as source text: QT_TRANSLATE_NOOP only marks it, and the constructor passes
// it to tr() when a box is made.
struct StandardCaption
{
    // One bit of the caller's mask, which is also the button's id and the answer it gives.
    int value;
    const char* caption;
};

// In the order the buttons are made and shown.
constexpr StandardCaption kStandardButtons[] = {
    {CMessageBox::Ok, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "确定")},
    {CMessageBox::Save, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "保存")},
    {CMessageBox::SaveAll, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "全部保存")},
    {CMessageBox::Open, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "打开")},
    {CMessageBox::Yes, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "是")},
    {CMessageBox::YesToAll, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "全是")},
    {CMessageBox::No, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "否")},
    {CMessageBox::NoToAll, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "全否")},
    {CMessageBox::Abort, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "退出")},
    {CMessageBox::Retry, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "重试")},
    {CMessageBox::Ignore, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "忽略")},
    {CMessageBox::Close, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "关闭")},
    {CMessageBox::Cancel, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "取消")},
    {CMessageBox::Discard, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "丢弃")},
    {CMessageBox::Help, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "帮助")},
    {CMessageBox::Apply, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "应用")},
    {CMessageBox::Reset, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "重置")},
    {CMessageBox::RestoreDefaults, QT_TRANSLATE_NOOP("norva::pylon::uicore::CMessageBox", "恢复默认")},
};

int skinSize(const char* key)
{
    return CUIResMgr::getInstance()->size(QString::fromLatin1(key));
}

// Making a box can only fail for want of memory; the answer is then "closed", never a consent.
template <class Make>
CMessageBox* makeBox(Make make)
{
    // Only std::bad_alloc is caught, any other exception goes on to the caller. The static
    // operations turn the null pointer into CmdClose.
    try {
        return make();
    } catch (const std::bad_alloc&) {
        NLOG_ERR << "message box could not be made";
        return nullptr;
    }
}

CMessageBox* makeCustom(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                        const QString& caption0, const QString& caption1, const QString& caption2)
{
    return makeBox([&] { return new CMessageBox(iconKey, title, text, caption0, caption1, caption2, parent); });
}

}  // namespace

// Goes through the table, not the mask, so the order on screen is fixed: Yes | No is 0x14000 and
// gives 0x4000, then 0x10000. Bits without a table row are ignored, and a defaultButton of 0
// matches no row, so no button is made the default.
CMessageBox::CMessageBox(const QString& iconKey, const QString& title, const QString& text, int buttons,
                         int defaultButton, QWidget* parent)
    : CCommonDialog(parent)
{
    for (const StandardCaption& standard : kStandardButtons) {
        if ((buttons & standard.value) != 0) {
            addButton(standard.value, tr(standard.caption), standard.value == defaultButton);
        }
    }
    init(iconKey, title, text);
}

CMessageBox::CMessageBox(const QString& iconKey, const QString& title, const QString& text, const QString& caption0,
                         const QString& caption1, const QString& caption2, QWidget* parent)
    : CCommonDialog(parent)
{
    for (const QString& caption : {caption0, caption1, caption2}) {
        if (!caption.isEmpty()) {
            // The value is the count of buttons made so far, not the position of the argument:
            // with caption1 empty, caption0 answers 0 and caption2 answers 1.
            addButton(m_buttons.size(), caption, false);
        }
    }
    init(iconKey, title, text);
}

CMessageBox::~CMessageBox()
{
    // Covers a box destroyed without an answer. It has to happen here, since the list finds boxes
    // by QPointer, and those are cleared once the base destructors run.
    CMessageBoxList::instance().remove(this);
    // A box destroyed while visible no longer reaches this class's hideEvent(), so its place in
    // the count is given back here.
    if (m_bCounted) {
        CMessageBoxList::instance().noteHidden();
    }
}

void CMessageBox::addButton(int value, const QString& caption, bool isDefault)
{
    auto* button = new CMediumNormalButton(value, false, this);
    // Chosen by the translated text, not by value, so a caller's own caption that reads the same
    // gets this look too.
    if (caption == tr("取消") || caption == tr("继续登录") || caption == tr("不修改")) {
        button->setGridImage(QStringLiteral("ico_white_btn"), 2, 4, 2, 4, 4);
        button->setTextColorKey("clr_default");
    }
    button->setFontKey("fnt_12");
    button->setText(caption);
    button->setDefault(isDefault);
    // The list keeps the order for relayout(); the set lets handleMsg() tell the box's own buttons
    // from other commands.
    m_buttons.push_back(button);
    m_buttonValues.insert(value);
}

void CMessageBox::init(const QString& iconKey, const QString& title, const QString& text)
{
    // Children are made before the text so that the text sits under nothing.
    m_pText = new CSimpleTextWidget(0, -1, QString(), this);
    m_pText->setTextFlags(0x1084);
    m_pText->setColorKey(QStringLiteral("clr_default"));
    m_pText->setFontKey(QStringLiteral("fnt_16"));
    m_pText->setContentsMargins(0, 0, 0, 0);
    m_pText->setText(text, 10);
    // Measures the text, so it must come after the font, margins and text are set, and after the
    // buttons exist.
    relayout();
    setTitle(title);
    setIcon(iconKey);
    setModal(true);
}

void CMessageBox::setTextWidthLimit(int limit)
{
    m_nTextWidthLimit = limit;
    // init() has already laid the box out with the default limit, so a new limit needs a second
    // pass.
    relayout();
}

// Fixes the size of the box from its text and buttons, then places both. It can be called again at
// any time after init(), as it keeps nothing between calls.
void CMessageBox::relayout()
{
    const int hs = skinSize("siz_message_box_h_space");
    const int ihs = skinSize("siz_message_box_icon_h_space");
    const int bhs = skinSize("siz_message_box_button_h_space");
    const int vs = skinSize("siz_message_box_v_space");

    // The limit caps the text only; a wide row of buttons can still make the box wider. Empty text
    // takes no room in either direction.
    const int tw = m_pText->text().isEmpty() ? 0 : qMin(m_pText->sizeHint().width(), m_nTextWidthLimit);
    const int th = m_pText->text().isEmpty() ? 0 : m_pText->heightForWidth(tw);
    int bw = 0;
    int bh = 0;
    for (CMediumNormalButton* button : m_buttons) {
        bw += bhs + button->width();
        bh = qMax(bh, button->height());
    }
    // The loop adds a gap for each button, one too many: two buttons of 80 with a gap of 10 sum to
    // 180, and the row is 170.
    if (!m_buttons.isEmpty()) {
        bw -= bhs;
    }
    int width = qMax(tw + ihs, bw) + 2 * kBorder + 2 * hs;
    // Anything up to 355 becomes exactly 355, so this only ever widens the box.
    if (width < kMinWidth) {
        width = kNarrowWidth;
    }
    // From top to bottom: border, title, space, text, space, buttons, space, border. With a space
    // of 10, text of 40 and buttons of 30 that is 8 + 80 + 20 + 38 = 146.
    const int height = 2 * kBorder + (th + bh + vs) + 2 * vs + kTitleHeight;
    setFixedSize(width, height);

    const int x = hs + kBorder;
    const int y = vs + kBorder + kTitleHeight;
    // The text gets the full inner width, which is at least the width its height was measured for.
    m_pText->setGeometry(x, y, width - 2 * x, th);
    m_pText->setFixedSize(width - 2 * x, th);
    int buttonX = (width - bw) / 2;
    const int buttonY = y + th + vs;
    for (CMediumNormalButton* button : m_buttons) {
        button->move(buttonX, buttonY);
        buttonX += button->width() + bhs;
    }
}

bool CMessageBox::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == msg::MsgCommand) {
        const bool isButton = m_buttonValues.contains(static_cast<int>(w));
        if (w == CmdClose || isButton) {
            // Leaving the list first tells run() that the result is the user's answer and not a
            // hide by the lock. Only a listed box is set to delete itself here; showStandard()
            // disposes of an untracked one.
            if (CMessageBoxList::instance().remove(this)) {
                setAttribute(Qt::WA_DeleteOnClose, true);
            }
            if (isButton) {
                // The value becomes the result of exec(). CmdClose is not handled here but goes on
                // to the base class.
                done(static_cast<int>(w));
                return true;
            }
        }
    }
    return CCommonDialog::handleMsg(code, w, l, text, data);
}

void CMessageBox::reject()
{
    // QDialog::reject() would end with 0, which is also the value of the first custom caption.
    // Going through the close command avoids that and takes the box off the list.
    handleMsg(msg::MsgCommand, CmdClose, 0, QString(), nullptr);
}

void CMessageBox::showEvent(QShowEvent* event)
{
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    CCommonDialog::showEvent(event);
    CMessageBoxList& list = CMessageBoxList::instance();
    // Read before this box is counted, so the first box is not moved and the third, with n = 2,
    // moves by 8 pixels each way.
    const int n = list.shownCount();
    move(pos() + QPoint(4 * n, 4 * n));
    raise();
    // A show event can come again without a hide between, so the flag makes each box count once.
    if (!m_bCounted) {
        m_bCounted = true;
        list.noteShown();
    }
}

void CMessageBox::hideEvent(QHideEvent* event)
{
    CCommonDialog::hideEvent(event);
    if (m_bCounted) {
        m_bCounted = false;
        CMessageBoxList::instance().noteHidden();
    }
}

int CMessageBox::runStandard(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                             int buttons, int defaultButton, bool nonModal)
{
    CMessageBox* box = makeBox([&] { return new CMessageBox(iconKey, title, text, buttons, defaultButton, parent); });
    if (box == nullptr) {
        return CmdClose;
    }
    // Not waiting is possible only when there is nothing to choose: Ok | Cancel blocks even if
    // nonModal is set. The box is not listed, deletes itself on closing, and Ok is returned before
    // any click.
    if (nonModal && buttons == Ok) {
        box->setModal(false);
        box->setAttribute(Qt::WA_DeleteOnClose, true);
        box->show();
        return Ok;
    }
    return CMessageBoxList::instance().run(box, box->isOkOnly());
}

int CMessageBox::information(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                             int buttons, int defaultButton, bool nonModal)
{
    return runStandard(parent, iconKey, title, text, buttons, defaultButton, nonModal);
}

int CMessageBox::warning(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                         int buttons, int defaultButton, bool nonModal)
{
    return runStandard(parent, iconKey, title, text, buttons, defaultButton, nonModal);
}

int CMessageBox::question(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                          int buttons, int defaultButton)
{
    return runStandard(parent, iconKey, title, text, buttons, defaultButton, false);
}

int CMessageBox::critical(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                          const QString& caption0, const QString& caption1, const QString& caption2,
                          bool closeButtonVisible)
{
    CMessageBox* box = makeCustom(parent, iconKey, title, text, caption0, caption1, caption2);
    if (box == nullptr) {
        return CmdClose;
    }
    box->setCloseButtonVisible(closeButtonVisible);
    // Boxes with custom captions are never passed as OK-only, so one asked for during the lock is
    // dropped when it ends.
    return CMessageBoxList::instance().run(box, false);
}

int CMessageBox::customButtons(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                               const QString& caption0, const QString& caption1, const QString& caption2,
                               bool nonModal)
{
    CMessageBox* box = makeCustom(parent, iconKey, title, text, caption0, caption1, caption2);
    if (box == nullptr) {
        return CmdClose;
    }
    box->setTextWidthLimit(kNarrowWidth);
    // As in runStandard(), only a box without a second or third caption may skip the wait. The Ok
    // returned is not a click; the button's own value is 0.
    if (nonModal && caption1.isEmpty() && caption2.isEmpty()) {
        box->setModal(false);
        box->setAttribute(Qt::WA_DeleteOnClose, true);
        box->show();
        return Ok;
    }
    return CMessageBoxList::instance().run(box, false);
}

int CMessageBox::showStandard(QWidget* parent, const QString& iconKey, const QString& title, const QString& text,
                              int buttons, bool untracked)
{
    CMessageBox* box = makeBox([&] { return new CMessageBox(iconKey, title, text, buttons, 0, parent); });
    if (box == nullptr) {
        return CmdClose;
    }
    if (!untracked) {
        return CMessageBoxList::instance().run(box, box->isOkOnly());
    }
    // exec() runs an event loop in which the box can be destroyed, for example with its parent, so
    // it is touched afterwards only through the guard.
    QPointer<CMessageBox> guard(box);
    const int result = box->exec();
    if (guard && !guard->testAttribute(Qt::WA_DeleteOnClose)) {
        guard->deleteLater();
    }
    return result;
}

int CMessageBox::setAllHidden(bool hide)
{
    return CMessageBoxList::instance().setAllHidden(hide);
}

}  // namespace norva::pylon::uicore
