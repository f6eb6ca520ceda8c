// What a new user sees of the login pages, read from their pixels in the probe skin (every colour
// key a pure colour of its own): typed text and password dots in the line-edit text colour, the
// reset title whole, the QR prompt's two lines apart.

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTranslator>

#include <vector>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/push_button.h"
#include "login_test_support.h"
#include "ui/uiDialog/login_new/email_login_widget.h"
#include "ui/uiDialog/login_new/find_pwd_widgets.h"
#include "ui/uiDialog/login_new/login_dialog.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "ui/uiDialog/login_new/main_input_widget.h"
#include "ui/uiDialog/login_new/password_line_edit.h"
#include "ui/uiDialog/login_new/qrcode_login_widget.h"
#include "ui/uiDialog/login_new/register_widget.h"

namespace {

using namespace norva::pylon;
using namespace norva::pylon::ui;
using namespace norva::pylon::ui::login;

QColor skinColor(const char* key)
{
    return uicore::CUIResMgr::getInstance()->color(QString::fromLatin1(key));
}

bool near(QRgb pixel, const QColor& color, int tolerance)
{
    return std::abs(qRed(pixel) - color.red()) <= tolerance && std::abs(qGreen(pixel) - color.green()) <= tolerance &&
           std::abs(qBlue(pixel) - color.blue()) <= tolerance;
}

// Close enough for a glyph's core pixels only: other probe colours lie further off.
int countNear(const QImage& image, const QColor& color, int tolerance = 6)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            found += near(image.pixel(x, y), color, tolerance) ? 1 : 0;
        }
    }
    return found;
}

