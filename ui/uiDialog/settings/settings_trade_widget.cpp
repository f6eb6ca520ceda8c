/*
 * Runs the trading page of the settings: one-click forex ordering, and an option price alert with
 * a multiple from 2 to 10. Showing the page loads the stored values into the controls, and child
 * widgets report back through handleMsg. Ticking one-click ordering first asks for the agreement
 * and keeps the answer as a pending choice, which hiding the page discards. Configuration is
 * written only in storeChoices, when a storing button's command arrives and the multiple is in
 * range.
 */
#include "ui/uiDialog/settings/settings_trade_widget.h"

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/settings/mt5_quickly_order_dlg.h"
#include "ui/uiDialog/settings/settings_buttons.h"
#include "ui/uiDialog/settings/settings_number_field.h"

namespace norva::pylon::ui {

namespace {

// Both bounds are inclusive. The hint set in retranslateUi spells out the same 2 and 10, so change
// them together.
constexpr int kMinMultiple = 2;
constexpr int kMaxMultiple = 10;

// One runner shared by all instances of the page. While it is empty, askAgreement opens the real
// dialog.
CSettingsTradeWidget::AgreementRunner& agreementRunner()
{
    static CSettingsTradeWidget::AgreementRunner s_runner;
    return s_runner;
}

// Blocks in exec until the dialog closes. Without a system item, plain HTTP is not allowed for the
// agreement page.
int runAgreementDialog(const QUrl& url)
{
    const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    CMT5QuicklyOrderDlg dialog;
    dialog.loadAgreement(url, system != nullptr && system->getAllowPlainHttp());
    return dialog.exec();
}

// Null also when the item exists but is not open, so callers need a single check: loading then
// falls back to unticked boxes and 0, and storing writes nothing.
cfg::CSettingsConfigureItem* settingsItem()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    return settings != nullptr && settings->isOpen() ? settings : nullptr;
}

uicore::CSimpleTextWidget* makeTitle(QWidget* parent)
{
    auto* title = new uicore::CSimpleTextWidget(QString(), parent);
    title->setColorKey(QStringLiteral("clr_default_gray"));
    title->setFontKey(QStringLiteral("fnt_14"));
    title->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    title->setMinimumHeight(16);
    return title;
}

}  // namespace

void CSettingsTradeWidget::setAgreementRunner(AgreementRunner runner)
{
    agreementRunner() = std::move(runner);
}

CSettingsTradeWidget::CSettingsTradeWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("settings_trade_widget"), false, parent)
{
    auto* page = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    page->setMargins(20, 15, 0, 0);
    page->setSpacing(0);
    m_pPageList = page;
    m_pOrderTitle = makeTitle(page);
    m_pQuicklyOrder = new uicore::CCheckBox(IdQuicklyOrder, QString(), page);
    m_pQuicklyOrder->setMinimumHeight(16);
    m_pAlertTitle = makeTitle(page);

    auto* alertRow = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, page);
    alertRow->setMargins(0, 0, 0, 0);
    alertRow->setSpacing(2);
    alertRow->setFixedHeight(24);
    m_pAlertRow = alertRow;
    m_pPriceCheck = new uicore::CCheckBox(IdPriceCheck, QString(), alertRow);
    m_pMultiple = makeWholeNumberField(IdPriceCheckTime, alertRow, [this] { showError(); });
    m_pAlertText = new uicore::CLabel(QString(), alertRow);
    m_pAlertText->setFontKey("fnt_14");
    m_pAlertText->setColorKey("clr_default");
    // Without a focus policy, clicking a box does not take the keyboard focus away from the
    // multiple field.
    for (uicore::CCheckBox* box : {m_pQuicklyOrder, m_pPriceCheck}) {
        box->setTextColorKey(QStringLiteral("clr_default"));
        box->setFocusPolicy(Qt::NoFocus);
    }
    alertRow->addWidget(m_pPriceCheck, 1);
    alertRow->addWidget(m_pMultiple, 1);
    alertRow->addWidget(m_pAlertText, 1);
    alertRow->addStretch(1);

    page->addWidget(m_pOrderTitle, 0);
    page->addWidget(m_pQuicklyOrder, 0);
    page->addSpacing(20);
    page->addWidget(m_pAlertTitle, 0);
    page->addWidget(alertRow, 3);
    page->addSpacing(198);
    auto* buttons = makeDialogButtonRow(page, m_buttons);
    page->addStretch(1);
    page->addWidget(buttons, 3);
    page->addSpacing(33);
    setContentWidget(page);

    // Outside the layout, under the alert row.
    m_pError = new uicore::CLabel(QString(), this);
    m_pError->setFontKey("fnt_12");
    m_pError->setColorKey("clr_rise");
    m_pError->setGeometry(39, 144, 130, 14);
    m_pError->hide();

    // Has to follow the creation of every label, button and the error text, because it writes to
    // all of them without null checks.
    retranslateUi();
    loadSettings();
}

uicore::CPushButton* CSettingsTradeWidget::button(int id) const
{
    for (uicore::CPushButton* button : m_buttons) {
        if (button->id() == id) {
            return button;
        }
    }
    return nullptr;
}

