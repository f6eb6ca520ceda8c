/*
 * Holds the region table and the input rules for phone numbers, passwords, e-mail addresses and
 * codes, with the look of the fields. Validators restrict what can be typed, while
 * isPhoneComplete, checkPasswordRule and isEmailValid judge the text as a whole. The region codes
 * appear as literals in the table, in updatePhoneValidator and in isPhoneComplete, so a new region
 * needs an entry in all three.
 */
#include "ui/uiDialog/login_new/login_rules.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QRegularExpression>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/line_edit.h"

namespace norva::pylon::ui {

namespace {

// The context must equal the one in the table's QT_TRANSLATE_NOOP marks; otherwise no translation
// is found and the source name is shown.
QString regionName(const RegionRow& row)
{
    return QCoreApplication::translate("norva::pylon::ui::CRegionRows", row.name);
}

// Whole only because the callers pass anchored patterns; an unanchored one would match any part of
// the text.
bool wholeMatch(const QRegularExpression& pattern, const QString& text)
{
    return pattern.match(text).hasMatch();
}

}  // namespace

const QVector<RegionRow>& regionRows()
{
    static const QVector<RegionRow> kRows = {
        {"+86", QT_TRANSLATE_NOOP("norva::pylon::ui::CRegionRows", "中国大陆")},
        {"+852", QT_TRANSLATE_NOOP("norva::pylon::ui::CRegionRows", "中国香港")},
        {"+853", QT_TRANSLATE_NOOP("norva::pylon::ui::CRegionRows", "中国澳门")},
        {"+886", QT_TRANSLATE_NOOP("norva::pylon::ui::CRegionRows", "中国台湾")},
        {"+1", QT_TRANSLATE_NOOP("norva::pylon::ui::CRegionRows", "美国")},
    };
    return kRows;
}

// Sorts a copy, leaving the shared table as it is. The source names are compared, not the
// translations, so the order is the same in every language: +886, +86, +853, +852, +1.
QVector<RegionRow> regionRowsByName()
{
    QVector<RegionRow> rows = regionRows();
    std::sort(rows.begin(), rows.end(), [](const RegionRow& a, const RegionRow& b) {
        // QString's operator< compares UTF-16 code units.
        return QString::fromUtf8(a.name) < QString::fromUtf8(b.name);
    });
    return rows;
}

// Appends without clearing, so a second call would double the rows.
void fillRegionBox(uicore::CCustomComboBox* box)
{
    for (const RegionRow& row : regionRowsByName()) {
        box->addItem(QString::fromLatin1(row.code), regionName(row));
    }
    if (box->currentText().isEmpty()) {
        box->setEditText(QStringLiteral("+86"));
    }
}

void refillRegionBox(uicore::CCustomComboBox* box)
{
    // Read before the rows are rewritten and put back at the end, so the user's region survives a
    // retranslation.
    const QString shown = box->currentText();
    const QVector<RegionRow>& rows = regionRows();
    for (int i = 0; i < rows.size(); ++i) {
        // Existing rows are overwritten and absent ones added: a box with three rows gets rows 0
        // to 2 rewritten and two appended.
        if (i < box->rowCount()) {
            box->setItem(i, QString::fromLatin1(rows[i].code), regionName(rows[i]));
        } else {
            box->addItem(QString::fromLatin1(rows[i].code), regionName(rows[i]));
        }
    }
    box->setEditText(shown.isEmpty() ? QStringLiteral("+86") : shown);
}

// Measures with the edit's current font, so set the font first. A widest code of 35 gives 67, one
// of 20 gives 60.
int regionBoxWidth(const uicore::CCustomComboBox* box)
{
    // The drop-down button (20), the edit's frame, margins and cursor.
    constexpr int kAround = 20 + 12;
    const QFontMetrics metrics(box->edit()->font());
    int widest = 0;
    for (const RegionRow& row : regionRows()) {
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(row.code)));
    }
    return std::max(60, widest + kAround);
}

// "+852" and "12345678" give "85212345678". The number is not checked here.
QString phoneAccount(const QString& region, const QString& number)
{
    QString account = region + number;
    return account.remove(QLatin1Char('+'));
}

void updatePhoneValidator(const QString& region, QLineEdit* field)
{
    const int length = field->text().size();
    QString pattern;
    if (region == QLatin1String("+86")) {
        pattern = QStringLiteral("[0-9]{0,11}$");
    } else if ((region == QLatin1String("+886") || region == QLatin1String("+1")) && length <= 10) {
        pattern = QStringLiteral("[0-9]{0,10}$");
    } else if ((region == QLatin1String("+852") || region == QLatin1String("+853")) && length <= 8) {
        pattern = QStringLiteral("[0-9]{0,8}$");
    } else {
        // Eleven digits typed for "+86" exceed the 8 of "+852", so after that switch the field
        // keeps its text and its old validator, and isPhoneComplete is false until the length
        // fits.
        return;
    }
    const QValidator* old = field->validator();
    field->setValidator(new QRegExpValidator(QRegExp(pattern), field));
    // setValidator does not delete the validator it replaces, so without this each change would
    // leave another child on the field. One with a different parent belongs to someone else and is
    // left alone.
    if (old != nullptr && old->parent() == field) {
        delete old;
    }
}

