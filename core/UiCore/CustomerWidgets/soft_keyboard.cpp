/*
 * Draws the input pads and their keys and carries what a pad emits into its line edit. A key click
 * reaches the pad as a message, the pad answers with one of its signals, and the operator
 * replaces, appends or deletes text in the edit. The edit creates both as its children and opens
 * the pad through toggleKeyboard. The operator's shown flag follows the pad's Show and Hide
 * events, not the calls that cause them. The pad has to stay a child of the edit, because the
 * focus test climbs the parent chain.
 */
#include "core/UiCore/CustomerWidgets/soft_keyboard.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QValidator>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/screen_list.h"

namespace norva::pylon::uicore {

namespace {

constexpr int kKeyMargin = 5;  // the buttons' default text margins
constexpr int kStateHover = 1;
constexpr int kStatePressed = 3;

QRect contentRect(const QWidget* key)
{
    return key->rect().adjusted(kKeyMargin, kKeyMargin, -kKeyMargin, -kKeyMargin);
}

bool emphasised(int state)
{
    return state == kStateHover || state == kStatePressed;
}

QFont keyFont(const char* key, bool bold)
{
    QFont font = CUIResMgr::getInstance()->font(QString::fromLatin1(key));
    if (bold) {
        font.setWeight(75);
    }
    return font;
}

// The caption centred in the content rectangle.
void drawCentred(QPainter& painter, const QRect& content, const QString& text)
{
    // Measured with the painter's current font, so callers set the font first. A text wider than
    // the content sticks out evenly on both sides: 40 in a width of 30 starts 5 pixels left of it.
    const QSize size = painter.fontMetrics().size(Qt::TextSingleLine, text);
    const QRect box(content.left() + (content.width() - size.width()) / 2,
                    content.top() + (content.height() - size.height()) / 2, size.width(), size.height());
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

// Pad

ISoftKeyboardWidget::ISoftKeyboardWidget(const char* imageKey, int x1, int x2, int y1, int y2, QWidget* parent)
    : CBaseWidget(parent),
      m_pBackground(std::make_unique<CJiuGongImage>(false, QString::fromLatin1(imageKey), x1, x2, y1, y2))
{
    setObjectName(QStringLiteral("softkeyboard_interface"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // A Tool window with a parent can lie outside the edit's bounds while parentWidget() still
    // names the edit. Windows also needs the frameless hint for the translucent background set
    // below.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseMode(2);
}

ISoftKeyboardWidget::~ISoftKeyboardWidget() = default;

void ISoftKeyboardWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    m_pBackground->draw(&painter, 0, rect());
}

// Keys

CSoftKeyboardKey::CSoftKeyboardKey(const QString& primary, const QString& secondary, int keyType, int id,
                                   QWidget* parent)
    : CPushButton(QStringLiteral("img_btn_key"), 4, id, 3, 29, 3, 27, parent),
      m_strPrimary(primary),
      m_strSecondary(secondary),
      m_nKeyType(keyType)
{
    init();
    if (keyType != SpecialKey) {
        setText(primary);
    }
}

CSoftKeyboardKey::CSoftKeyboardKey(const QString& caption, int id, QWidget* parent)
    : CPushButton(QStringLiteral("img_btn_key"), 4, id, 3, 29, 3, 27, parent), m_nKeyType(SpecialKey)
{
    init();
    setText(caption);
}

CSoftKeyboardKey::~CSoftKeyboardKey() = default;

void CSoftKeyboardKey::init()
{
    m_pFace = std::make_unique<CNStateJiuGongImage>(false, QStringLiteral("img_btn_key"), 4, 3, 29, 3, 27);
    setTextColorKeys("clr_soft_keyboard_1st", "clr_soft_keyboard_1st", "clr_soft_keyboard_1st", "clr_soft_keyboard_1st");
    setFocusPolicy(Qt::NoFocus);
}

void CSoftKeyboardKey::setShifted(bool shifted)
{
    m_bShifted = shifted;
    // The caption is also what the pad writes, so a shifted key writes its second character. A
    // special key keeps its caption and shows the state by colour alone.
    if (m_nKeyType != SpecialKey) {
        setText(shifted ? m_strSecondary : m_strPrimary);
    }
    update();
}

void CSoftKeyboardKey::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    m_pFace->draw(&painter, imageState(), rect());
    m_pFace->draw(&painter, state(), rect());
    const QRect content = contentRect(this);
    // A toggle such as Shift stays emphasised while checked, even after the mouse has left it.
    const bool strong = emphasised(state()) || (checkMode() == 1 && isChecked());
    const CUIResMgr* res = CUIResMgr::getInstance();
    if (m_nKeyType == SymbolKey || m_nKeyType == DigitRowKey) {
        const int w = width();
        const int h = content.height();
        const QString& main = m_bShifted ? m_strSecondary : m_strPrimary;
        const QString& other = m_bShifted ? m_strPrimary : m_strSecondary;
        painter.setFont(keyFont(strong ? "fnt_soft_keyboard_big" : "fnt_soft_keyboard_normal", false));
        painter.setPen(res->color(QStringLiteral("clr_soft_keyboard_1st")));
        const QSize mainSize = painter.fontMetrics().size(Qt::TextSingleLine, main);
        const int tw = mainSize.width();
        const int th = mainSize.height();
        // The large character sits in the left two thirds, nudged right and down. For a key of 40
        // by 40 and a text of 12 by 16, x is 5 + (26 - 12) / 2 + 2 = 14 and y is 5 + (30 - 16) / 2
        // + 3 = 15.
        painter.drawText(QRect(content.left() + ((2 * w) / 3 - tw) / 2 + tw / 6, content.top() + (h - th) / 2 + h / 8,
                               tw, th),
                         Qt::AlignCenter, main);
        painter.setFont(keyFont("fnt_soft_keyboard_small", false));
        painter.setPen(res->color(QStringLiteral("clr_soft_keyboard_2nd")));
        const QSize small = painter.fontMetrics().size(Qt::TextSingleLine, main);
        painter.drawText(QRect(content.left() + w / 2 + (w - small.width()) / 4, content.top() + (h - small.height()) / 4,
                               small.width(), small.height()),
                         Qt::AlignCenter, other);
    } else if (m_nKeyType == LetterKey) {
        painter.setFont(keyFont(strong ? "fnt_soft_keyboard_big" : "fnt_soft_keyboard_normal", false));
        painter.setPen(res->color(QStringLiteral("clr_soft_keyboard_1st")));
        drawCentred(painter, content, text());
    } else {
        painter.setFont(keyFont("fnt_soft_keyboard_normal", strong));
        painter.setPen(res->color(m_bShifted ? QStringLiteral("clr_soft_keyboard_shifted")
                                             : QStringLiteral("clr_soft_keyboard_1st")));
        drawCentred(painter, content, text());
    }
}

CSoftPushKey::CSoftPushKey(const QString& caption, int id, QWidget* parent)
    : CPushButton(QStringLiteral("img_btn_small_normal"), 4, id, 4, 33, 3, 24, parent),
      m_pFace(std::make_unique<CNStateJiuGongImage>(false, QStringLiteral("img_btn_small_normal"), 4, 4, 33, 3, 24))
{
    setFontKey("fnt_soft_keyboard_normal");
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
}

CSoftPushKey::~CSoftPushKey() = default;

void CSoftPushKey::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    m_pFace->draw(&painter, state(), rect());
    painter.setFont(keyFont("fnt_soft_keyboard_normal", emphasised(state())));
    drawCentred(painter, contentRect(this), text());
}

// Operator

CSoftKeyboardOperator::CSoftKeyboardOperator(QObject* parent) : QObject(parent)
{
    // Once the focus is inside the pad the edit sees no more focus events: leaving the pad for
    // any other widget must close it as well.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (m_bShown && m_pPad != nullptr && !focusInside(now)) {
            m_pPad->hide();
        }
    });
}

