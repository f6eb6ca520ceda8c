/*
 * Builds the popups with which a user sets a table's row height and font size. Each popup stacks
 * rows with sliders in a widget list and installs that list as its content. A slider reports a
 * move through handleMsg() with its id in w; the popup turns this into a row-height or font-size
 * message and passes it on with deliverMsg(). The setters run the other way and put a clamped
 * value on the slider. The shared base closes the popup when its window is deactivated.
 */
#include "core/UiCore/Table/table_popups.h"

#include <QEvent>

#include <algorithm>

#include "core/UiCore/Widgets/base_slider.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kFill = 3;
constexpr int kCentre = 2;

// Every slider of these popups gets the same skin here, with whole-number steps. The id comes back
// in w of the slider's messages, so it must be unique within one popup. With a null parent the
// caller has to give the slider one later.
CBaseSlider* makeSlider(int id, int minimum, int maximum, int grooveMargin, QWidget* parent)
{
    auto* slider = new CBaseSlider(id, 0, parent);
    slider->setGrooveImage(QStringLiteral("img_money_transfer_slider_bg"), 4, 9, 1, 7);
    slider->setFillImage(QStringLiteral("img_money_transfer_slider_progress"), 2, 141, 1, 5);
    slider->setHandleImage(QStringLiteral("img_money_transfer_slider_slider"));
    slider->setGrooveMargins(grooveMargin, grooveMargin, grooveMargin, grooveMargin);
    slider->setGrooveHeight(8);
    slider->setIndicatorImage(QStringLiteral("img_money_transfer_slider_indicator"));
    slider->setIndicatorTextStyle(QStringLiteral("clr_money_transfer_slider_indicator"),
                                  QStringLiteral("fnt_money_transfer_slider_indicator"));
    slider->setIndicatorMargins(0, 0, 0, 5);
    slider->setMinimum(minimum);
    slider->setMaximum(maximum);
    slider->setStep(1);
    return slider;
}

CWidgetList* outerList(QWidget* parent)
{
    auto* outer = new CWidgetList(CWidgetList::Vertical, parent);
    outer->setMargins(5, 5, 5, 5);
    outer->setSpacing(0);
    outer->setFocusPolicy(Qt::NoFocus);
    return outer;
}

CWidgetList* row45()
{
    auto* row = new CWidgetList(CWidgetList::Horizontal);
    row->setFixedHeight(45);
    row->setMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

}  // namespace

// The numbers are a border of 5, no title band, and nine-grid insets of 5, 32, 5 and 31 for left,
// top, right and bottom. They belong to the background image, so a key passed here must name an
// image that suits the same insets.
CFloatWidget::CFloatWidget(const char* backgroundKey, QWidget* parent)
    : CCustomDialog(5, 0, backgroundKey, 5, 32, 5, 31, parent)
{
    buildTitle(false);
}

// One flag picks a matching set: titled means border 0, a title band of 38 and insets 20, 45, 40,
// 45; untitled means border 5, no band and insets 5, 32, 5, 31. Change the image and its insets
// together.
CFloatWidget::CFloatWidget(bool titled, QWidget* parent)
    : CCustomDialog(titled ? 0 : 5, titled ? 38 : 0, titled ? "img_global_msg_dialog_bgV2" : "img_float_widget_bg_filter",
                    titled ? 20 : 5, titled ? 45 : 32, titled ? 40 : 5, titled ? 45 : 31, parent)
{
    buildTitle(titled);
}