// Counts characters only; that they are digits is up to the field's validator. An unknown region
// is never complete.
bool isPhoneComplete(const QString& region, const QString& number)
{
    if (region == QLatin1String("+86")) {
        return number.size() == 11;
    }
    if (region == QLatin1String("+886") || region == QLatin1String("+1")) {
        return number.size() == 10;
    }
    if (region == QLatin1String("+852") || region == QLatin1String("+853")) {
        return number.size() == 8;
    }
    return false;
}

bool checkPasswordRule(const QString& text)
{
    static const QRegularExpression kUpper(QRegularExpression::anchoredPattern(QStringLiteral(".*[A-Z]+.*")));
    static const QRegularExpression kLower(QRegularExpression::anchoredPattern(QStringLiteral(".*[a-z]+.*")));
    static const QRegularExpression kDigit(QRegularExpression::anchoredPattern(QStringLiteral(".*[0-9]+.*")));
    if (text.size() < 8 || text.size() > 16) {
        return false;
    }
    // Comes before the patterns, whose dot does not match a line break. Letters and digits count
    // only in ASCII: "Abcdefg1" passes, "abcdefg1" lacks the upper-case letter.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); })) {
        return false;
    }
    return wholeMatch(kUpper, text) && wholeMatch(kLower, text) && wholeMatch(kDigit, text);
}

// A null field counts as a failed check.
bool checkPasswordRule(const QLineEdit* field)
{
    return field != nullptr && checkPasswordRule(field->text());
}

// The part before the @ needs at least two characters, and the last domain label two or more
// lower-case letters: an ending of .com passes, .COM or .c does not.
bool isEmailValid(const QString& text)
{
    static const QRegularExpression kEmail(QRegularExpression::anchoredPattern(QStringLiteral(
        "^[a-z0-9A-Z]+[- | a-z0-9A-Z . _]+@([a-z0-9A-Z]+(-[a-z0-9A-Z]+)?\\.)+[a-z]{2,}$")));
    return wholeMatch(kEmail, text);
}


void setAnyCharacterPasswordRule(QLineEdit* field)
{
    field->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("\\S+")), field));
    // Equals the upper limit in checkPasswordRule; a smaller value would cut off passwords that
    // rule accepts.
    field->setMaxLength(16);
}

void setLettersDigitsValidator(QWidget* page, QLineEdit* field)
{
    Q_UNUSED(page);
    field->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9A-Za-z]+$")), field));
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
}

// Fewer than six digits can be typed but are not acceptable input, so Qt holds back returnPressed
// until the code is complete.
void setVerifyCodeRule(QLineEdit* field)
{
    field->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{6}$")), field));
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void setLineEditHint(uicore::CLineEdit* field, const QString& text)
{
    field->setHintText(text);
    field->setHintColorKey(QStringLiteral("clr_lineedit_border"));
}

void setLineEditHintFont(uicore::CLineEdit* field, const QString& fontKey)
{
    field->setHintFontKey(fontKey);
}

// Tool tips are placed in screen coordinates, hence the mapping. An empty text hides the tip that
// is showing.
void showInputTip(QWidget* control, const QString& text, int dx)
{
    // Only the pages' own fixed texts come here, never a server's: Qt shows them as plain text.
    QToolTip::showText(control->mapToGlobal(QPoint(dx, 0)), text);
}

// The colours are read at the time of the call, so a field keeps them until a new style is built
// and set.
QString loginLineEditStyle(bool lighter)
{
    // Colours from the skin: the typed text must stand out from the hint on any theme.
    const uicore::CUIResMgr* skin = uicore::CUIResMgr::getInstance();
    return QStringLiteral(
               "QLineEdit{background:transparent;padding:0px;border-left:0px;border-top:0px;border-right:0px;"
               "border-bottom:1px solid %2;font-size:12px;%1color:%4;}"
               "QLineEdit[text=\"\"]{color:%5;}"
               "QLineEdit:focus{border-bottom:1px solid %3;}")
        .arg(lighter ? QStringLiteral("font-weight:lighter;") : QString(),
             skin->colorString(QStringLiteral("clr_lineedit_border")),
             skin->colorString(QStringLiteral("clr_lineedit_border_focus")),
             skin->colorString(QStringLiteral("clr_lineedit_text")),
             skin->colorString(QStringLiteral("clr_lineedit_hint_text")));
}

// Setting a property does not make Qt evaluate style sheet selectors again; removing and applying
// the style does.
void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

}  // namespace norva::pylon::ui
