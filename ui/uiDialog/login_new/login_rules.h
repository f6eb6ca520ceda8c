#pragma once

#include <QString>
#include <QVector>

class QLineEdit;
class QWidget;

namespace norva::pylon::uicore {
class CCustomComboBox;
class CLineEdit;
}

// The input rules the login, reset and password pages share: regions and their digit rules, the
// password strength rule, the e-mail pattern, the code field, and how a page shows an input error.
// GUI thread.
namespace norva::pylon::ui {

struct RegionRow
{
    const char* code;
    const char* name;  // the source text, translated where it is shown
};

// The five regions in the order the box shows them after a retranslation (+86 first).
const QVector<RegionRow>& regionRows();
// The same five ordered by their names as UTF-16 code units: the order the box is first filled in.
QVector<RegionRow> regionRowsByName();
// Fills an empty box in name order; refill rewrites rows 0 to 4 in the shown order, names
// translated. Either way the box shows "+86" when it showed nothing.
void fillRegionBox(uicore::CCustomComboBox* box);
void refillRegionBox(uicore::CCustomComboBox* box);
// The box's width that shows its longest code ("+852") whole in the edit's font, 60 at least.
int regionBoxWidth(const uicore::CCustomComboBox* box);

// Region code and number with every "+" removed: the account the server knows.
QString phoneAccount(const QString& region, const QString& number);

// The number field's validator for the region: "+86" always 11 digits; "+886"/"+1" 10 and
// "+852"/"+853" 8 digits, each only while the field holds no more than that; otherwise the field
// keeps the validator it has.
void updatePhoneValidator(const QString& region, QLineEdit* field);
// True exactly for "+86" with 11, "+886"/"+1" with 10, "+852"/"+853" with 8 characters.
bool isPhoneComplete(const QString& region, const QString& number);

// 8 to 16 characters with an upper-case letter, a lower-case letter and a digit, and no white
// space. One rule for every page that takes or sets a login password.
bool checkPasswordRule(const QString& text);
bool checkPasswordRule(const QLineEdit* field);
// The whole text matches the e-mail pattern of the login pages.
bool isEmailValid(const QString& text);

// Every character but white space, at most 16: a login page's password field, which must take
// whatever password its reset pages or the settings' change pages let the trader set.
void setAnyCharacterPasswordRule(QLineEdit* field);
// Letters and digits only, input-method composition off.
void setLettersDigitsValidator(QWidget* page, QLineEdit* field);
// Up to six digits, input-method composition off.
void setVerifyCodeRule(QLineEdit* field);
void setLineEditHint(uicore::CLineEdit* field, const QString& text);
void setLineEditHintFont(uicore::CLineEdit* field, const QString& fontKey);

// An input error: a tool tip at the control's top-left corner, dx further right.
void showInputTip(QWidget* control, const QString& text, int dx = 0);

// The style of the login pages' line edits (bottom line only, grey while empty).
QString loginLineEditStyle(bool lighter);
// Reads the style's empty-text rule again after a text change.
void repolish(QWidget* widget);

}  // namespace norva::pylon::ui