// A null focus, as when the application loses it, gives false, and so does an edit already
// destroyed; callers then close the pad.
bool CSoftKeyboardOperator::focusInside(const QWidget* focus) const
{
    // The pad is the edit's child: the walk up from inside the pad meets the edit too.
    for (const QWidget* widget = focus; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == m_pLineEdit) {
            return true;
        }
    }
    return false;
}

// May run before or after attachLineEdit; the later call puts the pad under the edit. Attach a pad
// once: a second call would connect the signals again and append each typed character twice.
void CSoftKeyboardOperator::attachKeyboard(QWidget* pad)
{
    m_pPad = pad;
    if (pad == nullptr) {
        return;
    }
    pad->installEventFilter(this);
    pad->hide();
    if (auto* soft = qobject_cast<ISoftKeyboardWidget*>(pad)) {
        connect(soft, &ISoftKeyboardWidget::sigResetText, this, &CSoftKeyboardOperator::slotResetText);
        connect(soft, &ISoftKeyboardWidget::sigSelectText, this, &CSoftKeyboardOperator::slotSelectText);
        connect(soft, &ISoftKeyboardWidget::sigBackspace, this, &CSoftKeyboardOperator::slotBackspace);
    }
    if (m_pLineEdit != nullptr && pad->parentWidget() != m_pLineEdit) {
        // Without the flags setParent would clear the window type and embed the pad inside the
        // edit.
        pad->setParent(m_pLineEdit, pad->windowFlags());
    }
}

