// Page "dialogs": a frameless window with line edits, and over it a standard popup with a price
// and a password field, the global notice popup counting down from 3 s and a question box. Prints
// where they are ("at <name> x y w h"), what gets the focus ("focus <name>") and the question's
// answer ("question <value>") for the end-to-end script.
#include <QApplication>
#include <QPainter>
#include <QTimer>

#include <cstdio>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_window.h"
#include "core/UiCore/Widgets/common_dialog.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/validators.h"
#include "gallery/gallery_pages.h"

namespace norva::gallery {

namespace {

using pylon::uicore::CBaseWidget;
using pylon::uicore::CCommonDialog;
using pylon::uicore::CCustomWindow;
using pylon::uicore::CDoubleValidator;
using pylon::uicore::CGlobalMessageDialog;
using pylon::uicore::CLineEdit;
using pylon::uicore::CMessageBox;
using pylon::uicore::CSimpleTextWidget;
using pylon::uicore::CUIResMgr;

// Prints screen coordinates of the widget's top left corner, without any window manager frame,
// followed by its size. Call it after the widget has been placed, since later moves are not
// reported.
void printAt(const char* name, const QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    std::printf("at %s %d %d %d %d\n", name, origin.x(), origin.y(), widget->width(), widget->height());
    std::fflush(stdout);
}

// Builds the price field used by both the page and the order form. Both copies share one object
// name, so the printed focus line reads the same for either.
CLineEdit* priceEdit(QWidget* parent)
{
    auto* edit = new CLineEdit(1, parent);
    edit->setObjectName(QStringLiteral("price_edit"));
    // The edit is the validator's parent and deletes it along with itself.
    auto* validator = new CDoubleValidator(edit);
    validator->setStep(0.05);
    edit->setValidator(validator);
    edit->setUnits({QStringLiteral("HKD")});
    // The same 0.05 as in the validator; keep the two equal so that stepping lands on accepted
    // prices. The start value 350.2 is 7004 such steps.
    edit->setUnitStep(QStringLiteral("HKD"), {true, 0.05});
    edit->setDoubleValue(350.2);
    return edit;
}

// The body of the standard popup: a price, a password and a quantity with two units.
class COrderForm : public CBaseWidget
{
public:
    // Places three rows 40 px apart, with the edits at y 20, 60 and 100.
    explicit COrderForm(QWidget* parent = nullptr) : CBaseWidget(parent)
    {
        price = priceEdit(this);
        price->setGeometry(100, 20, 220, 28);
        password = new CLineEdit(2, this);
        password->setObjectName(QStringLiteral("password_edit"));
        password->setEchoMode(QLineEdit::Password);
        password->setHintText(tr("请输入交易密码"));
        password->setGeometry(100, 60, 220, 28);
        auto* quantity = new CLineEdit(3, this);
        quantity->setUnits({QStringLiteral("股"), QStringLiteral("手")});
        quantity->setDigitGrouping(true);
        quantity->setIntValue(12000);
        quantity->setGeometry(100, 100, 220, 28);
        const QStringList captions = {tr("价格"), tr("密码"), tr("数量")};
        for (int i = 0; i < captions.size(); ++i) {
            auto* label = new CSimpleTextWidget(captions[i], this);
            label->setFontKey(QStringLiteral("fnt_12"));
            // Gives y 26, 66 and 106, each label 6 px below the top of its edit.
            label->move(20, 26 + 40 * i);
        }
    }

    // Read by openDialogs() to give the popup its first focus.
    CLineEdit* price = nullptr;
    CLineEdit* password = nullptr;
};

// Runs as a chain of timers. The constructor fills the window, and 400 ms later openDialogs()
// shows the popup and the notice. After another 300 ms the question opens and blocks its caller,
// and a timer started just before it reports where the box is.
class CDialogsPage : public CCustomWindow, public IGalleryPage
{
public:
    CDialogsPage()
        : CCustomWindow(33, 20, "img_dock_window", 0, "img_dock_window_max", 23, 61, 58, 63, QString(),
                        QStringLiteral("gallery_dialogs"))
    {
        setMinimumSize(400, 300);
        resize(1100, 700);
        auto* hint = new CLineEdit(10, this);
        hint->setHintText(tr("代码/名称/拼音"));
        hint->setGeometry(60, 80, 260, 28);
        auto* steps = priceEdit(this);
        steps->setGeometry(60, 130, 260, 28);
        auto* tip = new CLineEdit(12, this);
        tip->setGeometry(60, 180, 260, 28);
        tip->setValidationTips(true);
        m_pTipEdit = tip;
        // The signal covers the whole application, so it also reports fields in the popups. The
        // new widget is null when focus leaves the application, and unnamed widgets are skipped.
        // Having the page as context ends the connection when the page is destroyed.
        QObject::connect(qApp, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
            if (now != nullptr && !now->objectName().isEmpty()) {
                std::printf("focus %s\n", qPrintable(now->objectName()));
                std::fflush(stdout);
            }
        });
        // The delay gives the caller time to show and place the window, as openDialogs() derives
        // screen positions from it. The timer is dropped if the page goes first.
        QTimer::singleShot(400, this, [this] { openDialogs(); });
    }

