#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "ui/uiComponent/smartKeyboard/key_board_assistant.h"
#include "ui/uiComponent/smartKeyboard/smart_keyboard_operator.h"
#include "ui/uiComponent/smartKeyboard/stock_code_smart_keyboard_widget.h"

namespace norva::pylon::ui {

namespace {

const QStringList& marketImages()
{
    static const QStringList images = {QStringLiteral("com_fut"), QStringLiteral("com_hk"),
                                       QStringLiteral("com_us"), QStringLiteral("com_fx"),
                                       QStringLiteral("com_opt")};
    return images;
}

bool isAllowedKey(const QKeyEvent& key)
{
    switch (key.key()) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Space:
        case Qt::Key_Ampersand:
        case Qt::Key_Plus:
        case Qt::Key_Minus:
        case Qt::Key_Period:
        case Qt::Key_Slash:
        case Qt::Key_Equal:
            return true;
        default:
            break;
    }
    // The field's own editing shortcuts (select all, copy, paste, cut, undo) with Control.
    if (key.modifiers().testFlag(Qt::ControlModifier)) {
        return key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Copy) ||
               key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) ||
               key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo);
    }
    // Letters and digits of any script (a Chinese name typed through an input method included).
    const QString text = key.text();
    if (!text.isEmpty()) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
    }
    return key.key() < 0x10000 && QChar(static_cast<char16_t>(key.key())).isLetterOrNumber();
}

// The keys that choose from the list, as its operator reads them.
bool isChoiceKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return && key.modifiers() == Qt::NoModifier) ||
           (key.key() == Qt::Key_Enter && key.modifiers() == Qt::KeypadModifier);
}

// The name the field shows beside an instrument's code, however the instrument came: the one the
// ticket's line under it and the quote pages show, in the user's language.
QStringList nameUnits(const norva::common::InstrumentInfo& instrument)
{
    const QString name = tradehelper::getInstrumentName(instrument.base());
    return name.isEmpty() ? QStringList() : QStringList{name};
}

QString messageText(const norva::common::InstrumentInfo& instrument)
{
    return QString::fromStdString(utils::GetExchangeName(instrument.base()) + "|" +
                                  instrument.base().instr_code());
}

}  // namespace

CStockCodeLineEdit::CStockCodeLineEdit(int id, int marketKind, const char* bgImageKey, int x1, int x2, int y1,
                                       int y2, QWidget* parent)
    : CBaseWidget(QStringLiteral("stock_code_lineedit"), false, parent), m_nId(id)
{
    QElapsedTimer clock;
    clock.start();
    m_pEdit = new uicore::CLineEdit(id, bgImageKey, x1, x2, y1, y2, this);
    m_pEdit->setSelectAllOnFocus(false);
    m_pEdit->setUnitColorKey(QStringLiteral("clr_default"));
    m_pEdit->setUnitFontKey(QStringLiteral("fnt_12"));
    m_pEdit->installEventFilter(this);
    m_pEdit->setFocusPolicy(Qt::ClickFocus);
    m_pEdit->setObjectName(QStringLiteral("smartKeyBoardLineEdit"));

    m_pOperator = new CSmartKeyboardOperator(this);
    m_pPopup = new CStockCodeSmartKeyboardWidget(marketKind, this);
    m_pPopup->resize(256, 210);

    m_pModel = new CHpfSmartKeyboardTableModel;
    m_pTraits = new CHpfSmartKeyboarTraits(m_pModel);
    m_pModel->setViewTraits(m_pTraits);
    m_pPopup->setKeyboardModel(m_pModel);
    m_pPopup->queryInstrumentInfo();
    m_pPopup->setTraits(m_pTraits);

    m_pPopup->setTableOptions(m_pPopup->tableOptions()
                                  .without(uicore::RowNumbers)
                                  .without(uicore::StatisticsRow)
                                  .with(uicore::ColumnLines));
    m_pPopup->setFocusPolicy(Qt::NoFocus);
    auto* icons = new uicore::CBaseTableColumnImgDelegate(0, m_pPopup);
    icons->setImages(marketImages(), 1);
    m_pPopup->setColumnDelegate(0, icons);
    m_pPopup->setColumnWidth(0, 30);
    m_pPopup->setColumnWidth(1, 130);
    m_pPopup->setColumnWidth(2, 80);
    m_pPopup->setHeaderHeight(0);

    m_pOperator->setWatchedEdit(m_pEdit);
    m_pOperator->addWidget(m_pPopup);
    connect(m_pOperator, &CSmartKeyboardOperator::sigChangeText, this, &CStockCodeLineEdit::slotChangeText);
    connect(m_pOperator, &CSmartKeyboardOperator::sigDismissed, this, &CStockCodeLineEdit::restoreShownCode);

    m_filterTimer.setObjectName(QStringLiteral("FilterTimer"));
    m_filterTimer.setInterval(kFilterIntervalMs);
    connect(&m_filterTimer, &QTimer::timeout, this, &CStockCodeLineEdit::onFilterTimer);
    NLOG_DEBUG << "  time = " << clock.elapsed() << "msec.";
}