void CSoftKeyboardOperator::attachLineEdit(QLineEdit* edit)
{
    m_pLineEdit = edit;
    if (edit == nullptr) {
        return;
    }
    edit->installEventFilter(this);
    if (m_pPad != nullptr && m_pPad->parentWidget() != edit) {
        m_pPad->setParent(edit, m_pPad->windowFlags());
    }
}

void CSoftKeyboardOperator::detach()
{
    if (m_pLineEdit != nullptr) {
        m_pLineEdit->removeEventFilter(this);
    }
    if (m_pPad != nullptr) {
        m_pPad->removeEventFilter(this);
    }
}

void CSoftKeyboardOperator::toggleKeyboard()
{
    if (m_pPad == nullptr) {
        return;
    }
    if (m_bShown) {
        m_pPad->hide();
        return;
    }
    if (m_pLineEdit == nullptr) {
        return;
    }
    // Starts at the edit's lower left corner. With an edit 30 high whose lower edge is at 730, a
    // pad 220 high and a screen ending at 900, 950 is too low, so the pad moves to 730 - 220 - 30
    // = 480 and ends at 700, the edit's top.
    QPoint position = m_pLineEdit->mapToGlobal(QPoint(0, m_pLineEdit->height()));
    const QRect screen = windowScreens().availableGeometry(-1);
    // No room below: the pad opens above the edit.
    if (position.y() + m_pPad->height() > screen.y() + screen.height()) {
        position.setY(position.y() - m_pPad->height() - m_pLineEdit->height());
    }
    m_pPad->move(position);
    m_pPad->show();
    m_pPad->raise();
}

bool CSoftKeyboardOperator::eventFilter(QObject* watched, QEvent* event)
{
    // focusWidget() is asked because a focus event carries a reason for the change, not the widget
    // that gains the focus.
    if (watched == m_pLineEdit && event->type() == QEvent::FocusOut && m_pPad != nullptr) {
        // Focus inside the pad keeps it open, anywhere else closes it.
        if (!focusInside(QApplication::focusWidget())) {
            m_pPad->hide();
        }
    } else if (watched == m_pPad) {
        if (event->type() == QEvent::Show) {
            m_bShown = true;
        } else if (event->type() == QEvent::Hide) {
            m_bShown = false;
        }
    }
    return false;
}

void CSoftKeyboardOperator::slotResetText(const QString& qsText)
{
    if (m_pLineEdit == nullptr) {
        return;
    }
    QString text = qsText;
    // A date-and-time edit keeps its time of day when a date is chosen.
    if (m_pLineEdit->property(kKeepTimeOfDayProperty).toBool()) {
        const QStringList parts = m_pLineEdit->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Two parts are a date and a time: a day picked over a text ending in 09:30 gets that
        // 09:30 appended. An empty edit or a lone date has no time to keep and takes the pad's
        // text as it is.
        if (parts.size() == 2) {
            text = qsText + QLatin1Char(' ') + parts.at(1);
        }
    }
    m_pLineEdit->setText(text);
}

void CSoftKeyboardOperator::slotSelectText(const QString& qsText)
{
    if (m_pLineEdit == nullptr) {
        return;
    }
    // Appends at the end, wherever the cursor stands. validate takes the text by reference and may
    // correct it, and the corrected text is what gets set.
    QString candidate = m_pLineEdit->text() + qsText;
    if (const QValidator* validator = m_pLineEdit->validator()) {
        // Only what the validator finds wrong is refused: "1." on the way to "1.5" must pass.
        int position = -1;
        if (validator->validate(candidate, position) == QValidator::Invalid) {
            return;
        }
    }
    m_pLineEdit->setText(candidate);
}

void CSoftKeyboardOperator::slotBackspace()
{
    if (m_pLineEdit != nullptr) {
        // Works on the selection or at the cursor. setText leaves the cursor at the end, so right
        // after a key press this removes the last character.
        m_pLineEdit->backspace();
    }
}

