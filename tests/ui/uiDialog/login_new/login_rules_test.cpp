// The login pages' input rules: region digits, password strength and the e-mail pattern, the
// last two against Python's re.fullmatch as a second reading of the same rules.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegExpValidator>

#include "core/UiCore/Widgets/combo_box.h"
#include "support/python_lines.h"
#include "ui/uiDialog/login_new/login_rules.h"

namespace {

using namespace norva::pylon::ui;

// Types text into the field through its validator, as a user would, one character at a time.
QString typeInto(QLineEdit& field, const QString& text)
{
    // QLineEdit::setText() does not consult the validator, so it is asked here by hand. A
    // character that makes the text Invalid is dropped and typing goes on, while Intermediate text
    // stays, as it does in a real field. For +1, "20a25" loses the a and becomes "2025".
    field.clear();
    for (QChar c : text) {
        QString next = field.text() + c;
        // validate() takes both the text and the cursor position by reference, so it needs
        // variables and may change them; the text set afterwards is the one it left behind.
        int pos = next.size();
        if (field.validator() == nullptr || field.validator()->validate(next, pos) != QValidator::Invalid) {
            field.setText(next);
        }
    }
    return field.text();
}

TEST(LoginRules, RegionDigitsAndCompleteness)
{
    // kept is what remains of typed after the validator has filtered it, and complete is judged on
    // kept, not on typed.
    struct Row
    {
        const char* region;
        const char* typed;
        const char* kept;
        bool complete;
    };
    // The full lengths are 11 digits for +86, 8 for +852 and +853, and 10 for +886 and +1. A digit
    // too many is dropped, so the 12 digits typed for +86 end as a complete 11.
    const Row rows[] = {
        {"+86", "13800138000", "13800138000", true},  {"+86", "1380013800", "1380013800", false},
        {"+86", "138001380001", "13800138000", true}, {"+852", "91234567", "91234567", true},
        {"+852", "9123456", "9123456", false},        {"+852", "912345678", "91234567", true},
        {"+853", "61234567", "61234567", true},       {"+886", "0912345678", "0912345678", true},
        {"+1", "20255501234", "2025550123", true},    {"+1", "20a25", "2025", false},
        {"+44", "2071234567", "", false},
    };
    for (const Row& row : rows) {
        // A new field for each row, since a region without a rule would otherwise show the
        // validator left by the row before.
        QLineEdit field;
        updatePhoneValidator(row.region, &field);
        if (QString(row.region) == "+44") {
            // No rule for the region: the field keeps whatever validator it had (none here).
            EXPECT_EQ(field.validator(), nullptr);
            EXPECT_FALSE(isPhoneComplete(row.region, row.typed));
            continue;
        }
        EXPECT_EQ(typeInto(field, row.typed), QString(row.kept)) << row.region << " " << row.typed;
        EXPECT_EQ(isPhoneComplete(row.region, field.text()), row.complete) << row.region << " " << row.typed;
    }
}

TEST(LoginRules, LongerNumberKeepsTheEarlierValidator)
{
    // +86 with 11 digits, then +886: the 10-digit rule is not installed over 11 characters.
    QLineEdit field;
    updatePhoneValidator("+86", &field);
    typeInto(field, "13800138000");
    // Kept only to compare addresses. Do not dereference it after a later update, which may have
    // replaced the validator.
    const QValidator* before = field.validator();
    updatePhoneValidator("+886", &field);
    EXPECT_EQ(field.validator(), before);
    EXPECT_FALSE(isPhoneComplete("+886", field.text()));
    // Ten characters fit the +886 rule, so this time the update does install its validator.
    field.setText("0912345678");
    updatePhoneValidator("+886", &field);
    EXPECT_NE(field.validator(), before);
    EXPECT_TRUE(isPhoneComplete("+886", field.text()));
    EXPECT_EQ(phoneAccount("+852", "91234567"), "85291234567");
}

TEST(LoginRules, RegionRowsInNameOrderThenFixedOrder)
{
    norva::pylon::uicore::CCustomComboBox box(21);
    fillRegionBox(&box);
    QStringList first;
    for (int i = 0; i < box.rowCount(); ++i) {
        first << box.row(i)->text();
    }
    // The codes come in descending string order: "+886" stands before "+86" because 8 is greater
    // than 6 at the third character.
    EXPECT_EQ(first, QStringList({"+886", "+86", "+853", "+852", "+1"}));
    // The preselected region is the second row, so the default does not depend on being first.
    EXPECT_EQ(box.currentText(), "+86");
    // Refilling replaces the rows instead of adding to them: five are expected afterwards, not
    // ten.
    refillRegionBox(&box);
    QStringList shown;
    for (int i = 0; i < box.rowCount(); ++i) {
        shown << box.row(i)->text() + " " + box.row(i)->secondText();
    }
    EXPECT_EQ(shown, QStringList({"+86 中国大陆", "+852 中国香港", "+853 中国澳门", "+886 中国台湾", "+1 美国"}));
}

// Texts for both rules; Python answers for each "password email" as two digits.
const char* const kTexts[] = {
    "Abcdefg1", "abcdefg1", "ABCDEFG1", "Abcdefgh", "Abcdef1", "Abcdefg1Abcdefg1", "Abcdefg1Abcdefg12",
    "Abc defg1", "Abc\tdefg1", "Abcdefg一1", "12345678", "aB3aB3aB3", "AAAAAAAa1",
    "ab@cd.com", "a@cd.com", "ab@cd.COM", "ab@cdcom", "ab cd@ef.gh", "a-b@c-d.ef", "ab@c--d.ef", "ab@c.d.ef",
    "ab@cd.com\n", "ab|c@d.e", "ab@d.ee", "_ab@cd.com", "ab.c_d@x-y.zz", "ab@cd.c", "中文@cd.com", "",
};

TEST(LoginRules, PasswordAndEmailAgreeWithPython)
{
    QJsonArray texts;
    for (const char* text : kTexts) {
        texts.append(QString::fromUtf8(text));
    }
    const char* script =
        "import json, re, sys\n"
        "email = re.compile(r'^[a-z0-9A-Z]+[- | a-z0-9A-Z . _]+@([a-z0-9A-Z]+(-[a-z0-9A-Z]+)?\\.)+[a-z]{2,}$')\n"
        "def pw(s):\n"
        "    return 8 <= len(s) <= 16 and not re.search(r'\\s', s) and all(\n"
        "        re.fullmatch(p, s) for p in (r'.*[A-Z]+.*', r'.*[a-z]+.*', r'.*[0-9]+.*'))\n"
        "for s in json.load(sys.stdin):\n"
        "    print(int(bool(pw(s))), int(bool(email.fullmatch(s))))\n";
    const QList<QByteArray> lines =
        norva::test::pythonLines(script, QJsonDocument(texts).toJson(QJsonDocument::Compact));
    // Guards the indexing below. More lines than texts are accepted, such as an empty one at the
    // end.
    ASSERT_GE(lines.size(), static_cast<int>(std::size(kTexts)));
    for (size_t i = 0; i < std::size(kTexts); ++i) {
        const QString text = QString::fromUtf8(kTexts[i]);
        const QList<QByteArray> answer = lines[static_cast<int>(i)].split(' ');
        ASSERT_EQ(answer.size(), 2) << kTexts[i];
        EXPECT_EQ(checkPasswordRule(text), answer[0] == "1") << kTexts[i];
        EXPECT_EQ(isEmailValid(text), answer[1] == "1") << kTexts[i];
    }
    // The cases the rules are about, spelled out.
    EXPECT_TRUE(checkPasswordRule("Abcdefg1"));
    EXPECT_FALSE(checkPasswordRule("abcdefg1"));
    EXPECT_FALSE(checkPasswordRule("Abc defg1"));
    // 17 characters, one over the limit; the 16-character "Abcdefg1Abcdefg1" in the table is still
    // accepted.
    EXPECT_FALSE(checkPasswordRule("Abcdefg1Abcdefg12"));
    EXPECT_FALSE(isEmailValid("a@cd.com"));
    EXPECT_TRUE(isEmailValid("ab@cd.com"));
    EXPECT_FALSE(isEmailValid("ab@cd.com\n"));
}

TEST(LoginRules, FieldRules)
{
    QLineEdit anyCharacter;
    setAnyCharacterPasswordRule(&anyCharacter);
    // Of the 21 characters typed, the space and the tab are refused, which leaves 19, and the last
    // three are refused because the field is full at 16. The exclamation mark stays.
    EXPECT_EQ(typeInto(anyCharacter, "Ab1!Ab1 Ab1\tAb1Ab1Ab1"), "Ab1!Ab1Ab1Ab1Ab1");
    QLineEdit code;
    setVerifyCodeRule(&code);
    EXPECT_EQ(typeInto(code, "12a3"), "123");
    // typeInto() empties the field first, so the seventh digit is refused because of the length
    // and not because of the text typed before.
    EXPECT_EQ(typeInto(code, "1234567"), "123456");
    EXPECT_FALSE(code.testAttribute(Qt::WA_InputMethodEnabled));
}

}  // namespace