    QWidget* widget() override { return this; }
    // Empty because positions are printed by printAt() instead.
    QVector<GalleryCell> cells() const override { return {}; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner scope ends this painter before the base class paints, because a widget may
            // have only one active painter at a time. The fill comes first so that the base class
            // draws over it.
            QPainter painter(this);
            painter.fillRect(rect(), CUIResMgr::getInstance()->color(QStringLiteral("clr_bk")));
        }
        CCustomWindow::paintEvent(event);
    }

private:
    void openDialogs()
    {
        printAt("window", this);
        // Called directly, so the range 1 to 100 is reported without any typing.
        m_pTipEdit->slotIntInvalidate(1, 100);

        m_pCommon = new CCommonDialog(this);
        m_pCommon->setTitle(tr("委托确认"));
        m_pCommon->setWindowTitle(QStringLiteral("NorvaGallery common"));
        m_pCommon->setMinimumSize(360, 220);
        m_pCommon->resize(420, 240);
        auto* form = new COrderForm;
        m_pCommon->setContentWidget(form, true, 4, 42, 4, 4);
        m_pCommon->setFocusWidget(form->price);
        // A top-level window is moved in screen coordinates, hence the mapping. At (420, 360) with
        // 420 x 240 it ends at (840, 600), inside the 1100 x 700 page.
        m_pCommon->move(mapToGlobal(QPoint(420, 360)));
        m_pCommon->show();
        printAt("common", m_pCommon);

        // Set before the message is shown; the point lies 20 px in from the lower right corner,
        // (1080, 680) at the initial size.
        CGlobalMessageDialog::setAnchorPoint(mapToGlobal(QPoint(width() - 20, height() - 20)));
        CGlobalMessageDialog::showMessage(tr("行情连接"), tr("行情服务器连接已断开，正在重新连接"), tr("连接断开"),
                                          QString(), 3, -1, false, this);
        CGlobalMessageDialog* popup = CGlobalMessageDialog::existing();
        // existing() can yield no popup, in which case there is nothing to name or report.
        if (popup != nullptr) {
            popup->setWindowTitle(QStringLiteral("NorvaGallery popup"));
            printAt("popup", popup);
        }

        QTimer::singleShot(300, this, [this] {
            // Must start before question(), which returns only once answered. The timer then fires
            // in the event loop that runs while the box is open.
            QTimer::singleShot(300, this, [] {
                // question() gives back an answer and no pointer, so the box is searched for among
                // all top-level widgets. Hidden boxes and those without buttons are passed over,
                // as first() needs a non-empty list.
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    auto* box = qobject_cast<CMessageBox*>(widget);
                    if (box != nullptr && box->isVisible() && !box->buttons().isEmpty()) {
                        box->setWindowTitle(QStringLiteral("NorvaGallery question"));
                        printAt("question", box);
                        printAt("question_ok", box->buttons().first());
                    }
                }
            });
            const int answer = CMessageBox::question(this, QString(), tr("下单确认"),
                                                     tr("确定以 350.20 买入 腾讯控股 100 股?"),
                                                     CMessageBox::Ok | CMessageBox::Cancel, CMessageBox::Ok);
            std::printf("question %d\n", answer);
            std::fflush(stdout);
            // Runs after the answer and makes the order popup the active window again.
            m_pCommon->activateWindow();
        });
    }

    CLineEdit* m_pTipEdit = nullptr;
    // Set in openDialogs() before the timer that uses it is started; null until then.
    CCommonDialog* m_pCommon = nullptr;
};

}  // namespace

// The new page starts its timer at once, so it should be shown promptly.
IGalleryPage* createDialogsPage()
{
    return new CDialogsPage;
}

}  // namespace norva::gallery
