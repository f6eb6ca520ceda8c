/*
 * Keeps the whole text apart from the cut text given to QLabel and cuts it again on each change of
 * text or size.
 */
#include "core/UiCore/Widgets/elided_label.h"

#include <QFontMetrics>

namespace norva::pylon::uicore {

CElidedLabel::CElidedLabel(const QString& text, QWidget* parent) : CLabel(QString(), parent)
{
    setText(text);
}

void CElidedLabel::setText(const QString& text)
{
    m_strFull = text;
    showCut();
    updateGeometry();
}

QSize CElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // Measured from the whole text: measured from the cut one, a narrowed label would never ask
    // for its full width again.
    return {fontMetrics().horizontalAdvance(m_strFull) + margins.left() + margins.right() + 2 * margin(),
            CLabel::sizeHint().height()};
}

QSize CElidedLabel::minimumSizeHint() const
{
    return {0, CLabel::minimumSizeHint().height()};
}

void CElidedLabel::resizeEvent(QResizeEvent* event)
{
    CLabel::resizeEvent(event);
    showCut();
}

void CElidedLabel::showCut()
{
    const QString shown =
        fontMetrics().elidedText(m_strFull, Qt::ElideRight, contentsRect().width() - 2 * margin());
    // Setting a text can make the layout resize the label and lead back here; an unchanged cut is
    // not set again.
    if (QLabel::text() != shown) {
        QLabel::setText(shown);
    }
    setToolTip(shown != m_strFull ? m_strFull : QString());
}

}  // namespace norva::pylon::uicore