QImage shot(QWidget* widget)
{
    QApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A field without its right end, where the password field's eye button sits.
QImage textArea(QWidget* field)
{
    const QImage image = shot(field);
    return image.copy(0, 0, image.width() - 24, image.height());
}

// Rows (or columns) holding at least one pixel of the colour, as runs [first, last].
std::vector<std::pair<int, int>> inkRuns(const QImage& image, const QColor& color, bool rows)
{
    std::vector<std::pair<int, int>> runs;
    const int lines = rows ? image.height() : image.width();
    const int across = rows ? image.width() : image.height();
    for (int i = 0; i < lines; ++i) {
        bool ink = false;
        for (int j = 0; j < across && !ink; ++j) {
            ink = near(rows ? image.pixel(j, i) : image.pixel(i, j), color, 60);
        }
        if (!ink) {
            continue;
        }
        if (!runs.empty() && runs.back().second == i - 1) {
            runs.back().second = i;
        } else {
            runs.emplace_back(i, i);
        }
    }
    return runs;
}

class LoginLookTest : public login_test::LoginDialogFixture
{
};

TEST_F(LoginLookTest, TypedTextAndPasswordDotsShowInTheLineEditTextColour)
{
    CLoginDialog dialog(nullptr, m_center.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QColor text = skinColor("clr_lineedit_text");
    ASSERT_NE(text, skinColor("clr_lineedit_hint_text"));

    struct Row
    {
        const char* name;
        std::uint32_t tab;  // 0: a reset page, opened by its link
        std::function<QLineEdit*()> field;
        const char* typed;
    };
    const Row rows[] = {
        {"phone number", IdTabPhone, [&] { return dialog.phonePage()->phoneBox()->edit(); }, "13800138000"},
        {"phone page password dots", IdTabPhone, [&] { return dialog.phonePage()->passwordField(); }, "Abcdefg1"},
        {"e-mail address", IdTabEmail, [&] { return dialog.emailPage()->emailBox()->edit(); }, "ann@norva.test"},
        {"e-mail page password dots", IdTabEmail, [&] { return dialog.emailPage()->passwordField(); }, "Abcdefg1"},
        {"reset code", 0, [&] { return dialog.phoneResetPage()->codeField(); }, "123456"},
        {"reset confirmation dots", 0, [&] { return dialog.phoneResetPage()->confirmationField(); }, "Abcdefg1"},
    };
    for (const Row& row : rows) {
        if (row.tab != 0) {
            dialog.handleMsg(5, row.tab, 0, QString(), nullptr);
        } else {
            dialog.handleMsg(209, IdForgot, 0, QString(), nullptr);
        }
        QLineEdit* field = row.field();
        ASSERT_TRUE(field->isVisible()) << row.name;
        field->clear();
        field->clearFocus();  // no text cursor
        EXPECT_EQ(countNear(textArea(field), text), 0) << row.name << ": the empty field shows the text colour";
        field->setText(QString::fromLatin1(row.typed));
        const int typed = countNear(textArea(field), text);
        EXPECT_GE(typed, 6) << row.name << ": typed text not in the text colour";
    }
}

// Every region box shows each code whole: the edit does not scroll "+852" to "852". On the phone
// page the number starts right of the box.
TEST_F(LoginLookTest, EveryRegionBoxShowsItsCodeWhole)
{
    CLoginDialog dialog(nullptr, m_center.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const struct
    {
        const char* page;
        uicore::CCustomComboBox* box;
    } boxes[] = {{"phone", dialog.phonePage()->regionBox()},
                 {"sms", dialog.smsPage()->regionBox()},
                 {"reset", dialog.phoneResetPage()->regionBox()}};
    for (const auto& row : boxes) {
        ASSERT_NE(row.box, nullptr) << row.page;
        QLineEdit* edit = row.box->edit();
        const auto cursorX = [&](const QString& text) {
            row.box->setEditText(text);
            QApplication::processEvents();
            edit->setCursorPosition(text.size());
            return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        };
        const int start = cursorX(QString());
        for (const char* code : {"+852", "+886", "+86", "+1"}) {
            const QString text = QString::fromLatin1(code);
            // Scrolled, the cursor at the end would stand left of where the whole text ends.
            EXPECT_GE(cursorX(text) - start, QFontMetrics(edit->font()).horizontalAdvance(text) - 1)
                << row.page << " " << code;
        }
    }
    const uicore::CCustomComboBox* region = dialog.phonePage()->regionBox();
    EXPECT_GE(region->width(), 60);
    EXPECT_EQ(dialog.phonePage()->phoneBox()->edit()->textMargins().left(), region->width());
}

TEST_F(LoginLookTest, TheResetTitleShowsWholeInTheMiddleOfThePage)
{
    CLoginDialog dialog(nullptr, m_center.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QColor ink = skinColor("clr_text_title_login");
    for (int company : {0, 1}) {
        users()->setCompany(company);
        dialog.handleMsg(209, IdForgot, 0, QString(), nullptr);
        CFindPwdWidget* page = dialog.phoneResetPage();
        ASSERT_EQ(dialog.currentPage(), page);
        uicore::CLabel* title = page->titleLabel();
        EXPECT_EQ(title->text(), QString::fromUtf8(company == 0 ? "个人账户重置密码" : "公司账户重置密码"));
        const QImage image = shot(title);
        const auto columns = inkRuns(image, ink, false);
        ASSERT_FALSE(columns.empty()) << company;
        const int left = columns.front().first;
        const int right = columns.back().second;
        // Clear of both edges, as wide as the text, and centred on the page.
        EXPECT_GT(left, 0) << company;
        EXPECT_LT(right, image.width() - 1) << company;
        EXPECT_GE(right - left + 2, QFontMetrics(title->font()).horizontalAdvance(title->text()) - 4) << company;
        const int middle = title->mapTo(page, QPoint((left + right) / 2, 0)).x();
        EXPECT_NEAR(middle, page->width() / 2, 4) << company;
        dialog.handleMsg(5, IdBackToLogin, PagePhoneReset, QString(), nullptr);
    }
}

TEST_F(LoginLookTest, TheQrPromptShowsItsTwoLinesApartAndWhole)
{
    CLoginDialog dialog(nullptr, m_center.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.handleMsg(5, IdTabQr, 0, QString(), nullptr);
    uicore::CLabel* prompt = dialog.qrPage()->promptLabel();
    ASSERT_TRUE(prompt->isVisible());
    const QImage image = shot(prompt);
    const auto rows = inkRuns(image, skinColor("clr_default_black"), true);
    ASSERT_EQ(rows.size(), 2u) << "the two lines run together or are cut";
    EXPECT_GT(rows[0].first, 0);
    EXPECT_LT(rows[1].second, image.height() - 1);
    EXPECT_GE(rows[1].first - rows[0].second, 4) << "the lines touch";
    // Nothing of the page overlaps it.
    EXPECT_LE(prompt->geometry().bottom(), dialog.qrPage()->codeArea()->parentWidget()->geometry().top());
}

// Every caption of the page as the dialog shows it: each label, tab and box at least as wide as
// its text in its font, and inside the dialog; "where" names the page and language.
void expectCaptionsWhole(CLoginDialog& dialog, const std::string& where)
{
    QApplication::processEvents();
    // Inside every widget it lies in up to the dialog: a row or page that clips it cuts the text.
    const auto within = [&](QWidget* w) {
        for (QWidget* outer = w->parentWidget(); outer != nullptr; outer = outer->parentWidget()) {
            if (!outer->rect().contains(QRect(w->mapTo(outer, QPoint(0, 0)), w->size()))) {
                return false;
            }
            if (outer == &dialog) {
                break;
            }
        }
        return true;
    };
    int seen = 0;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap()) {
            continue;
        }
        const QString plain = Qt::mightBeRichText(label->text())
                                  ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                  : label->text();
        if (plain.contains(QLatin1Char('\n'))) {
            continue;  // lines of their own, laid out by the page
        }
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(plain))
            << where << ": [" << plain.toStdString() << "]";
        EXPECT_TRUE(within(label)) << where << ": [" << plain.toStdString() << "]";
        ++seen;
    }
    for (auto* button : dialog.findChildren<uicore::CPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) {
            continue;
        }
        const QFont& font = uicore::CUIResMgr::getInstance()->font(QString::fromLatin1(button->fontKey()));
        EXPECT_GE(button->width(), QFontMetrics(font).horizontalAdvance(button->text()))
            << where << ": [" << button->text().toStdString() << "]";
        EXPECT_TRUE(within(button)) << where << ": [" << button->text().toStdString() << "]";
        ++seen;
    }
    for (auto* box : dialog.findChildren<uicore::CCheckBox*>()) {
        if (box->isVisible() && !box->text().isEmpty()) {
            EXPECT_GE(box->width(), box->sizeHint().width())
                << where << ": [" << box->text().toStdString() << "]";
            EXPECT_TRUE(within(box)) << where << ": [" << box->text().toStdString() << "]";
        }
    }
    EXPECT_GT(seen, 3) << where;
}

// In English and 繁體中文 the login-method tabs, the links ("Forgot password", "Privacy Policy",
// "Service Agreement") and the word between the two agreement links read whole on every page,
// the word a blank's room apart from both links.
TEST_F(LoginLookTest, EveryCaptionReadsWholeInEveryLanguage)
{
    for (const char* language : {"en_US", "zh_HK", "zh_CN"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
        {
            CLoginDialog dialog(nullptr, m_center.get());
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            const std::string lang(language);
            expectCaptionsWhole(dialog, lang + " phone");
            const QFontMetrics small(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
            for (QLabel* word : dialog.phonePage()->findChildren<QLabel*>()) {
                if (word->isVisible() &&
                    word->text() == QCoreApplication::translate("norva::pylon::ui::CMainInputWidget", "及")) {
                    EXPECT_GE(word->width(),
                              small.horizontalAdvance(word->text()) + 2 * small.horizontalAdvance(' '))
                        << lang;
                    EXPECT_TRUE(word->alignment() & Qt::AlignHCenter) << lang;
                }
            }
            dialog.handleMsg(5, IdTabSms, 0, QString(), nullptr);
            expectCaptionsWhole(dialog, lang + " sms");
            dialog.handleMsg(5, IdTabEmail, 0, QString(), nullptr);
            expectCaptionsWhole(dialog, lang + " e-mail");
            dialog.handleMsg(209, IdEmailReset, 0, QString(), nullptr);
            EXPECT_EQ(dialog.currentPage(), dialog.emailResetPage()) << lang;
            expectCaptionsWhole(dialog, lang + " e-mail reset");
            dialog.handleMsg(5, IdBackToLogin, PageEmailReset, QString(), nullptr);
            dialog.handleMsg(5, IdTabQr, 0, QString(), nullptr);
            expectCaptionsWhole(dialog, lang + " qr");
            dialog.handleMsg(5, IdTabPhone, 0, QString(), nullptr);
            dialog.handleMsg(209, IdForgot, 0, QString(), nullptr);
            expectCaptionsWhole(dialog, lang + " phone reset");
        }
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace
