/*
 * Lays out a title and a value label with a stretch between them and passes texts and colours on
 * to them. A colour set by the owner lasts until updateSkin(), which puts both labels back on
 * their default keys.
 */
#include "ui/uiDialog/trade_confirm/trade_account_item.h"

#include <QHBoxLayout>

#include "core/UiCore/Widgets/labels.h"

namespace norva::pylon::ui {

using uicore::CLabel;

CTradeAccountItem::CTradeAccountItem(QWidget* parent)
    : CBaseWidget(parent), m_pTitle(new CLabel(this)), m_pValue(new CLabel(QStringLiteral("--"), this))
{
    setObjectName(QStringLiteral("trade_account_item"));
    m_pTitle->setFontKey("fnt_14");
    m_pTitle->setColorKey("clr_default_gray");
    m_pValue->setFontKey("fnt_14");
    m_pValue->setColorKey("clr_default");

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTitle);
    layout->addStretch();
    layout->addWidget(m_pValue);
    setAttribute(Qt::WA_MouseTracking);
}

void CTradeAccountItem::setTitle(const QString& text)
{
    m_pTitle->setText(text);
}

void CTradeAccountItem::setValue(const QString& text)
{
    m_pValue->setText(text);
}

void CTradeAccountItem::setValueColor(const QString& colorKey)
{
    // Stored in the member before its pointer is handed over: the bytes of a temporary would be
    // gone at the end of the statement.
    m_valueColorKey = colorKey.toLatin1();
    m_pValue->setColorKey(m_valueColorKey.constData());
}

QString CTradeAccountItem::title() const
{
    return m_pTitle->text();
}

QString CTradeAccountItem::value() const
{
    return m_pValue->text();
}

void CTradeAccountItem::updateSkin()
{
    CBaseWidget::updateSkin();
    // Literals live as long as the program, so these keys need no stored copy.
    m_pTitle->setColorKey("clr_default_gray");
    m_pValue->setColorKey("clr_default");
}

}  // namespace norva::pylon::ui
