/*
 * Builds the parts the login pages have in common: the hidden message line, the content column,
 * the call that sends commands upward, and the region box, input fields, main button and check-box
 * rows. The make functions create widgets under the parent passed in and return plain pointers, so
 * Qt's parent owns the result. Both row makers leave their check boxes without a caption; for the
 * agreement row, retranslateAgreementRow sets the texts and then fits the widths to them, and it
 * has to run again after a language change.
 */
#include "ui/uiDialog/login_new/login_page_base.h"

#include <QCoreApplication>
#include <QFontMetrics>

#include <algorithm>

#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/login_rules.h"
#include "ui/uiDialog/login_new/main_input_widget.h"

namespace norva::pylon::ui {

// The message line is a read-only, frameless line edit that takes no focus, so it looks like a
// label and stays out of the tab order. It starts hidden.
CLoginPageBase::CLoginPageBase(int pageKind, int messageId, const char* messageFontKey, QWidget* parent)
    : uicore::CBaseWidget(parent), m_nPageKind(pageKind)
{
    m_pMessage = new uicore::CLineEdit(messageId, this);
    m_pMessage->setObjectName(QStringLiteral("login_message"));
    m_pMessage->setFixedSize(320, 30);
    m_pMessage->setFocusPolicy(Qt::NoFocus);
    m_pMessage->setReadOnly(true);
    m_pMessage->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pMessage->setFont(uicore::CUIResMgr::getInstance()->font(QString::fromLatin1(messageFontKey)));
    m_pMessage->setTextColorKey(QStringLiteral("clr_rise"));
    m_pMessage->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;padding:0px;border:none;}"));
    m_pMessage->hide();
}

void CLoginPageBase::setStatusMessage(const QString& text)
{
    // A line edit shows its text as it is: a server's markup stays text.
    m_pMessage->setText(text);
    // setText leaves the cursor at the end, which would scroll a text wider than the 320 pixels to
    // its tail; position 0 shows its beginning.
    m_pMessage->setCursorPosition(0);
}

// Independent of the text: setStatusMessage alone does not show the line, and hiding it keeps the
// text.
void CLoginPageBase::setStatusMessageVisible(bool visible)
{
    m_pMessage->setVisible(visible);
}

QString CLoginPageBase::statusMessage() const
{
    return m_pMessage->text();
}

bool CLoginPageBase::isStatusMessageVisible() const
{
    // isHidden reads the line's own flag. isVisible would also be false while the page or the
    // dialog around it is not on screen.
    return !m_pMessage->isHidden();
}

// The bottom margin is fixed at 0; callers choose the other three.
uicore::CWidgetList* CLoginPageBase::makeColumn(int height, int left, int top, int right, int spacing)
{
    auto* column = new uicore::CWidgetList(uicore::CWidgetList::Vertical, this);
    column->setFixedHeight(height);
    column->setMargins(left, top, right, 0);
    column->setSpacing(spacing);
    setContentWidget(column, true);
    return column;
}

// w is the caller's to fill, while l is the page kind from the constructor, by which the dialog
// tells apart the same command from two pages. The data pointer is null.
void CLoginPageBase::deliverCommand(std::uint32_t code, std::uint32_t w, const QString& text)
{
    deliverMsg(code, w, static_cast<std::uint32_t>(m_nPageKind), text, nullptr);
}

uicore::CCustomComboBox* makeRegionBox(int id, QWidget* parent)
{
    auto* box = new uicore::CCustomComboBox(id, parent);
    box->edit()->setReadOnly(true);
    box->setShowDeleteButtons(false);
    box->setRowLayout(uicore::CBoxItem::SecondTextLeft);
    box->setPopupWidth(220);
    const QFont font = uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14"));
    box->setFont(font);
    box->edit()->setFont(font);
    // Fill adds the five rows in name order and puts "+86" in the empty edit; refill then
    // overwrites the same rows in the order of regionRows and keeps the shown code.
    fillRegionBox(box);
    refillRegionBox(box);
    return box;
}

uicore::CLineEdit* makeLoginField(int id, const QString& hint, int height, bool lighter, QWidget* parent)
{
    auto* field = new uicore::CLineEdit(id, parent);
    field->setFixedHeight(height);
    field->setPlaceholderText(hint);
    field->setStyleSheet(loginLineEditStyle(lighter));
    // The style has a rule for text="" that Qt evaluates only when the widget is polished, so the
    // field is polished again on every change, including one made by setText. With the field as
    // context, the connection ends with it.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { repolish(field); });
    return field;
}

cfg::CUserConfigureItem* savedUsers()
{
    return cfg::CConfigureMgr::getInstance()->getUserItem();
}

// Only the height is fixed; caption and width are left to the page.
uicore::CPushButton* makeLoginButton(int id, int height, const char* fontKey, QWidget* parent)
{
    auto* button = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, id, 2, 4, 2, 4, parent);
    button->setFixedHeight(height);
    button->setFontKey(fontKey);
    button->setTextColorKey("clr_dialog_ok_btn_color");
    return button;
}

