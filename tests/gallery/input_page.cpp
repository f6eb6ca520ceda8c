// Page "input": the date edit with its calendar pad, an edit with the digit pad on a floating
// field, a plain edit to move the focus to, the time edit, a parameter cell and the standard tab
// control. For the end-to-end script it prints every message as "msg <code> <w> <l>" (211 also
// with "text <date>"), each edit's new text as "edit <name> <text>", each focus change as
// "focus <name>", each pad's opening and closing with its screen rectangle, and, once a pad is
// open, the screen rectangles of its keys and days as cells.
#include <QAbstractItemModel>
#include <QApplication>
#include <QDoubleValidator>
#include <QEvent>
#include <QTableView>
#include <QTimer>

#include <cstdio>

#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/CustomerWidgets/soft_pads.h"
#include "core/UiCore/CustomerWidgets/soft_time.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "gallery/gallery_pages.h"

namespace norva::gallery {

namespace {

using namespace pylon::uicore;

constexpr int kPadCellsDelayMs = 200;  // the pad's lists and grid are laid out by then

// The rect is in the widget's own coordinates: with the widget's corner at 100,50 on the screen, a
// rect at 5,5 prints as 105 55. Nothing is flushed here; the caller flushes once after its batch.
void printCell(const QString& name, const QWidget* widget, const QRect& rect)
{
    const QRect r = rect.translated(widget->mapToGlobal(QPoint(0, 0)));
    std::printf("cell %s %d %d %d %d\n", qPrintable(name), r.x(), r.y(), r.width(), r.height());
}

// Reports what its widgets do through three routes: messages that reach handleMsg, Show and Hide
// events of the two pads caught by eventFilter, and Qt signals for text and focus changes. m_names
// gives all but the messages their printed names.
class CInputPage : public CBaseWidget, public IGalleryPage
{
public:
    CInputPage() : CBaseWidget(QStringLiteral("gallery_input"), false)
    {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#gallery_input{background:%1;}")
                          .arg(CUIResMgr::getInstance()->colorString(QStringLiteral("clr_bk"))));
        resize(900, 420);

        m_pDate = new CSoftCalendarLineEdit(9001, this);
        m_pDate->setGeometry(20, 20, 180, 28);
        m_pDigits = new CSoftKeyboardLineEdit(this, 1, 9002, QStringList{QString()});
        m_pDigits->setValidator(new QDoubleValidator(0, 99999, 2, m_pDigits));
        m_pDigits->setGeometry(240, 20, 160, 28);
        m_pOther = new CLineEdit(9003, "norva_custom_dialog_bg", 15, 25, 11, 13, this);
        m_pOther->setGeometry(440, 20, 160, 28);
        auto* time = new CSoftTimeLineEdit(9004, this);
        time->setGeometry(640, 20, 120, 28);

        auto* price = new CParameterCell(9101, QStringLiteral("价格"), QString(), this);
        price->setDoubleRange(QString(), 0.01, 99999, 0.01);
        price->setDoubleValue(350.2);
        price->setGeometry(640, 80, 240, 56);
        auto* tabs = new CStandardTabControl(this);
        tabs->setId(9102);
        tabs->setGeometry(640, 160, 240, 160);
        tabs->addTabPage(QStringLiteral("限价单"), 0x180, new CSimpleTextWidget(QStringLiteral("按指定价格买卖")));
        tabs->addTabPage(QStringLiteral("市价单"), 0x180, new CSimpleTextWidget(QStringLiteral("按市场价格成交")));
        tabs->setCurrentIndex(0);

        // Filled once the edits exist and before the loop below, which reads its names from here.
        // The price cell and the tab control have no entry, so focus inside them is reported as
        // "none".
        m_names = {{m_pDate, QStringLiteral("date")},
                   {m_pDigits, QStringLiteral("digits")},
                   {m_pOther, QStringLiteral("other")},
                   {time, QStringLiteral("time")},
                   {m_pDate->keyboard(), QStringLiteral("calendar_pad")},
                   {m_pDigits->keyboard(), QStringLiteral("digits_pad")}};
        // The cast gives both list elements one type. Only these two edits report their text and
        // pad; the plain and the time edit are left out. The name is captured by value because it
        // ends with each pass of the loop.
        for (CSoftKeyboardLineEdit* edit : {static_cast<CSoftKeyboardLineEdit*>(m_pDate), m_pDigits}) {
            const QString name = m_names.value(edit);
            QObject::connect(edit, &QLineEdit::textChanged, this, [name](const QString& text) {
                std::printf("edit %s %s\n", qPrintable(name), qPrintable(text));
                std::fflush(stdout);
            });
            // Without the filter the page would not see the pad's Show and Hide, since those
            // events go to the pad and not to the page.
            edit->keyboard()->installEventFilter(this);
        }
        // The new focus widget is null when the application loses the focus, which prints "focus
        // none". With the page as context, the connection ends with it.
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            std::printf("focus %s\n", qPrintable(nameOf(now)));
            std::fflush(stdout);
        });
    }

    QWidget* widget() override { return this; }

    // Page coordinates, to which the caller adds the window's origin: the date edit's own rect 0,0
    // 180x28 becomes 20,20 180x28. An icon's geometry is already relative to its edit, so the edit
    // is the widget to map from.
    QVector<GalleryCell> cells() const override
    {
        return {{QStringLiteral("date"), inPage(m_pDate, m_pDate->rect())},
                {QStringLiteral("date_icon"), inPage(m_pDate, m_pDate->softIconButton()->geometry())},
                {QStringLiteral("digits"), inPage(m_pDigits, m_pDigits->rect())},
                {QStringLiteral("digits_icon"), inPage(m_pDigits, m_pDigits->softIconButton()->geometry())},
                {QStringLiteral("other"), inPage(m_pOther, m_pOther->rect())}};
    }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        // Mouse messages are kept out of the output only; like the printed ones, they still go on
        // to the base class below.
        if (code != msg::MsgMouseMove && code != msg::MsgMousePress && code != msg::MsgMouseRelease) {
            std::printf("msg %u %u %u\n", code, w, l);
            if (code == msg::MsgCalendarDateClicked) {
                std::printf("text %s\n", qPrintable(text));
            }
            std::fflush(stdout);
        }
        return CBaseWidget::handleMsg(code, w, l, text, data);
    }

