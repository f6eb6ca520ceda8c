/*
 * Collects the declaration in one CIdentificationInfo and keeps the OK button in step with it.
 * Radio buttons and check boxes reach record() through their slots, with the object name of the
 * sender as the key; the company texts arrive as messages in handleMsg(). Each accepted change
 * ends in evaluateOk(), which judges the whole record again, while an answer that rules the user
 * out disables OK directly. The employment panel, the company panel inside it and the fixed dialog
 * height have to change together. Confirming closes the dialog and posts a copy of the record; the
 * agreement link starts a page fetch whose callback opens a second dialog.
 */
#include "ui/uiDialog/exemption_dlg/stock_us_identify_dlg.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "bussiness/proxy/proxy_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "ui/uiDialog/exemption_dlg/agreement_dialogs.h"
#include "ui/uiDialog/exemption_dlg/agreement_page_fetch.h"
#include "ui/uiDialog/exemption_dlg/middle_office_post.h"

namespace norva::pylon::ui {

namespace {

// Dialog heights for a hidden employment panel, one with the company fields and one without them.
// The last two differ by 895 - 815 = 80, the same 80 by which the employment panel shrinks from
// 100 to 20.
constexpr int kHeightHidden = 770;
constexpr int kHeightCompany = 895;
constexpr int kHeightNoCompany = 815;

// Indexed by the id of the employment radio button, so the order must match workTexts in the
// constructor. Index 2 is the status that needs no company data.
const char* const kWork[] = {"BE_EMPLOYED", "SELF_EMPLOYED", "JOB_WAITING"};

uicore::CSimpleTextWidget* heading(const QString& text, QWidget* parent)
{
    auto* widget = new uicore::CSimpleTextWidget(text, parent);
    widget->setFixedHeight(27);
    widget->setColorKey("clr_default_gray");
    widget->setFontKey("fnt_16");
    widget->setContentsMargins(0, 0, 0, 0);
    return widget;
}

uicore::CSimpleTextWidget* textWidget(const QString& text, QWidget* parent)
{
    auto* widget = new uicore::CSimpleTextWidget(text, parent);
    widget->setTextFlags(Qt::AlignLeft);
    widget->setColorKey("clr_default_gray");
    widget->setFontKey("fnt_14");
    return widget;
}

// Empty when there is no system configuration; both the link text and the fetch use this one
// source.
QString firstLoginUrl()
{
    const auto* system = cfg::CConfigureMgr::getInstance()->getSystemItem();
    return system == nullptr ? QString() : QString::fromStdString(system->getUsStockFirstLoginUrl());
}

}  // namespace

CStockUsIdentifyDlg::CStockUsIdentifyDlg(QWidget* parent)
    : uicore::CCommonDialog(parent), m_pInfo(std::make_shared<datacenter::CIdentificationInfo>())
{
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(700, kHeightHidden);
    setTitle(tr("美股非专业用户身份鉴定"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 40);
    layout->setSpacing(8);
    layout->addSpacing(65);
    layout->addWidget(heading(tr("非专业用户的定义为：任何自然人并且不是："), this));
    layout->addWidget(textWidget(
        tr("a. 以任何身份向美国证券交易委员会(SEC)、商品期货交易委员会、任何州立证券机构，任何证券交易所或\n"
           "   协会、商品或期货合约市场或协会注册或登记。\n"
           "b. 根据 1940 年投资顾问法第 202（a）（11）条所定义之「投资顾问」（无论是否根据该法案注册或合资\n"
           "  格）。\n"
           "c. 受雇于银行或其他组织而从事获联邦或州立证券法案豁免注册之职能，而该职能于不获豁免注册之组织执\n"
           "   行是需要注册或登记的。"),
        this));
    layout->addWidget(heading(tr("敬请正确回答以下问题，以辨别 阁下是否属于非专业用户身份："), this));
    // Each key becomes the object name of its button group and must have a branch in record(); an
    // answer under an unknown key would be dropped.
    const std::pair<const char*, QString> questions[] = {
        {"isBusiness", tr("1、阁下是否以公司名义或商业性质使用本服务？")},
        {"isPartner", tr("2、阁下是否分包商、独立承包商，或商业合伙人？")},
        {"isNeedRegister", tr("3、阁下是否证券界专业人士，不论在任何地方从事业务，或是否需要注册？")},
        {"isNonPersonalUse", tr("4、阁下是否以非个人用途使用本服务（如投资顾问或投资导师）？")},
    };
    for (const auto& [key, text] : questions) {
        auto* block = new QWidget(this);
        block->setFixedHeight(46);
        block->setContentsMargins(0, 0, 0, 0);
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        column->addWidget(textWidget(text, block));
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(80);
        auto* group = new QButtonGroup(block);
        group->setObjectName(QString::fromLatin1(key));
        group->setExclusive(true);
        // Id 0 is "是" and id 1 is "否"; slotButtonClicked() relies on this numbering.
        for (int id : {0, 1}) {
            auto* radio = new uicore::CRadioButton(id == 0 ? tr("是") : tr("否"), id, block);
            radio->setImageKey("clr_default_gray");
            radio->setFontKey("fnt_14");
            group->addButton(radio, id);
            row->addWidget(radio);
        }
        row->addStretch(1);
        group->button(1)->setChecked(true);
        // Checking a button from code does not emit idClicked, so the preset "否" is written to the
        // record by hand. m_pOk is still null here, and record() therefore stops after storing the
        // value.
        record(group->objectName(), false);
        connect(group, &QButtonGroup::idClicked, this, &CStockUsIdentifyDlg::slotButtonClicked);
        column->addLayout(row);
        layout->addWidget(block);
    }
    // The object name is the only link between a box and its field: slotCheckBox() reads it from
    // the sender and passes it to record().
    auto makeCheck = [this](const char* key, const QString& text) {
        auto* box = new uicore::CCheckBox(0, text, this);
        box->setObjectName(QString::fromLatin1(key));
        box->setTextColorKey("clr_default_gray");
        connect(box, &QAbstractButton::toggled, this, &CStockUsIdentifyDlg::slotCheckBox);
        return box;
    };
    layout->addWidget(makeCheck("isYes", tr("本人明白，如以上任何一条问题的回复为「是」，即不符合非专业用户的身份。")));
    layout->addWidget(makeCheck("isSureNonProfessionalUser",
                                tr("本人确认是美股行情非专业用户，如将来身份有变项（ 即由非专业用户转为专业用户）\n"
                                   "将需立即主动联络诺瓦证券期货有限公司终止美股行情服务。")));
    layout->addWidget(heading(tr("敬请准确填写以下资料："), this));
    uicore::CCheckBox* same = makeCheck("isSame", tr("本人确认本人之资料与开户时所提交的资料相同。"));
    uicore::CCheckBox* changed = makeCheck("isNoSame", tr("本人之个人之资料与开户时所提交的资料已有更改, 更改如下:"));
    // Neither box is ticked at first, but once one is, the exclusive group keeps exactly one on.
    // Switching makes Qt report the old box as off before the new one as on, so the new box has
    // the last word on panel, height and OK button.
    auto* sameGroup = new QButtonGroup(this);
    sameGroup->setExclusive(true);
    sameGroup->addButton(same);
    sameGroup->addButton(changed);
    layout->addWidget(same);
    layout->addWidget(changed);

    // Employment panel.
    m_pEmployment = new uicore::CBaseWidget(this);
    m_pEmployment->setFixedHeight(100);
    auto* employment = new QVBoxLayout(m_pEmployment);
    employment->setContentsMargins(0, 0, 0, 0);
    employment->setSpacing(6);
    auto* workRow = new QHBoxLayout;
    workRow->setContentsMargins(0, 0, 0, 0);
    workRow->setSpacing(0);
    workRow->addWidget(textWidget(tr("工作状况:"), m_pEmployment));
    workRow->addSpacing(30);
    auto* workGroup = new QButtonGroup(m_pEmployment);
    workGroup->setExclusive(true);
    const QString workTexts[] = {tr("受雇"), tr("自雇"), tr("待业")};
    for (int id = 0; id < 3; ++id) {
        auto* radio = new uicore::CRadioButton(workTexts[id], id, m_pEmployment);
        radio->setImageKey("clr_default_gray");
        radio->setFontKey("fnt_14");
        workGroup->addButton(radio, id);
        workRow->addWidget(radio);
        workRow->addSpacing(66);
    }
    workRow->addStretch(1);
    workGroup->button(0)->setChecked(true);
    // Stored by hand to match the preset radio button, since employmentChanged() runs only when a
    // button is pressed.
    m_pInfo->set_futureswork(kWork[0]);
    connect(workGroup, &QButtonGroup::idPressed, this, &CStockUsIdentifyDlg::employmentChanged);
    employment->addLayout(workRow);
    // A child of the employment panel, so hiding that panel hides the company fields too, whatever
    // their own visibility.
    m_pCompany = new uicore::CBaseWidget(m_pEmployment);
    m_pCompany->setFixedHeight(80);
    auto* company = new QVBoxLayout(m_pCompany);
    company->setContentsMargins(0, 0, 0, 0);
    company->setSpacing(6);
    auto addFieldRow = [this](QHBoxLayout* row, const QString& caption, int id) {
        // A message widget: the field's text notices climb through it to the dialog.
        auto* cell = new uicore::CBaseWidget(m_pCompany);
        cell->setFixedHeight(32);
        auto* cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->addWidget(textWidget(caption, cell));
        auto* edit = new uicore::CLineEdit(id, "norva_bg_lineedit_input", 14, 16, 14, 16, cell);
        edit->setMaxLength(100);
        edit->setTextColorKey("clr_default_gray");
        edit->setUnitFontKey("fnt_14");
        edit->setFixedSize(240, 30);
        cellLayout->addWidget(edit);
        cellLayout->addStretch(1);
        row->addWidget(cell);
        // Kept by message id, so companyField() can find the edit that handleMsg() knows by the
        // same number.
        m_fields[id] = edit;
    };
    auto* first = new QHBoxLayout;
    first->setContentsMargins(55, 0, 0, 0);
    first->setSpacing(20);
    addFieldRow(first, tr("职业"), IdProfession);
    addFieldRow(first, tr("公司全称"), IdCompanyName);
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(20);
    addFieldRow(second, tr("公司所属行业"), IdCompanyIndustry);
    addFieldRow(second, tr("办公地址"), IdCompanyAddress);
    second->addStretch(1);
    company->addLayout(first);
    company->addLayout(second);
    employment->addWidget(m_pCompany);
    // Starts hidden to fit the initial height of 770; ticking "isNoSame" brings it up.
    m_pEmployment->hide();
    layout->addWidget(m_pEmployment);

    auto* readRow = new QHBoxLayout;
    readRow->setContentsMargins(0, 0, 0, 0);
    readRow->setSpacing(0);
    readRow->addWidget(makeCheck("isRead", tr("本人已阅读并完全理解")));
    m_pLink = new uicore::CLabel(IdLink, this);
    m_pLink->setFixedHeight(20);
    // The address is configured; escaped so it cannot end the attribute.
    m_pLink->setTextFormat(Qt::RichText);
    m_pLink->setText(QStringLiteral("<a style='color: rgb(35, 141, 252);' style='text-decoration:none;' href=\"%1\">《%2》")
                         .arg(firstLoginUrl().toHtmlEscaped(), tr("首次登录协议")));
    // The label must not open the address itself: a click is to arrive in handleMsg() as
    // MsgLabelClicked and lead to showAgreement().
    m_pLink->setOpenExternalLinks(false);
    m_pLink->setTextInteractionFlags(Qt::NoTextInteraction);
    m_pLink->setClickable(true);
    readRow->addWidget(m_pLink);
    readRow->addStretch(1);
    layout->addLayout(readRow);
    layout->addStretch(1);
    layout->addSpacing(20);
    // Created after all the answers have been preset. Until this assignment the null m_pOk tells
    // record() that there is no button to update yet.
    m_pOk = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, CmdOk, 2, 4, 2, 4, this);
    m_pOk->setFixedSize(80, 30);
    m_pOk->setText(tr("确定"));
    m_pOk->setTextColorKey("clr_dialog_ok_btn_color");
    m_pOk->setFontKey("fnt_14");
    m_pOk->setEnabled(false);
    auto* okRow = new QHBoxLayout;
    okRow->setContentsMargins(0, 0, 0, 0);
    okRow->setSpacing(20);
    okRow->addStretch(1);
    okRow->addWidget(m_pOk);
    okRow->addStretch(1);
    layout->addLayout(okRow);
}

CStockUsIdentifyDlg::~CStockUsIdentifyDlg() = default;

// Returns null for an id that is not one of the four company fields.
uicore::CLineEdit* CStockUsIdentifyDlg::companyField(int id) const
{
    const auto it = m_fields.find(id);
    return it == m_fields.end() ? nullptr : it->second;
}

void CStockUsIdentifyDlg::slotButtonClicked(int id)
{
    if (auto* group = qobject_cast<QButtonGroup*>(sender())) {
        // Id 0 means yes, so a click on "是" in the "isPartner" group calls record("isPartner",
        // true), which disables OK.
        record(group->objectName(), id == 0);
    }
}

void CStockUsIdentifyDlg::slotCheckBox(bool checked)
{
    // Without a sender the key is empty, matches no branch here and is ignored by record().
    const QString key = sender() != nullptr ? sender()->objectName() : QString();
    if (key == QLatin1String("isSame")) {
        m_pEmployment->setVisible(!checked);
        // Always the full company height at this point; if "isNoSame" is being ticked, its own
        // notice follows and corrects the height for a user without work.
        setFixedHeight(checked ? kHeightHidden : kHeightCompany);
    } else if (key == QLatin1String("isNoSame")) {
        m_pEmployment->setVisible(checked);
        setFixedHeight(checked ? kHeightCompany : kHeightHidden);
        if (checked) {
            // The panel shows the employment chosen; its height follows it.
            const bool waiting = m_pInfo->futureswork() == kWork[2];
            m_pCompany->setVisible(!waiting);
            m_pEmployment->setFixedHeight(waiting ? 20 : 100);
            setFixedHeight(waiting ? kHeightNoCompany : kHeightCompany);
        }
    }
    record(key, checked);
}

// Stores one answer under its key and updates OK. A value is acceptable if it does not by itself
// stand against the declaration: false for the four questions, true for the boxes.
void CStockUsIdentifyDlg::record(const QString& key, bool value)
{
    auto& info = *m_pInfo;
    bool acceptable = value;
    if (key == QLatin1String("isBusiness")) {
        info.set_isbusiness(value);
        acceptable = !value;
    } else if (key == QLatin1String("isPartner")) {
        info.set_ispartner(value);
        acceptable = !value;
    } else if (key == QLatin1String("isNeedRegister")) {
        info.set_isneedregister(value);
        acceptable = !value;
    } else if (key == QLatin1String("isNonPersonalUse")) {
        info.set_isnonpersonaluse(value);
        acceptable = !value;
    } else if (key == QLatin1String("isYes")) {
        info.set_isyes(value);
    } else if (key == QLatin1String("isSureNonProfessionalUser")) {
        info.set_issurenonprofessionaluser(value);
    } else if (key == QLatin1String("isSame")) {
        info.set_issame(value);
    } else if (key == QLatin1String("isNoSame")) {
        // Shares the field of "isSame" with the value inverted: ticking this box stores issame =
        // false. The value is still acceptable, so evaluateOk() goes on to check the employment
        // data.
        info.set_issame(!value);
    } else if (key == QLatin1String("isRead")) {
        info.set_isread(value);
    } else {
        return;
    }
    if (m_pOk == nullptr) {
        return;  // still building
    }
    if (acceptable) {
        evaluateOk();
    } else {
        // No need to look at the other answers here. When the user swaps the two data boxes, this
        // branch handles the box going off, and the box coming on then calls evaluateOk().
        m_pOk->setEnabled(false);
    }
}

// Judges the complete record, so the order in which the user answers does not matter. It reads
// m_pInfo and not the widgets, which is why each change must be stored before this call.
void CStockUsIdentifyDlg::evaluateOk()
{
    const auto& info = *m_pInfo;
    const bool questions = !info.isbusiness() && !info.ispartner() && !info.isneedregister() && !info.isnonpersonaluse();
    const bool confirmed = info.isyes() && info.issurenonprofessionaluser() && info.isread();
    // The texts were trimmed when stored, so a field holding only spaces counts as empty.
    const bool company = !info.profession().empty() && !info.companyname().empty() && !info.companyindustry().empty() &&
                         !info.companyaddress().empty();
    // One of three is enough for the personal data: unchanged since the account was opened,
    // waiting for work, or all four company fields filled. With "受雇" and three fields filled, OK
    // stays disabled.
    m_pOk->setEnabled(questions && confirmed && (info.issame() || info.futureswork() == kWork[2] || company));
}

void CStockUsIdentifyDlg::employmentChanged(int id)
{
    // Keeps the id within kWork, which has entries 0 to 2.
    if (id < 0 || id > 2) {
        return;
    }
    const bool waiting = id == 2;
    m_pCompany->setVisible(!waiting);
    m_pEmployment->setFixedHeight(waiting ? 20 : 100);
    setFixedHeight(waiting ? kHeightNoCompany : kHeightCompany);
    // Company texts typed earlier stay in the record, so going from "待业" back to "受雇" can leave OK
    // enabled at once.
    m_pInfo->set_futureswork(kWork[id]);
    evaluateOk();
}

void CStockUsIdentifyDlg::showAgreement()
{
    // One agreement at a time: m_bFetching covers the wait for the page and m_pAgreement the time
    // the dialog is open, so further clicks do nothing.
    if (m_bFetching || m_pAgreement != nullptr) {
        return;
    }
    m_bFetching = true;
    // The user may close and destroy this dialog before the page arrives; the guarded pointer then
    // reads null and the callback gives up.
    QPointer<CStockUsIdentifyDlg> self(this);
    fetchAgreementPage(QUrl(firstLoginUrl()), this, [self](const QString& html, const QString& failure) {
        if (self.isNull()) {
            return;
        }
        self->m_bFetching = false;
        // Has no parent, so destroying this dialog does not delete it while exec() is running; the
        // callback deletes it itself.
        auto* dialog = new CAgreementHtmlDlg(nullptr);
        dialog->setTitle(tr("首次登录协议"));
        // After a failed fetch the agreement dialog still opens, with an empty page.
        dialog->SetHtml(failure.isEmpty() ? html : QString());
        dialog->setFixedSize(700, 701);
        dialog->setFormVisible(false);
        self->m_pAgreement = dialog;
        dialog->exec();
        delete dialog;
        // exec() runs its own event loop, in which this dialog may be destroyed, so the pointer is
        // tested again before the member is cleared.
        if (!self.isNull()) {
            self->m_pAgreement = nullptr;
        }
    });
}

bool CStockUsIdentifyDlg::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    using namespace uicore::msg;
    if (code == MsgCommand && w == CmdOk) {
        // A confirm command that arrives while OK is disabled is consumed here: nothing closes and
        // nothing is sent.
        if (!m_pOk->isEnabled()) {
            return true;
        }
        done(1);
        // The posted task holds its own copy and shares nothing with m_pInfo, which stays with the
        // GUI.
        auto record = std::make_shared<datacenter::CIdentificationInfo>(*m_pInfo);
        postToMiddleOffice("UsStockIdentification",
                           [record](proxy::CProxyClient& facade) { facade.UsStockIdentification(record); });
        return true;
    }
    if (code == MsgCommand && w == CmdClose) {
        done(0);
        return true;
    }
    // The range test needs the four field ids to stay consecutive, from 30001 to 30004. That also
    // leaves IdCompanyAddress as the one value that reaches the default branch below.
    if (code == MsgLineTextChanged && w >= IdProfession && w <= IdCompanyAddress) {
        const std::string value = text.trimmed().toStdString();
        auto& info = *m_pInfo;
        switch (w) {
        case IdProfession:
            info.set_profession(value);
            break;
        case IdCompanyName:
            info.set_companyname(value);
            break;
        case IdCompanyIndustry:
            info.set_companyindustry(value);
            break;
        default:
            info.set_companyaddress(value);
            break;
        }
        evaluateOk();
        return true;
    }
    if (code == MsgLabelClicked && w == IdLink) {
        // Not consumed, unlike the cases above: the click also goes on to the base class.
        showAgreement();
    }
    return uicore::CCommonDialog::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