// The check boxes are children of the row and go with it, so the returned pointers are valid only
// as long as the row lives.
ChoiceRow makeChoiceRow(int rememberId, int autoLoginId, QWidget* parent)
{
    using uicore::CWidgetList;
    ChoiceRow out;
    out.row = new CWidgetList(CWidgetList::Horizontal, parent);
    out.row->setFixedHeight(20);
    out.row->setMargins(0, 0, 0, 0);
    out.row->setSpacing(0);
    out.remember = new uicore::CCheckBox(rememberId, QString(), out.row);
    out.autoLogin = new uicore::CCheckBox(autoLoginId, QString(), out.row);
    for (uicore::CCheckBox* box : {out.remember, out.autoLogin}) {
        box->setMinimumHeight(20);
        box->setFocusPolicy(Qt::NoFocus);
        box->setTextColorKey(QStringLiteral("clr_checkbox_login"));
    }
    out.row->addWidget(out.remember, 1);
    // The stretch between the boxes takes up spare width and keeps them at opposite ends.
    out.row->addStretch(1);
    out.row->addWidget(out.autoLogin, 1);
    return out;
}

// A null widget is ignored.
void fitCaptionWidth(QWidget* widget, const QString& text, const QFont& font, int designedWidth, int padding)
{
    if (widget == nullptr) {
        return;
    }
    // With a designed width of 51 and a padding of 2, a text 80 wide gives 82, and one 40 wide
    // stays at 51.
    const int width = std::max(designedWidth, QFontMetrics(font).horizontalAdvance(text) + padding);
    // Minimum and maximum both equal the width once it is fixed, so an unchanged width causes no
    // new layout.
    if (widget->minimumWidth() != width || widget->maximumWidth() != width) {
        widget->setFixedWidth(width);
    }
}

// The link names are passed in plain because the labels hold the output of agreementLinkText,
// which is not the text to measure. The conjunction is measured from its own label, so its text
// must be set before the call.
void fitAgreementLinks(uicore::CWidgetList* row, const QString& caption, uicore::CLabel* privacy,
                       const QString& privacyName, int privacyWidth, uicore::CLabel* conjunction,
                       uicore::CLabel* service, const QString& serviceName)
{
    // The empty check must come first, as back() needs a character. A caption ending in "the" gets
    // the gap; one ending in a Chinese character, a blank or a full stop does not.
    const bool spaced = !caption.isEmpty() && caption.back().script() == QChar::Script_Latin;
    const int gap = spaced ? QFontMetrics(privacy->font()).horizontalAdvance(QLatin1Char(' ')) : 0;
    // Also set when the gap is 0, which clears the margin left by an earlier language. The same
    // gap is the padding below, so the margin takes no room from the name: a gap of 4 and a name
    // 60 wide give 64.
    privacy->setContentsMargins(gap, 0, 0, 0);
    fitCaptionWidth(privacy, privacyName, privacy->font(), privacyWidth, gap);
    const QFontMetrics metrics(conjunction->font());
    conjunction->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    fitCaptionWidth(conjunction, conjunction->text(), conjunction->font(), kConjunctionWidth,
                    2 * metrics.horizontalAdvance(QLatin1Char(' ')));
    fitCaptionWidth(service, serviceName, service->font(), kServiceLinkWidth);
    // Comes last, so that the row is laid out with all three new widths.
    row->handleMsg(uicore::msg::MsgRemeasure, 0, 0, QString(), nullptr);
}

AgreementRow makeAgreementRow(int boxId, QWidget* parent)
{
    using uicore::CWidgetList;
    AgreementRow out;
    out.row = new CWidgetList(CWidgetList::Horizontal, parent);
    out.row->setFixedHeight(20);
    out.row->setMargins(0, 0, 0, 0);
    out.row->setSpacing(1);
    out.box = new uicore::CCheckBox(boxId, QString(), out.row);
    out.box->setFixedHeight(20);
    out.box->setFocusPolicy(Qt::NoFocus);
    out.box->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
    out.box->setTextColorKey(QStringLiteral("clr_checkbox_login"));
    // The link ids are the same on each page that uses this row; only the check box id varies.
    out.privacy = makeAgreementLink(login::IdPrivacy, kPrivacyLinkWidth, out.row);
    out.conjunction = new uicore::CLabel(out.row);
    out.conjunction->setFixedSize(kConjunctionWidth, 20);
    out.conjunction->setFontKey("fnt_12");
    out.conjunction->setColorKey("clr_checkbox_login");
    out.service = makeAgreementLink(login::IdService, kServiceLinkWidth, out.row);
    out.row->addWidget(out.box, 1);
    out.row->addWidget(out.privacy, 1);
    out.row->addWidget(out.conjunction, 1);
    out.row->addWidget(out.service, 1);
    out.row->addStretch(1);
    return out;
}

void retranslateAgreementRow(const AgreementRow& row)
{
    // One context for the row wherever it stands.
    row.box->setText(QCoreApplication::translate("norva::pylon::ui::AgreementRow", "同意并遵守"));
    // The box takes the size of its new caption before the row is measured again.
    row.box->adjustSize();
    const QString privacy = QCoreApplication::translate("norva::pylon::ui::AgreementRow", "隐私政策");
    const QString service = QCoreApplication::translate("norva::pylon::ui::AgreementRow", "服务协议");
    row.privacy->setText(agreementLinkText(privacy));
    row.conjunction->setText(QCoreApplication::translate("norva::pylon::ui::AgreementRow", "及"));
    row.service->setText(agreementLinkText(service));
    // Runs after the texts are set, since it reads the captions of the box and the conjunction.
    fitAgreementLinks(row.row, row.box->text(), row.privacy, privacy, kPrivacyLinkWidth, row.conjunction,
                      row.service, service);
}

}  // namespace norva::pylon::ui
