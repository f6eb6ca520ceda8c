/*
 * Lays out a fixed-height strip with an icon and a clickable text, and cuts the text to the room
 * it has. The width is set from outside through fitWidth; a change of width or language ends in
 * fitText, which measures the text against the label's present font and width.
 */
#include "ui/uiPannel/quote/quote_disclaimer_widget.h"

#include <QFontMetrics>
#include <QHBoxLayout>

#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/widget_geometry.h"

using norva::pylon::uicore::CLabel;
using norva::pylon::uicore::CPushButton;

namespace {

// At full width the icon, the gap and the label take 12 + 5 + 140 = 157 of the 180 pixels.
constexpr int kIconWidth = 12;
constexpr int kSpacing = 5;
constexpr int kLabelWidth = 140;
constexpr int kHeight = 30;

}  // namespace

CQuoteDisclaimerWidget::CQuoteDisclaimerWidget(int labelId, QWidget* parent)
    : CBaseWidget(QStringLiteral("quote_disclaimer"), false, parent), m_nLabelId(labelId)
{
    createUI();
}

void CQuoteDisclaimerWidget::createUI()
{
    setFixedSize(kFullWidth, kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);

    // The icon is a face only: it is tied to nothing.
    m_pIcon = new CPushButton(QStringLiteral("norva_quote_disclaimer"), 1, -1, this);
    m_pIcon->setObjectName(QStringLiteral("quote_disclaimer_icon"));
    m_pIcon->setIconOnly(QStringLiteral("norva_quote_disclaimer"), 1);
    m_pIcon->setFixedSize(kIconWidth, 16);
    m_pIcon->setCheckable(false);
    m_pIcon->setCursor(Qt::ArrowCursor);

    m_pLabel = new CLabel(m_nLabelId, this);
    m_pLabel->setObjectName(QStringLiteral("quote_disclaimer_text"));
    m_pLabel->setFixedSize(kLabelWidth, 16);
    m_pLabel->setFontKey("fnt_14");
    m_pLabel->setColorKeys("clr_table_header_inactive", "clr_table_header_active", "clr_table_header_active");
    m_pLabel->setClickable(true);
    // The text is fitted after the label has its size and font key, because fitText reads both the
    // width and the font.
    fitText();

    layout->addWidget(m_pIcon, 0, Qt::AlignVCenter);
    layout->addWidget(m_pLabel, 0, Qt::AlignVCenter);
}

// The tip is emptied when the text fits, so a strip that has grown wide again loses the tip of its
// cut state.
void CQuoteDisclaimerWidget::fitText()
{
    const QString text = tr("使用实时行情免责声明");
    const QString shown = norva::pylon::uicore::elideText(text, m_pLabel->font(), m_pLabel->width());
    m_pLabel->setText(shown);
    m_pLabel->setToolTip(shown == text ? QString() : text);
}

void CQuoteDisclaimerWidget::retranslateUi()
{
    fitText();
}

// A width of 100 leaves the label 100 - 12 - 5 = 83 pixels; a width of 200 is held to 180, and the
// label stays at 140. The label must be resized before fitText measures it.
void CQuoteDisclaimerWidget::fitWidth(int width)
{
    width = qBound(narrowestWidth(), width, kFullWidth);
    setFixedSize(width, kHeight);
    m_pLabel->setFixedWidth(qMin(kLabelWidth, width - kIconWidth - kSpacing));
    fitText();
}

// Measured anew on each call, since both the font and the translated text can change.
int CQuoteDisclaimerWidget::narrowestWidth() const
{
    const QFontMetrics metrics(m_pLabel->font());
    return kIconWidth + kSpacing + metrics.horizontalAdvance(tr("使用实时行情免责声明").left(2) + QChar(0x2026));
}