CStockCodeLineEdit::~CStockCodeLineEdit()
{
    // The focus leaving as the popup goes must not reach a half-destroyed popup.
    m_pEdit->removeEventFilter(this);
    if (m_bWatchingPresses) {
        qApp->removeEventFilter(this);
    }
    m_filterTimer.stop();
    // The popup goes first: its table must not paint from the model once it is gone.
    delete m_pPopup;
    m_pPopup = nullptr;
    delete m_pModel;
}

SmartKeyboardInstrument CStockCodeLineEdit::getInstrumentInfo() const
{
    if (m_pPopup == nullptr) {
        return nullptr;
    }
    // The list as it is now: an instrument listed since the last search is found.
    m_pPopup->queryInstrumentInfo();
    return m_pPopup->getInstrumentInfo(m_strCode);
}

void CStockCodeLineEdit::setPlaceholderText(const QString& text)
{
    m_pEdit->setPlaceholderText(text);
}

void CStockCodeLineEdit::setDropDownVisible(bool visible)
{
    // The entry lists at most one unit, the instrument's name, so there is nothing to drop down.
    m_bDropDownVisible = visible;
}

void CStockCodeLineEdit::setIconButton(const char* imageKey)
{
    m_pEdit->setIconButton(true, QString::fromLatin1(imageKey));
}

void CStockCodeLineEdit::inputText(const QString& text)
{
    m_pEdit->setText(text);
    matchUnitsToText();
    QPointer<CStockCodeLineEdit> self(this);
    QTimer::singleShot(10, this, [self, text] {
        if (self.isNull()) {
            return;
        }
        self->m_pEdit->setFocus(Qt::OtherFocusReason);
        self->m_pEdit->deselect();
        self->m_pEdit->setCursorPosition(self->m_pEdit->text().size());
        if (!text.isEmpty()) {
            self->m_pOperator->testSmartKeyboardWidget();
        }
    });
}

void CStockCodeLineEdit::onFilterTimer()
{
    NLOG_DEBUG << " m_pFilterTimer->stop()";
    m_filterTimer.stop();
    if (!m_pPopup->isVisible()) {
        m_pOperator->resetTextPushed();
    }
    m_pOperator->testSmartKeyboardWidget();
}

bool CStockCodeLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (m_bWatchingPresses && watched->isWidgetType() && !isOwnWidget(watched) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        onPressElsewhere();
    }
    if (watched == m_pEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        NLOG_DEBUG << " key:" << key->key();
        if (!isAllowedKey(*key)) {
            return true;
        }
        // The operator takes these keys while the list is open; here they come before it opened.
        if (!m_pOperator->isWidgetShown(0)) {
            if (isChoiceKey(*key) && typedSinceChoice()) {
                if (!m_pEdit->text().isEmpty()) {
                    m_pOperator->chooseTypedText();
                    return true;
                }
                restoreShownCode();
            } else if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
                       typedSinceChoice()) {
                // Not consumed: a dialog around the field still closes on it.
                restoreShownCode();
            }
        }
    } else if (watched == m_pEdit && event->type() == QEvent::FocusOut &&
               focusLeaves(static_cast<QFocusEvent*>(event)->reason())) {
        if (typedSinceChoice()) {
            // A code typed and not taken is given up: the field must not show a code other than
            // the one held (a ticket would form an order for the held one).
            restoreShownCode();
        } else {
            // The search the last keys started would open a list under a field left.
            m_filterTimer.stop();
            m_pOperator->hideAllWidgets();
        }
    }
    return CBaseWidget::eventFilter(watched, event);
}

bool CStockCodeLineEdit::typedCodePending() const
{
    return typedSinceChoice();
}

