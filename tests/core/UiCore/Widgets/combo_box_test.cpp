/*
 * Drives the combo box variants with simulated keys, focus changes and mouse events, and checks
 * both their visible state and the numbered messages that reach the host. The box is a child of a
 * CRecordingHost, which keeps what it receives; checks on messages follow a clear of that log, so
 * that filling and showing the box do not blur the result. In the messages checked here, w carries
 * the id given to the box's constructor, while the meaning of l and the text depends on the code.
 * The custom box tests share a fixture whose popup is already open.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>

#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/order_type_combo_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "support/text_room.h"
#include "widget_events.h"

namespace norva::pylon::uicore {
namespace {

using test::CRecordingHost;
using test::RecordedMsg;

// The codes handed to codesOf when the first test checks an order of messages. 69 and 70 are not
// among them, so those sequences say nothing about these two.
const std::set<std::uint32_t> kComboCodes = {62, 63, 64, 65, 66, 67, 68, 71, 72};

// Rows deleted by the list go with the next deferred deletion.
void flushDeletes()
{
    // A null receiver stands for every object. Naming the DeferredDelete type makes Qt deliver
    // these events here and now, without waiting for control to return to an event loop, which
    // does not happen inside a test body.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A key press sends two pairs: 62 and 63 for the change, 64 and 65 for the activation. In the
// change, 62 has the new index in l and the box's value as text, while 63 has the value in l and
// the item's text. The activation callback gets the index and the text directly.
TEST(ComboBox, ChangesAndActivationsCarryTheValue)
{
    CRecordingHost host;
    host.resize(200, 60);
    auto* box = new CComboBox(6, &host);
    box->addItems({QStringLiteral("港股"), QStringLiteral("美股"), QStringLiteral("A股")});
    std::vector<std::pair<int, QString>> activated;
    box->setActivationCallback([&](int index, const QString& text) { activated.emplace_back(index, text); });
    host.show();
    // Drops whatever the filling and showing sent, so that the sequence below starts at the key
    // press.
    host.clear();

    QTest::keyClick(box, Qt::Key_Down);  // the user moves on: a change and an activation
    EXPECT_EQ(test::codesOf(host, kComboCodes), (std::vector<std::uint32_t>{62, 63, 64, 65}));
    const RecordedMsg changed = host.of(62).front();
    EXPECT_EQ(changed.w, 6U);
    EXPECT_EQ(changed.l, 1U);
    EXPECT_EQ(changed.text, QStringLiteral("-1"));
    EXPECT_EQ(host.of(63).front().text, QStringLiteral("美股"));
    EXPECT_EQ(host.of(64).front().text, QStringLiteral("-1"));
    // No value has been set yet, so it is still -1, which reads as 0xFFFFFFFF in the unsigned l.
    EXPECT_EQ(host.of(65).front().l, 0xFFFFFFFFU);
    ASSERT_EQ(activated.size(), 1U);
    EXPECT_EQ(activated.front(), std::make_pair(1, QStringLiteral("美股")));

    host.clear();
    // Set before the index moves, so that the change from 1 to 2 already carries 12. The value by
    // itself sends none of the listed codes, as the two messages below both belong to the index.
    box->setValue(12);
    box->setCurrentIndex(2);  // by program: no activation
    EXPECT_EQ(test::codesOf(host, kComboCodes), (std::vector<std::uint32_t>{62, 63}));
    EXPECT_EQ(host.of(62).front().text, QStringLiteral("12"));
    EXPECT_EQ(host.of(63).front().l, 12U);

    host.clear();
    box->showPopup();
    box->hidePopup();
    EXPECT_EQ(host.of(68).size(), 1U);
    EXPECT_EQ(host.of(68).front().w, 6U);
    host.clear();
    // Losing the focus reports the current row once: its index 2 in l and its text.
    test::sendFocus(box, QEvent::FocusOut);
    ASSERT_EQ(host.of(67).size(), 1U);
    EXPECT_EQ(host.of(67).front().l, 2U);
    EXPECT_EQ(host.of(67).front().text, QStringLiteral("A股"));
}

// A text of exactly the width in the font, from narrow and wide characters.
QString textOfWidth(const QFontMetrics& metrics, int width)
{
    // Tries the combinations in order of rising count of wide characters and measures the whole
    // string, so that any kerning is included. The result is empty when nothing fits exactly,
    // which a caller has to check before using it.
    for (int wide = 0; wide < 40; ++wide) {
        for (int narrow = 0; narrow < 80; ++narrow) {
            const QString text = QString(wide, QLatin1Char('W')) + QString(narrow, QLatin1Char('i'));
            if (metrics.horizontalAdvance(text) == width) {
                return text;
            }
        }
    }
    return QString();
}

// With its second argument true, setEditText fixes the width of the box to suit the text, without
// a message to the host. The second half checks the toggle: a press on the field closes an open
// list, and a further press opens it again only once the guard time has passed.
TEST(AccountComboBox, FittedTextAndAGuardedToggle)
{
    CRecordingHost host;
    host.resize(300, 60);
    auto* box = new CAccountComboBox(2, &host);
    box->addItems({QStringLiteral("8800123456 (证券)"), QStringLiteral("8800654321 (期货)")});
    host.show();
    host.clear();

    const QString text = textOfWidth(QFontMetrics(box->font()), 100);
    ASSERT_FALSE(text.isEmpty());
    box->setEditText(text, true);
    // Fixed, at least 20 px more than the text, and as wide as the field's text whole takes.
    EXPECT_GE(box->width(), 120);
    EXPECT_EQ(box->minimumWidth(), box->width());
    EXPECT_EQ(box->maximumWidth(), box->width());
    EXPECT_GE(norva::test::textRoom(box->lineEdit()), 100);
    EXPECT_EQ(box->currentText(), text);
    EXPECT_TRUE(host.messages().empty());

    QLineEdit* edit = box->lineEdit();
    const QPoint onText(5, edit->height() / 2);
    box->showPopup();
    ASSERT_TRUE(box->isPopupOpen());
    QTest::qWait(200);
    test::sendMouse(edit, QEvent::MouseButtonPress, onText);  // closes the open list
    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_FALSE(box->view()->isVisible());
    test::sendMouse(edit, QEvent::MouseButtonRelease, onText);
    test::sendMouse(edit, QEvent::MouseButtonPress, onText);  // within 150 ms: not reopened
    test::sendMouse(edit, QEvent::MouseButtonRelease, onText);
    EXPECT_FALSE(box->isPopupOpen());
    // Waits beyond the 150 ms guard, so that the next press counts as a new request and opens the
    // list.
    QTest::qWait(200);
    test::sendMouse(edit, QEvent::MouseButtonPress, onText);
    EXPECT_TRUE(box->isPopupOpen());
    EXPECT_TRUE(box->view()->isVisible());
    test::sendMouse(edit, QEvent::MouseButtonRelease, onText);
    EXPECT_TRUE(host.of(68).empty());  // the account box closes without 68
    QTest::qWait(200);
    box->hidePopup();
}

// Starts with four rows, two of them equal, an open popup and an empty log. The host is shown
// before the popup is opened, and the clear comes last, so a test sees just the messages of its
// own actions.
struct CustomFixture : ::testing::Test
{
    CustomFixture()
    {
        host.resize(300, 60);
        box = new CCustomComboBox(9, &host);
        box->setGeometry(10, 10, 200, 30);
        box->setShowDeleteButtons(true);
        for (const char* name : {"alice", "bob", "carol", "carol"}) {
            box->addItem(QString::fromUtf8(name));
        }
        host.show();
        box->showPopup();
        host.clear();
    }

    void clickDelete(int row)
    {
        // The row is looked up at the time of the click. Rows move up after a removal, so the same
        // number can mean another row on the next call.
        CPushButton* button = box->row(row)->deleteButton();
        test::click(button, QPoint(10, 10));
    }

    // Owns the box as its Qt parent, so the raw pointer below needs no delete.
    CRecordingHost host;
    CCustomComboBox* box = nullptr;
};

TEST_F(CustomFixture, ChosenRowFillsTheFieldAndClosesThePopup)
{
    ASSERT_EQ(box->rowCount(), 4);
    ASSERT_TRUE(box->view()->isVisible());
    CBoxItem* bob = box->row(1);
    EXPECT_NE(bob->parentWidget(), box);  // the list has adopted the row
    EXPECT_TRUE(bob->isVisible());
    EXPECT_EQ(bob->height(), 25);  // the item height of the box's style sheet
    test::click(bob, QPoint(30, 5));
    const auto chosen = host.of(msg::MsgBoxItemReleased);
    ASSERT_EQ(chosen.size(), 1U);
    EXPECT_EQ(chosen.front().w, 9U);
    EXPECT_EQ(chosen.front().text, QStringLiteral("bob"));
    EXPECT_EQ(box->edit()->text(), QStringLiteral("bob"));
    EXPECT_FALSE(box->view()->isVisible());
    // Code 66 may come more than once while the field is filled; what counts is that the last one
    // has the final text.
    ASSERT_FALSE(host.of(66).empty());
    EXPECT_EQ(host.of(66).back().text, QStringLiteral("bob"));
}

// The rows go from alice, bob, carol, carol to bob, carol, carol, then to bob, carol, then to
// carol, then to none. Deferred deletions are flushed after each click, before the rows are
// counted.
TEST_F(CustomFixture, DeleteButtonsRemoveTheFirstRowOfTheirText)
{
    box->setEditText(QStringLiteral("bob"));
    // Drops the 66 that setting the text may have sent, since the check below wants none from the
    // deletion.
    host.clear();
    clickDelete(0);  // alice: the field keeps "bob" and says nothing
    flushDeletes();
    EXPECT_EQ(box->rowCount(), 3);
    EXPECT_EQ(box->edit()->text(), QStringLiteral("bob"));
    EXPECT_TRUE(host.of(66).empty());
    ASSERT_EQ(host.of(msg::MsgBoxItemDelete).size(), 1U);
    EXPECT_EQ(host.of(msg::MsgBoxItemDelete).front().text, QStringLiteral("alice"));

    // The later of two equal rows removes the earlier one.
    CBoxItem* later = box->row(2);
    clickDelete(2);
    flushDeletes();
    ASSERT_EQ(box->rowCount(), 2);
    // Compares pointers, because the texts are equal: the row whose button was clicked survives
    // and has moved up from 2 to 1.
    EXPECT_EQ(box->row(1), later);
    EXPECT_EQ(box->row(1)->text(), QStringLiteral("carol"));

    host.clear();
    clickDelete(0);  // bob, the text in the field
    flushDeletes();
    ASSERT_EQ(host.of(66).size(), 1U);
    EXPECT_TRUE(host.of(66).front().text.isEmpty());
    EXPECT_TRUE(box->edit()->text().isEmpty());
    EXPECT_TRUE(box->view()->isVisible());

    QTest::qWait(200);  // this row's button was clicked above: past its click debounce
    clickDelete(0);  // the last row: the popup closes
    flushDeletes();
    EXPECT_EQ(box->rowCount(), 0);
    EXPECT_FALSE(box->view()->isVisible());
}

// The second batch of normal items is added after the advanced one, yet goes in above the advanced
// header and pushes it from index 3 to 4.
TEST(OrderTypeComboBox, NormalItemsStayAboveTheAdvancedHeaderAndHeadersCannotBeChosen)
{
    CRecordingHost host;
    host.resize(200, 60);
    auto* box = new COrderTypeComboBox(5, &host);
    box->resetGroups();
    box->addNormalItems({QStringLiteral("限价单"), QStringLiteral("市价单")});
    box->addAdvancedItems({QStringLiteral("止损限价单")});
    box->addNormalItems({QStringLiteral("竞价限价单")});
    // Rows are counted within their group here. Normal row 2 is index 1 + 2 = 3 of the whole list,
    // and advanced row 0 is the one after the header, 4 + 1 = 5.
    box->setNormalItemData(2, 42, Qt::UserRole);
    box->setAdvancedItemData(0, 77, Qt::UserRole);
    host.show();
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("普通订单"), QStringLiteral("限价单"), QStringLiteral("市价单"),
                                  QStringLiteral("竞价限价单"), QStringLiteral("高级订单"), QStringLiteral("止损限价单")}));
    EXPECT_EQ(box->advancedHeaderIndex(), 4);
    EXPECT_EQ(box->itemDataAt(3, Qt::UserRole).toInt(), 42);
    EXPECT_EQ(box->itemDataAt(5, Qt::UserRole).toInt(), 77);
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    ASSERT_NE(model, nullptr);
    for (int header : {0, 4}) {
        EXPECT_FALSE(model->item(header)->flags() & (Qt::ItemIsEnabled | Qt::ItemIsSelectable)) << header;
    }
    // The keyboard steps over the header between the groups.
    box->setCurrentIndex(3);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 5);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->currentIndex(), 3);
}

}  // namespace
}  // namespace norva::pylon::uicore