// The stand-in broker's users are typed into these pages: each one's account and password pass
// the page's own rules, and the phone users' region and number make the account the stand-in knows.
TEST(LoginRules, TheStandInUsersPassThePagesRules)
{
    QFile file(QStringLiteral(NORVA_SOURCE_DIR "/tests/peers/fixtures/broker.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray users = QJsonDocument::fromJson(file.readAll()).object().value("users").toArray();
    // A file that does not parse gives an empty array, and the loop below would then pass without
    // checking anyone.
    ASSERT_GE(users.size(), 3);
    QStringList kinds;
    for (const QJsonValue& value : users) {
        const QJsonObject user = value.toObject();
        const QString name = user.value("name").toString();
        const QString kind = user.value("kind").toString();
        // Users who have yet to set a password are counted as a kind of their own, so the last
        // check can ask for one among the phone users.
        kinds << kind + (user.value("needPassword").toBool() ? "-new" : "");
        if (kind == "phone") {
            const QString region = user.value("region").toString();
            const QString number = user.value("phone").toString();
            QLineEdit field;
            updatePhoneValidator(region, &field);
            // Equality means that the validator dropped no digit of the number.
            EXPECT_EQ(typeInto(field, number), number) << name.toStdString();
            EXPECT_TRUE(isPhoneComplete(region, number)) << name.toStdString();
            EXPECT_EQ(phoneAccount(region, number), name);
        } else {
            EXPECT_EQ(kind, "email");
            EXPECT_TRUE(isEmailValid(name)) << name.toStdString();
        }
        // Such a user must have no password in the file, and the password checks are skipped,
        // since an empty password would fail the strength rule.
        if (user.value("needPassword").toBool()) {
            EXPECT_FALSE(user.contains("password")) << name.toStdString();
            continue;
        }
        const QString password = user.value("password").toString();
        QLineEdit field;
        setAnyCharacterPasswordRule(&field);
        EXPECT_EQ(typeInto(field, password), password) << name.toStdString();
        EXPECT_TRUE(checkPasswordRule(password)) << name.toStdString();
    }
    // Makes sure that each branch above ran at least once, whatever users are later added to or
    // taken from the file.
    EXPECT_TRUE(kinds.contains("phone") && kinds.contains("email") && kinds.contains("phone-new")) << kinds.join(' ').toStdString();
}
