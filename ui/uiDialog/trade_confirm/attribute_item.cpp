/*
 * Builds a row from two text widgets that share one font, then passes texts and colour keys
 * straight on to them. Both constructors end in build(), which reads the margins and the font key,
 * so those two members must be set before it runs. The row keeps no copy of title, value or
 * colour: the getters ask the widgets, so they also see a change made through titleWidget() or
 * valueWidget().
 */
#include "ui/uiDialog/trade_confirm/attribute_item.h"

#include <QHBoxLayout>

#include "core/UiCore/Widgets/layout_widgets.h"

namespace norva::pylon::ui {

using uicore::CSimpleTextWidget;

CAttributeItem::CAttributeItem(const QMargins& margins, const QString& fontKey, QWidget* parent)
    : CBaseWidget(parent), m_margins(margins), m_strFontKey(fontKey)
{
    build();
}

CAttributeItem::CAttributeItem(QWidget* parent)
    : CBaseWidget(parent), m_margins(10, 0, 15, 0), m_strFontKey(QStringLiteral("fnt_12"))
{
    build();
}

void CAttributeItem::build()
{
    setObjectName(QStringLiteral("attribute_item"));
    setFixedHeight(24);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(m_margins);

    m_pTitle = new CSimpleTextWidget(QString(), this);
    m_pTitle->setColorKey(QStringLiteral("clr_default_gray"));
    m_pTitle->setFontKey(m_strFontKey);
    m_pValue = new CSimpleTextWidget(QString(), this);
    m_pValue->setColorKey(QStringLiteral("clr_default"));
    m_pValue->setFontKey(m_strFontKey);
    m_pValue->setTextFlags(Qt::AlignRight | Qt::AlignVCenter);

    layout->addWidget(m_pTitle, 0);
    // The stretch of 1 against the title's 0 gives this cell the spare width, and the alignment
    // keeps the value at its right edge.
    layout->addWidget(m_pValue, 1, Qt::AlignRight | Qt::AlignVCenter);
}

void CAttributeItem::setTitle(const QString& text)
{
    m_pTitle->setText(text);
}

void CAttributeItem::setValue(const QString& text)
{
    m_pValue->setText(text);
}

void CAttributeItem::setValueColor(const QString& colorKey)
{
    m_pValue->setColorKey(colorKey);
}

QString CAttributeItem::title() const
{
    return m_pTitle->text();
}

QString CAttributeItem::value() const
{
    return m_pValue->text();
}

QString CAttributeItem::valueColor() const
{
    return m_pValue->currentColorKey();
}

}  // namespace norva::pylon::ui