void CSettingsTradeWidget::retranslateUi()
{
    m_pOrderTitle->setText(tr("下单偏好"));
    m_pQuicklyOrder->setText(tr("外汇一键下单"));
    m_pAlertTitle->setText(tr("期权交易告警"));
    m_pPriceCheck->setText(tr("当价格超过"));
    m_pAlertText->setText(tr("倍或低于倍数分之一时，弹窗提示"));
    m_pError->setText(tr("请输入2到10之间的整数"));
    m_buttons[0]->setText(tr("确定"));
    m_buttons[1]->setText(tr("取消"));
    m_buttons[2]->setText(tr("应用"));
    // New texts have new widths, so the labels are measured again together with the row and page
    // that hold them.
    remeasure({m_pOrderTitle, m_pQuicklyOrder, m_pAlertTitle, m_pPriceCheck, m_pAlertText}, {m_pAlertRow, m_pPageList});
}

void CSettingsTradeWidget::updateSkin()
{
    CBaseWidget::updateSkin();
    m_pOrderTitle->setColorKey(QStringLiteral("clr_default_gray"));
    m_pAlertTitle->setColorKey(QStringLiteral("clr_default_gray"));
}

void CSettingsTradeWidget::loadSettings()
{
    cfg::CSettingsConfigureItem* settings = settingsItem();
    m_pQuicklyOrder->setChecked(settings != nullptr && settings->getMt5QuicklyOrder() == 1);
    m_pPriceCheck->setChecked(settings != nullptr && settings->getOptionPriceCheck() != 0);
    m_pMultiple->setText(QString::number(settings != nullptr ? settings->getOptionPriceCheckTime() : 0));
    // The field is editable only while the alert is ticked; handleMsg keeps this in step on later
    // state changes.
    m_pMultiple->setEnabled(m_pPriceCheck->isChecked());
    m_pError->hide();
}

void CSettingsTradeWidget::showEvent(QShowEvent* event)
{
    CBaseWidget::showEvent(event);
    loadSettings();
}

void CSettingsTradeWidget::hideEvent(QHideEvent* event)
{
    CBaseWidget::hideEvent(event);
    // Back to "no choice made". Otherwise a tick agreed to and then abandoned would be written by
    // a later store, although the reloaded box shows the stored value.
    m_nQuicklyOrder = -1;
}

// Consent is the result 1 alone. On any other result the box is unticked and the pending value
// stays as it was: unticking (0), ticking again and then refusing still stores 0.
void CSettingsTradeWidget::askAgreement()
{
    const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    const QUrl url(system != nullptr ? QString::fromStdString(system->getFxOneKeyAgreementUrl()) : QString());
    const AgreementRunner& runner = agreementRunner();
    const int result = runner ? runner(url) : runAgreementDialog(url);
    if (result == 1) {
        m_nQuicklyOrder = 1;
    } else {
        m_pQuicklyOrder->setChecked(false);
    }
}

// Text that gives no whole number fails just like one outside the range: 2 and 10 pass, 1 and 11
// do not.
bool CSettingsTradeWidget::multipleInRange() const
{
    const std::optional<int> multiple = wholeNumberOf(m_pMultiple);
    return multiple && *multiple >= kMinMultiple && *multiple <= kMaxMultiple;
}

void CSettingsTradeWidget::showError()
{
    m_pError->show();
    m_pError->raise();
}

bool CSettingsTradeWidget::storeChoices()
{
    // Checked before anything is written, so a multiple of 11 also holds back the one-click
    // choice. It applies with the alert unticked too.
    if (!multipleInRange()) {
        showError();
        return false;
    }
    // Dereferencing is fine here because multipleInRange has just found a number in the same
    // field.
    const int multiple = *wholeNumberOf(m_pMultiple);
    // A refusal told before is no longer true.
    m_pError->hide();
    if (cfg::CSettingsConfigureItem* settings = settingsItem()) {
        // -1 means the box was not clicked since the page was last hidden, so the stored value is
        // left alone.
        if (m_nQuicklyOrder != -1) {
            settings->setMt5QuicklyOrder(m_nQuicklyOrder);
        }
        if (m_pPriceCheck->isChecked()) {
            settings->setOptionPriceCheckTime(multiple);
            settings->setOptionPriceCheck(1);
        } else {
            // Only the switch is written; the multiple stored earlier stays for when the alert is
            // turned on again.
            settings->setOptionPriceCheck(0);
        }
    }
    NLOG_INFO << "trade settings stored: one-click " << m_nQuicklyOrder << " alert " << m_pPriceCheck->isChecked()
              << " multiple " << multiple;
    return true;
}

bool CSettingsTradeWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    namespace msg = uicore::msg;
    switch (code) {
    case msg::MsgCheckClicked:
        if (w == IdQuicklyOrder) {
            // A tick needs consent before it counts, while an untick becomes pending at once.
            if (l == 1) {
                askAgreement();
            } else {
                m_nQuicklyOrder = 0;
            }
        }
        break;
    case msg::MsgCheckStateChanged:
        if (w == IdPriceCheck) {
            m_pMultiple->setEnabled(m_pPriceCheck->isChecked());
        }
        // Ends here: state changes of either box are not passed to the base class, unlike clicks.
        return true;
    case msg::MsgLineTextChanged:
    case msg::MsgLineFocusIn:
        // Editing or entering the field clears the hint; the value is judged again when focus
        // leaves or on storing.
        m_pError->hide();
        break;
    case msg::MsgLineFocusOut:
        if (w == IdPriceCheckTime && !multipleInRange()) {
            showError();
        }
        break;
    case msg::MsgCommand:
        // Both ids store before the command travels on. A refused store returns true, which keeps
        // the command from the base class so the hint stays in view; other ids pass through
        // without storing.
        if ((w == 102 || w == 104) && !storeChoices()) {
            return true;
        }
        break;
    default:
        break;
    }
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