bool CStockCodeLineEdit::isOwnWidget(const QObject* object) const
{
    for (auto* widget = qobject_cast<const QWidget*>(object); widget != nullptr; widget = widget->parentWidget()) {
        if (widget == this || widget == m_pPopup) {
            return true;
        }
    }
    return false;
}

void CStockCodeLineEdit::watchPresses()
{
    if (!m_bWatchingPresses) {
        m_bWatchingPresses = true;
        qApp->installEventFilter(this);
    }
}

void CStockCodeLineEdit::onPressElsewhere()
{
    // Any press elsewhere is the trader's own doing: what the windows around send after it
    // answers it, not the choice before.
    m_replaced.clear();
    m_bWatchingPresses = false;
    qApp->removeEventFilter(this);
}

bool CStockCodeLineEdit::focusLeaves(Qt::FocusReason reason) const
{
    // The field's own context menu (paste) is still typing.
    if (reason == Qt::PopupFocusReason) {
        return false;
    }
    const QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr) {
        return focused != m_pEdit && focused != m_pPopup && !m_pPopup->isAncestorOf(focused);
    }
    // No focus widget: another window, or another program, took the keyboard. The list or a tip,
    // activated by a window system that shows them so anyway, is not where the trader went.
    const QWidget* active = QApplication::activeWindow();
    return active != m_pPopup && qobject_cast<const uicore::CMessageTip*>(active) == nullptr;
}

bool CStockCodeLineEdit::typedSinceChoice() const
{
    if (m_filterTimer.isActive()) {
        return true;
    }
    const auto instrument = getInstrumentInfo();
    return m_pEdit->text() != (instrument ? smartKeyboardDisplayCode(instrument) : QString());
}

void CStockCodeLineEdit::restoreShownCode()
{
    m_filterTimer.stop();
    m_pOperator->hideAllWidgets();
    const auto instrument = getInstrumentInfo();
    const QString shown = instrument ? smartKeyboardDisplayCode(instrument) : QString();
    if (m_pEdit->text() != shown) {
        m_pEdit->setText(shown);
    }
    matchUnitsToText();
    // The next code typed replaces it.
    m_pEdit->selectAll();
}

bool CStockCodeLineEdit::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text,
                                   void* data)
{
    Q_UNUSED(w);
    Q_UNUSED(data);
    switch (code) {
        case uicore::msg::MsgFocusIn:
            return false;
        case uicore::msg::MsgLineTextEdited:
            matchUnitsToText();
            if (m_pEdit->text().isEmpty()) {
                m_filterTimer.stop();
                m_pOperator->hideAllWidgets();
            } else if (!m_filterTimer.isActive()) {
                m_filterTimer.start();
            }
            return true;
        case uicore::msg::MsgLineFocusOut:
            // The field has already shown the held code again (its focus-out event); the windows
            // around it hear of the leaving.
            NLOG_DEBUG << " MSG_LINEEDIT_FOCUS_OUT";
            return false;
        case uicore::msg::MsgLineFocusIn:
            if (!m_pEdit->text().isEmpty()) {
                NLOG_DEBUG << " MSG_LINEEDIT_FOCUS_IN";
                m_pOperator->testSmartKeyboardWidget();
            }
            return true;
        case uicore::msg::MsgLineNavigationKey:
            NLOG_DEBUG << " MSG_FOCUS_MOVE";
            deliverMsg(uicore::msg::MsgLineNavigationKey, static_cast<std::uint32_t>(m_nId), l, QString(),
                       nullptr);
            return true;
        default:
            Q_UNUSED(text);
            return true;
    }
}

