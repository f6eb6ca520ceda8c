#pragma once

#include "core/UiCore/Widgets/base_widget.h"

class QFont;

namespace norva::pylon::cfg {
class CUserConfigureItem;
}
namespace norva::pylon::uicore {
class CCheckBox;
class CPushButton;
class CCustomComboBox;
class CLabel;
class CLineEdit;
class CWidgetList;
}

namespace norva::pylon::ui {

// What the login dialog's pages share: the page kind they send as l of their commands, and the
// message line ("login_message") where the dialog shows a server's text. GUI thread.
class CLoginPageBase : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    CLoginPageBase(int pageKind, int messageId, const char* messageFontKey, QWidget* parent);

    int pageKind() const { return m_nPageKind; }
    void setStatusMessage(const QString& text);
    void setStatusMessageVisible(bool visible);
    QString statusMessage() const;
    bool isStatusMessageVisible() const;
    uicore::CLineEdit* messageLine() const { return m_pMessage; }

protected:
    // The page's one vertical list, filling it.
    uicore::CWidgetList* makeColumn(int height, int left, int top, int right, int spacing);
    // Sends a command of this page up to the dialog.
    void deliverCommand(std::uint32_t code, std::uint32_t w, const QString& text);

private:
    int m_nPageKind;
    uicore::CLineEdit* m_pMessage;
};

// The region box of the pages that take a phone number: read-only code, rows with the region name
// on the left, 220 wide, no delete buttons; starts at "+86" in the shown order.
uicore::CCustomComboBox* makeRegionBox(int id, QWidget* parent);

// A line edit of the login pages' look that follows its empty-text style while typed into.
uicore::CLineEdit* makeLoginField(int id, const QString& hint, int height, bool lighter, QWidget* parent);

// The saved-user list, whose in-memory choices the pages share.
cfg::CUserConfigureItem* savedUsers();

// The pages' main button: the medium button image, its four states and the OK text colour.
uicore::CPushButton* makeLoginButton(int id, int height, const char* fontKey, QWidget* parent);

// "记住密码" on the left, "自动登录" on the right, 20 high.
struct ChoiceRow
{
    uicore::CWidgetList* row = nullptr;
    uicore::CCheckBox* remember = nullptr;
    uicore::CCheckBox* autoLogin = nullptr;
};
ChoiceRow makeChoiceRow(int rememberId, int autoLoginId, QWidget* parent);

// A caption's widget at least as wide as its text in that font and a padding, never narrower than
// the width it was designed with: a translation longer than the Chinese text stays whole.
void fitCaptionWidth(QWidget* widget, const QString& text, const QFont& font, int designedWidth,
                     int padding = 2);

// The privacy and service links and the word between them, each as wide as its text (the word
// centred, a blank's room either side), then the row laid out again. A caption ending in a Latin
// word ("I agree to the") is kept a blank's room from the first link.
void fitAgreementLinks(uicore::CWidgetList* row, const QString& caption, uicore::CLabel* privacy,
                       const QString& privacyName, int privacyWidth, uicore::CLabel* conjunction,
                       uicore::CLabel* service, const QString& serviceName);
// The agreement row's designed widths: the links, and the word between them.
constexpr int kPrivacyLinkWidth = 51;
constexpr int kServiceLinkWidth = 55;
constexpr int kConjunctionWidth = 13;

// "同意并遵守" with the privacy policy and service agreement links (121, 128).
struct AgreementRow
{
    uicore::CWidgetList* row = nullptr;
    uicore::CCheckBox* box = nullptr;
    uicore::CLabel* privacy = nullptr;
    uicore::CLabel* conjunction = nullptr;
    uicore::CLabel* service = nullptr;
};
AgreementRow makeAgreementRow(int boxId, QWidget* parent);
void retranslateAgreementRow(const AgreementRow& row);

}  // namespace norva::pylon::ui