// Line edit

CSoftKeyboardLineEdit::CSoftKeyboardLineEdit(QWidget* parent, int keyboardType, int id, const QStringList& units)
    : CLineEdit(id, "norva_custom_dialog_bg", 15, 25, 11, 13, parent), m_units(units)
{
    // Null for a type without a pad; toggleKeyboard then does nothing.
    m_pKeyboard = createSoftKeyboard(keyboardType, this);
    if (keyboardType == 4 || keyboardType == 5) {
        setReadOnly(true);
    }
    m_pOperator = new CSoftKeyboardOperator(this);
    if (m_pKeyboard != nullptr) {
        m_pOperator->attachKeyboard(m_pKeyboard);
        m_pOperator->attachLineEdit(this);
        // Connected after the operator's slot, and Qt runs slots in connection order, so a
        // receiver of sigSetText finds the edit already updated. The signal carries the pad's text
        // without a time of day the operator kept.
        connect(m_pKeyboard, &ISoftKeyboardWidget::sigResetText, this, &CSoftKeyboardLineEdit::slotResetText);
    }
    m_pIcon = new CPushButton(QStringLiteral("norva_ico_calendar"), 4, 0, this);
    m_pIcon->setFocusPolicy(Qt::NoFocus);
    m_pUnit = new CSmallNormalButton(1, false, 1, this);
    m_pUnit->setText(m_units.value(m_nUnitIndex));
    m_pUnit->setFocusPolicy(Qt::NoFocus);
    m_pUnit->setVisible(!m_units.value(0).isEmpty());
    updateLayout();
}

CSoftKeyboardLineEdit::~CSoftKeyboardLineEdit()
{
    // The pad is destroyed later, as a child, and its last events must not reach the operator
    // while the edit is being torn down.
    m_pOperator->detach();
}

void CSoftKeyboardLineEdit::setIconImage(const QString& key)
{
    if (m_pIcon != nullptr) {
        m_pIcon->setImage(key, 4);
        // The same size again places the buttons for the new image.
        QResizeEvent event(size(), size());
        resizeEvent(&event);
    }
}

void CSoftKeyboardLineEdit::slotResetText(const QString& qsText)
{
    emit sigSetText(qsText);
}

bool CSoftKeyboardLineEdit::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code != msg::MsgCommand) {
        return false;
    }
    if (w == 0) {
        m_pOperator->toggleKeyboard();
    } else if (w == 1 && !m_units.isEmpty()) {
        // Three units run 0, 1, 2, 0. The index moves before the message goes up, so a receiver
        // reads the new unit from currentUnitText(); the text passed on is the one that came in.
        m_nUnitIndex = m_nUnitIndex < m_units.size() - 1 ? m_nUnitIndex + 1 : 0;
        m_pUnit->setText(m_units.at(m_nUnitIndex));
        deliverMsg(msg::MsgCommand, 1, l, text, data);
    }
    return true;
}

int CSoftKeyboardLineEdit::trailingReserve() const
{
    // Each is centred on the height at the right end, as resizeEvent places them.
    const int h = height();
    // Has to agree with resizeEvent. At height 30, a unit button of 40 by 24 takes 3 + 40 and an
    // icon of 20 by 20 takes 5 + 20, so 68 pixels are kept free; in an edit 200 wide the icon then
    // starts at 132.
    int reserve = 0;
    for (const QWidget* button : {static_cast<const QWidget*>(m_pUnit), static_cast<const QWidget*>(m_pIcon)}) {
        if (button != nullptr && button->isVisibleTo(this)) {
            reserve += (h - button->height()) / 2 + button->width();
        }
    }
    return reserve;
}

void CSoftKeyboardLineEdit::resizeEvent(QResizeEvent* event)
{
    CLineEdit::resizeEvent(event);
    int right = width();
    const int h = height();
    // isVisibleTo also counts a button whose window is not shown yet. A hidden unit button leaves
    // right at the full width, and the icon takes its place.
    if (m_pUnit != nullptr && m_pUnit->isVisibleTo(this)) {
        const int m = (h - m_pUnit->height()) / 2;
        m_pUnit->move(right - m - m_pUnit->width(), m);
        right = m_pUnit->x();
    }
    if (m_pIcon != nullptr) {
        const int m = (h - m_pIcon->height()) / 2;
        m_pIcon->move(right - m - m_pIcon->width(), m);
    }
}

}  // namespace norva::pylon::uicore