void CStockCodeLineEdit::slotChangeText(QString qsText, QString qsParam)
{
    Q_UNUSED(qsText);
    const auto instrument = m_pPopup->getInstrumentInfo(qsParam);
    if (!instrument) {
        // Nothing matched what was typed: the field must not stand for an instrument it does not
        // hold, so it shows the held one again, and says why.
        restoreShownCode();
        if (!m_pTip.isNull()) {
            m_pTip->close();
        }
        m_pTip = uicore::CMessageTip::showTip(m_pEdit, Qt::AlignLeft | Qt::AlignBottom, tr("无匹配的代码"), 3,
                                              300);
        return;
    }
    const QString replaced = m_strCode;
    m_replaced.removeAll(qsParam);
    m_strCode = qsParam;
    m_strShownCode = qsParam;
    // The choice answers the search the last keys started: it must not open the list again.
    m_filterTimer.stop();
    m_pEdit->setText(smartKeyboardDisplayCode(instrument));
    setShownUnits(nameUnits(*instrument));
    emit sigCodeFinished();
    // A choice in another box ends a keyboard assistant left open: one opened empty (Ctrl held)
    // never takes the keys, so nothing else would close it.
    CKeyBoardAssistant::hideUnlessFocused();
    postCode(uicore::msg::MsgCodeTyped, *instrument);
    // Replaced for good once the windows around have taken the choice (a main contract's month
    // put in its place is theirs): a late re-send of the instrument before must not come back.
    if (m_bKeepSelection && !replaced.isEmpty() && m_strCode != replaced && !m_replaced.contains(replaced)) {
        m_replaced << replaced;
        watchPresses();
    }
    if (!m_bKeepSelection) {
        m_strCode.clear();
        m_strShownCode.clear();
        setShownUnits(QStringList());
        m_pEdit->clear();
        m_pOperator->hideAllWidgets();
    }
}

void CStockCodeLineEdit::setCode(const QString& key, bool notify)
{
    if (!m_pPopup->isValidCode(key) || m_pEdit == nullptr) {
        return;
    }
    // A key stored while its instrument was not yet listed is looked up again, and written.
    m_pPopup->queryInstrumentInfo();
    if (key == m_strCode && key == m_strShownCode) {
        return;
    }
    if (m_replaced.contains(key)) {
        NLOG_INFO << "late re-send of a replaced instrument ignored: " << key.toStdString()
                  << " held:" << m_strCode.toStdString();
        return;
    }
    m_strCode = key;
    const auto instrument = m_pPopup->getInstrumentInfo(key);
    if (!instrument) {
        return;
    }
    m_pOperator->resetWidgetFilter();
    m_strShownCode = key;
    setShownUnits(nameUnits(*instrument));
    m_pEdit->setText(smartKeyboardDisplayCode(instrument));
    postCode(notify ? uicore::msg::MsgCodeTyped : uicore::msg::MsgCodeLineEdit, *instrument);
    m_pEdit->update();
}

void CStockCodeLineEdit::retranslateUi()
{
    const auto instrument = getInstrumentInfo();
    if (instrument && m_strShownCode == m_strCode) {
        setShownUnits(nameUnits(*instrument));
        matchUnitsToText();
    }
}

void CStockCodeLineEdit::setShownUnits(const QStringList& units)
{
    m_units = units;
    m_pEdit->setUnits(units);
}

void CStockCodeLineEdit::matchUnitsToText()
{
    const auto instrument = getInstrumentInfo();
    // Units written for another instrument (a key stored before it was listed) are not its.
    const bool own =
        instrument && m_strShownCode == m_strCode && m_pEdit->text() == smartKeyboardDisplayCode(instrument);
    const QStringList units = own ? m_units : QStringList();
    if (m_pEdit->units() != units) {
        m_pEdit->setUnits(units);
    }
}

void CStockCodeLineEdit::postCode(std::uint32_t code, const norva::common::InstrumentInfo& instrument)
{
    deliverMsg(code, static_cast<std::uint32_t>(m_nId), 0, messageText(instrument), nullptr);
}

void CStockCodeLineEdit::installIcons()
{
    if (auto* icons = dynamic_cast<uicore::CBaseTableColumnImgDelegate*>(m_pPopup->columnDelegate(0))) {
        icons->setImages(marketImages(), 1);
    }
}

void CStockCodeLineEdit::updateSkin(int a, int b)
{
    installIcons();
    CBaseWidget::updateSkin(a, b);
}

void CStockCodeLineEdit::focusInEvent(QFocusEvent* event)
{
    Q_UNUSED(event);
    m_pEdit->setFocus();
}

QLineEdit* makeToolBarCodeEntry(int id, QWidget* parent)
{
    auto* entry = new CStockCodeLineEdit(id, 1, "norva_search_bg", 15, 25, 11, 13, parent);
    entry->setIconButton("norva_ico_search");
    entry->setDropDownVisible(false);
    entry->setKeepSelection(false);
    entry->setFixedSize(220, 24);
    return entry->lineEdit();
}

void CStockCodeLineEdit::resizeEvent(QResizeEvent* event)
{
    CBaseWidget::resizeEvent(event);
    m_pEdit->setGeometry(rect());
}

}  // namespace norva::pylon::ui
