/*
 * Builds a popup card whose fixed part, the icon, heading and detail, is made in the constructor
 * and whose rows are added by setItemIds(). Each setValues() call then fills, shows or hides those
 * rows by id and sets the card's height to fit. The id map ties the parts together: it gives the
 * rows their values, their titles after a language change and the colour of the direction row. The
 * card does not close itself; the button and Escape both send the same message for its owner to
 * act on.
 */
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"

namespace norva::pylon::ui {

using uicore::CImageWidget;
using uicore::CLabel;
using uicore::CPushButton;

namespace {

int upColorSetting()
{
    // Missing or closed settings and a stored -1 all count as 0, the unswapped colours, so the
    // caller needs no error case.
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings == nullptr || !settings->isOpen()) {
        return 0;
    }
    const int mode = settings->getUpColor();
    return mode == -1 ? 0 : mode;
}

}  // namespace

CTradeBackDataWidget::CTradeBackDataWidget(QWidget* parent)
    : CImageWidget(QStringLiteral("norva_bg_popup"), 10, 20, 10, 12, parent)
{
    setObjectName(QStringLiteral("trade_back_data_widget"));
    // A close() deletes the card, so a pointer kept to it is dead afterwards; hiding it leaves it
    // usable.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(260, 254);
    // Shown, the card takes the keys so that Escape closes it as the message boxes do.
    setFocusPolicy(Qt::StrongFocus);

    // The button is in no layout: resizeEvent() places it in the corner, over the rest of the
    // card.
    m_pClose = new CPushButton(QStringLiteral("norva_login_close"), 3, kCloseId, this);
    m_pClose->setFixedSize(28, 28);
    m_pIcon = new CImageWidget(QString(), this);
    m_pIcon->setFixedSize(20, 20);
    m_pHeading = new CLabel(this);
    m_pHeading->setFontKey("fnt_14");
    m_pHeading->setColorKey("clr_default");
    m_pHeading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pDetail = new CLabel(this);
    m_pDetail->setFontKey("fnt_12");
    m_pDetail->setColorKey("clr_rise");
    m_pDetail->setWordWrap(true);
    m_pDetail->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The card's 260 less the side margins of 20 each; word wrap then breaks long reasons at this
    // width.
    m_pDetail->setFixedWidth(220);
    m_pDetail->hide();

    auto* inner = new QVBoxLayout();
    inner->setContentsMargins(0, 0, 0, 18);
    inner->setSpacing(7);
    inner->addStretch();
    inner->addWidget(m_pIcon, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    inner->addWidget(m_pHeading, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    inner->addWidget(m_pDetail, 0, Qt::AlignHCenter | Qt::AlignVCenter);

    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(20, 30, 20, 18);
    m_pLayout->addLayout(inner);
}

QString CTradeBackDataWidget::itemTitle(int id) const
{
    switch (id) {
        case 0:
            return tr("代码");
        case 1:
            return tr("方向");
        case 2:
            return tr("价格");
        case 3:
            return tr("交易量");
        case 4:
            return tr("订单号");
        case 5:
            return tr("品种");
        case 6:
            return tr("类型");
        case 7:
            return tr("止损");
        case 8:
            return tr("止盈");
        case 9:
            return tr("价位");
        case 10:
            return tr("停损限价");
        case 11:
            return tr("期限");
        case 12:
            return tr("到期日");
        default:
            return QString();
    }
}

void CTradeBackDataWidget::setItemIds(const QList<int>& ids)
{
    if (ids.isEmpty()) {
        return;
    }
    for (int id : ids) {
        auto* row = new CAttributeItem(QMargins(0, 0, 0, 0), QStringLiteral("fnt_14"), this);
        row->setTitle(itemTitle(id));
        row->setValue(tr("--"));
        m_pLayout->addWidget(row);
        // A repeated id keeps its earlier row in the layout, never filled again.
        CAttributeItem* earlier = m_items.value(id, nullptr);
        // Without this the earlier row would stay visible with its "--", because the map entry is
        // about to point to the new row and setValues() reaches rows only through the map.
        if (earlier != nullptr) {
            earlier->hide();
        }
        m_items.insert(id, row);
    }
    m_pLayout->addStretch();
}

void CTradeBackDataWidget::setValues(const QMap<int, QString>& values, const QString& heading,
                                     const QString& detail)
{
    m_pHeading->setText(heading);
    const bool withDetail = !detail.isEmpty();
    if (withDetail) {
        m_pDetail->setText(detail);
        m_pDetail->show();
    } else {
        m_pDetail->hide();
    }
    // With no values the height is a fixed 180, whether or not a detail is shown; the row count
    // below is not used.
    if (values.isEmpty()) {
        for (CAttributeItem* row : qAsConst(m_items)) {
            row->hide();
        }
        setFixedHeight(180);
        return;
    }
    int shown = 0;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        CAttributeItem* row = it.value();
        const auto found = values.constFind(it.key());
        if (found == values.cend()) {
            row->hide();
            continue;
        }
        row->setValue(found.value());
        if (it.key() == 1) {
            // The colour is chosen from the text at this moment, so a later change of the colour
            // setting shows only with the next setValues().
            row->setValueColor(directionColor(found.value()));
        }
        row->show();
        ++shown;
    }
    // Each visible row adds 25, and the detail counts as one more: four rows give 255, four rows
    // with a detail 280.
    setFixedHeight(155 + 25 * (shown + (withDetail ? 1 : 0)));
}

void CTradeBackDataWidget::setIcon(const QString& imageKey)
{
    m_pIcon->setImage(imageKey);
}

QString CTradeBackDataWidget::directionColor(const QString& text) const
{
    const bool swapped = upColorSetting() != 0;
    const QString buy = swapped ? QStringLiteral("clr_fall") : QStringLiteral("clr_rise");
    const QString sell = swapped ? QStringLiteral("clr_rise") : QStringLiteral("clr_fall");
    // Compared with the translated texts of this class, so the caller must pass the wording of the
    // current language; any difference falls through to the default colour.
    if (text == tr("买入") || text == tr("买入限价") || text == tr("买入止损") ||
        text == tr("买入止损限价")) {
        return buy;
    }
    if (text == tr("卖出") || text == tr("卖出限价") || text == tr("卖出止损") ||
        text == tr("卖出止损限价")) {
        return sell;
    }
    return QStringLiteral("clr_default");
}

void CTradeBackDataWidget::retranslateUi()
{
    // Only the titles are renewed. The values, heading and detail are finished texts from the
    // caller and stay as they are until the next setValues().
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        it.value()->setTitle(itemTitle(it.key()));
    }
}

bool CTradeBackDataWidget::handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text,
                                     void* result)
{
    // The click is answered here and still goes on to the base class below.
    if (msg == 5 && w == kCloseId) {
        deliverMsg(kCloseMsg, 0, 0, QString(), nullptr);
    }
    return CImageWidget::handleMsg(msg, w, l, text, result);
}

void CTradeBackDataWidget::resizeEvent(QResizeEvent* event)
{
    // Measured from the right edge: at width 260 with a 28 px button, x is 224.
    m_pClose->move(width() - m_pClose->width() - 8, 12);
    CImageWidget::resizeEvent(event);
}

void CTradeBackDataWidget::showEvent(QShowEvent* event)
{
    CImageWidget::showEvent(event);
    // Taken again at each show, since keyPressEvent() gets Escape only while the card has the
    // focus.
    setFocus(Qt::OtherFocusReason);
}

void CTradeBackDataWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        deliverMsg(kCloseMsg, 0, 0, QString(), nullptr);
        event->accept();
        // Returns before the base class, which would otherwise handle the key a second time.
        return;
    }
    CImageWidget::keyPressEvent(event);
}

}  // namespace norva::pylon::ui