protected:
    // Only observes: the base class decides whether the event is consumed, so the pads open and
    // close as they would without the page.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* pad = qobject_cast<QWidget*>(watched);
        if (pad != nullptr && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
            const bool shown = event->type() == QEvent::Show;
            const QRect r = pad->geometry();
            std::printf("pad %s %s %d %d %d %d\n", qPrintable(m_names.value(pad)), shown ? "shown" : "hidden", r.x(),
                        r.y(), r.width(), r.height());
            std::fflush(stdout);
            if (shown) {
                // Show arrives before the pad's contents are ready to be measured, so its cells
                // are printed later. With the page as the timer's context, the call is dropped if
                // the page is destroyed first.
                QTimer::singleShot(kPadCellsDelayMs, this, [this, pad] { printPadCells(pad); });
            }
        }
        return CBaseWidget::eventFilter(watched, event);
    }

private:
    QRect inPage(const QWidget* widget, const QRect& rect) const
    {
        // mapTo needs the page to be an ancestor of the widget, so this suits the edits but not a
        // pad in a window of its own; printCell goes through screen coordinates instead.
        return rect.translated(widget->mapTo(this, QPoint(0, 0)));
    }

    // The named widget the focus lies in (a pad counts as its own, not as its edit's).
    QString nameOf(QWidget* widget) const
    {
        // The walk goes from the focused widget up through its parents and stops at the first
        // named one, so a pad is found before any edit above it.
        for (; widget != nullptr; widget = widget->parentWidget()) {
            if (m_names.contains(widget)) {
                return m_names.value(widget);
            }
        }
        return QStringLiteral("none");
    }

    void printPadCells(QWidget* pad) const
    {
        // The pad may have been closed again during the delay; its cells would then be stale.
        if (!pad->isVisible()) {
            return;
        }
        // The comparison makes the cast below valid. Any other pad is taken for the calendar,
        // which holds because the filter is installed on just these two.
        if (pad == m_pDigits->keyboard()) {
            for (CSoftPushKey* key : static_cast<CSoftDigitPadWidget*>(pad)->keys()) {
                // Keys are named by their text, "7" giving "digit_7"; the point is spelled out as
                // "digit_dot".
                const QString name = key->text() == QLatin1String(".") ? QStringLiteral("dot") : key->text();
                printCell(QStringLiteral("digit_") + name, key, key->rect());
            }
        } else if (CSoftCalendarWidget* calendar = m_pDate->calendar()) {
            printCalendarCells(calendar);
        }
        std::fflush(stdout);
    }

    // The selected day (today on an empty edit), the day to click (the 15th, or the 16th on the
    // 15th: either is in the grid once), "今天" and the four paging buttons.
    static void printCalendarCells(CSoftCalendarWidget* calendar)
    {
        const QTableView* view = calendar->grid()->findChild<QTableView*>();
        const QAbstractItemModel* model = view->model();
        // visualRect answers in viewport coordinates, so the viewport, not the view, is what
        // printCell must map from.
        const QWidget* viewport = view->viewport();
        // The target is never today's day number: on the 15th it is 16, on any other day 15.
        const QString target = QString::number(calendarToday().day() == 15 ? 16 : 15);
        printCell(QStringLiteral("cal_current"), viewport, view->visualRect(view->currentIndex()));
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                // Row 0 is skipped, and the other cells are matched by their displayed text. The
                // scan does not stop at a match, so a number shown twice would print two cells of
                // the same name.
                if (row > 0 && index.data(Qt::DisplayRole).toString() == target) {
                    printCell(QStringLiteral("cal_day"), viewport, view->visualRect(index));
                }
            }
        }
        const QList<CPushButton*> buttons = calendar->navigationBar()->findChildren<CPushButton*>();
        for (const CPushButton* button : buttons) {
            // The button's id goes into the cell name, so the names don't depend on the order in
            // which findChildren returns the buttons.
            printCell(QStringLiteral("cal_page_%1").arg(button->id()), button, button->rect());
        }
        // Takes the first push button found in the tool bar; if there is none, the cell is left
        // out.
        if (const auto* today = calendar->toolBar()->findChild<CPushButton*>()) {
            printCell(QStringLiteral("cal_today"), today, today->rect());
        }
    }

    // The three edits are children of the page, which deletes them; these pointers only refer to
    // them.
    CSoftCalendarLineEdit* m_pDate = nullptr;
    CSoftKeyboardLineEdit* m_pDigits = nullptr;
    CLineEdit* m_pOther = nullptr;
    // Keyed by widget address; looking up a widget without an entry gives an empty string, so
    // nameOf checks contains first.
    QHash<const QWidget*, QString> m_names;
};

}  // namespace

IGalleryPage* createInputPage()
{
    // The caller owns the page and may delete it through IGalleryPage, whose destructor is
    // virtual.
    return new CInputPage;
}

}  // namespace norva::gallery