// The label is created even when it stays hidden, so setTitle() and resizeEvent() can use m_pTitle
// without a null check.
void CFloatWidget::buildTitle(bool shown)
{
    m_pTitle = new CSimpleTextWidget(0, -1, QStringLiteral(" "), this);
    m_pTitle->setColorKey(QStringLiteral("clr_default"));
    m_pTitle->setFontKey(QStringLiteral("fnt_14"));
    m_pTitle->setVisible(shown);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void CFloatWidget::setTitle(const QString& title)
{
    m_pTitle->setText(title, 100000);
    setWindowTitle(title);
}

bool CFloatWidget::event(QEvent* event)
{
    // The event still goes to the base class after close(). For the format popup this close also
    // leads to hideEvent(), and so to its hidden message.
    if (event->type() == QEvent::WindowDeactivate) {
        close();
    }
    return CCustomDialog::event(event);
}

void CFloatWidget::resizeEvent(QResizeEvent* event)
{
    // Calls QDialog's handler directly, bypassing the classes in between, and then lays out the
    // content itself.
    QDialog::resizeEvent(event);
    layoutContent();
    // Centres the label vertically in the title band. With border 0, a band of 38 and a label 18
    // high, it lands at x 10, y (38 - 18) / 2 = 10.
    m_pTitle->move(borderWidth() + 10, borderWidth() + (titleHeight() - m_pTitle->height()) / 2);
}

CBaseTableRowSettingWidget::CBaseTableRowSettingWidget(QWidget* parent) : CFloatWidget(false, parent)
{
    CWidgetList* outer = outerList(nullptr);
    CWidgetList* row = row45();
    // The limits are default member initialisers, so they are already set when the constructor
    // body runs.
    m_pSlider = makeSlider(0, m_nMinimum, m_nMaximum, 1, row);
    row->addSpacing(5);
    row->addStretchWidget(m_pSlider, 1, kFill);
    row->addSpacing(5);
    outer->addWidget(row, kFill);
    outer->addSpacing(10);
    setContentWidget(outer, true);
    // A fixed size makes minimum and maximum equal both ways, which CCustomDialog::hover() tests,
    // so this popup offers no resize edges.
    setFixedSize(200, 65);
}

void CBaseTableRowSettingWidget::setRowHeight(int pixels)
{
    // Out-of-range heights are pulled to the nearest limit: 25 shows as 20 and 12 as 16.
    m_pSlider->setValue(std::clamp(pixels, m_nMinimum, m_nMaximum));
}

bool CBaseTableRowSettingWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                           void* data)
{
    if (code == msg::MsgSliderMoved) {
        deliverMsg(msg::MsgRowHeight, w, l, QString(), nullptr);
        return true;
    }
    return CFloatWidget::handleMsg(code, w, l, text, data);
}

CBaseTableUiSettingWidget::CBaseTableUiSettingWidget(QWidget* parent) : CFloatWidget(false, parent)
{
    CWidgetList* outer = outerList(nullptr);
    // Adds one line with a caption on the left and a slider filling the rest. The new label is
    // handed back through the pointer argument, and lines appear in the order of the calls.
    const auto addRow = [outer](const QString& caption, CBaseSlider* slider, CSimpleTextWidget** label) {
        CWidgetList* row = row45();
        auto* box = new CWidgetList(CWidgetList::Vertical);
        box->setFixedSize(30, 40);
        box->setMargins(0, 0, 0, 0);
        box->setSpacing(0);
        *label = new CSimpleTextWidget(caption);
        box->addSpacing(28);
        box->addWidget(*label, kCentre);
        box->addSpacing(3);
        row->addSpacing(15);
        row->addWidget(box, kCentre);
        // The slider was made without a parent because its row exists only from this call on; the
        // row owns it from here.
        slider->setParent(row);
        row->addStretchWidget(slider, 1, kFill);
        row->addSpacing(5);
        outer->addWidget(row, kFill);
    };
    // The ids 0 for font and 1 for row height are the values handleMsg() compares with w; keep
    // both places in step.
    m_pFontSlider = makeSlider(0, m_nFontMinimum, m_nFontMaximum, 0, nullptr);
    m_pRowSlider = makeSlider(1, m_nRowMinimum, m_nRowMaximum, 0, nullptr);
    addRow(tr("字体"), m_pFontSlider, &m_pFontLabel);
    addRow(tr("行高"), m_pRowSlider, &m_pRowLabel);
    outer->addSpacing(10);
    setContentWidget(outer, true);
    setFixedSize(200, 130);
}

void CBaseTableUiSettingWidget::setFontSize(int pixels)
{
    m_pFontSlider->setValue(std::clamp(pixels, m_nFontMinimum, m_nFontMaximum));
}

void CBaseTableUiSettingWidget::setRowHeight(int pixels)
{
    m_pRowSlider->setValue(std::clamp(pixels, m_nRowMinimum, m_nRowMaximum));
}

bool CBaseTableUiSettingWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                          void* data)
{
    if (code == msg::MsgSliderMoved) {
        if (w == 0) {
            deliverMsg(msg::MsgFontPixelSize, 0, l, QString(), nullptr);
        } else if (w == 1) {
            deliverMsg(msg::MsgRowHeight, 1, l, QString(), nullptr);
        }
        // A slider message ends here even when w is neither 0 nor 1; in that case nothing is
        // delivered.
        return true;
    }
    return CFloatWidget::handleMsg(code, w, l, text, data);
}

void CBaseTableUiSettingWidget::hideEvent(QHideEvent* event)
{
    // Runs on each hide, whether by lost activation or by a direct call, so the receiver must
    // accept the message even when no slider was moved.
    CFloatWidget::hideEvent(event);
    deliverMsg(msg::MsgFormatPopupHidden, 0, 0, QString(), nullptr);
}

}  // namespace norva::pylon::uicore
