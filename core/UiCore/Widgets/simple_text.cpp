#include "core/UiCore/Widgets/simple_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "core/UiCore/Skin/ui_res_mgr.h"

namespace norva::pylon::uicore {

CParameterAction::CParameterAction(const QString& text, int id, const QString& parameter, QObject* parent)
    : QAction(text, parent), m_nId(id), m_strParameter(parameter)
{
    connect(this, &QAction::triggered, this, &CParameterAction::onTriggered);
}

void CParameterAction::onTriggered(bool checked)
{
    emit triggered(checked, m_nId, m_strParameter);
}

CSimpleText::CSimpleText() : CSimpleText(QString(), QStringLiteral("clr_default"), QStringLiteral("fnt_default")) {}

CSimpleText::CSimpleText(const QString& text, const QString& colorKey, const QString& fontKey)
    : m_strText(text),
      m_pColor(&CUIResMgr::getInstance()->color(colorKey)),
      m_pFont(&CUIResMgr::getInstance()->font(fontKey))
{
}

CSimpleText::CSimpleText(const QString& text, const QColor* color, const QFont* font)
    : m_strText(text), m_pColor(color), m_pFont(font)
{
}

QFont CSimpleText::drawFont(bool underline, bool bold) const
{
    QFont font = *m_pFont;
    if (underline) {
        font.setUnderline(true);
    }
    if (bold) {
        font.setWeight(75);
    }
    return font;
}

int CSimpleText::width(const QString& text) const
{
    return QFontMetrics(*m_pFont).size(0, text).width();
}

QSize CSimpleText::sizeHint(bool bold) const
{
    if (m_strText.isEmpty() || m_pFont == nullptr) {
        return QSize(0, 0);
    }
    return QFontMetrics(drawFont(false, bold)).size(0, m_strText);
}

QSize CSimpleText::tightSize(bool bold) const
{
    if (m_strText.isEmpty() || m_pFont == nullptr) {
        return QSize(0, 0);
    }
    return QFontMetrics(drawFont(false, bold)).tightBoundingRect(m_strText).size();
}

void CSimpleText::draw(QPainter* painter, int x, int y, bool underline, bool bold) const
{
    if (m_pFont == nullptr) {
        return;
    }
    if (m_pColor != nullptr) {
        painter->setPen(*m_pColor);
    }
    painter->setFont(drawFont(underline, bold));
    painter->drawText(x, y, m_strText);
}

void CSimpleText::draw(QPainter* painter, const QRect& rect, int flags, bool underline, bool bold) const
{
    draw(painter, rect.left(), rect.top(), rect.width(), rect.height(), flags, underline, bold);
}

void CSimpleText::draw(QPainter* painter, int x, int y, int width, int height, int flags, bool underline,
                       bool bold) const
{
    if (m_pFont == nullptr) {
        return;
    }
    if (m_pColor != nullptr) {
        painter->setPen(*m_pColor);
    }
    painter->setFont(drawFont(underline, bold));
    painter->drawText(x, y, width, height, flags, m_strText);
}

void CSimpleText::elideRight(int limit)
{
    if (m_pFont != nullptr && width(m_strText) > limit) {
        m_strText = QFontMetrics(*m_pFont).elidedText(m_strText, Qt::ElideRight, std::max(0, limit));
    }
}

void CSimpleText::elide(int limit, const QString& suffix)
{
    if (m_pFont == nullptr || m_strText.isEmpty() || width(m_strText) <= limit) {
        return;
    }
    if (limit <= 0) {
        m_strText = m_strText.left(1) + suffix;
        return;
    }
    // The longest prefix whose width with the suffix is within the limit, by bisection over the
    // length (widths grow with the length); at least one character stays.
    int fits = 1;
    int low = 1;
    int high = m_strText.size() - 1;
    while (low <= high) {
        const int probe = low + (high - low) / 2;
        if (width(m_strText.left(probe) + suffix) <= limit) {
            fits = probe;
            low = probe + 1;
        } else {
            high = probe - 1;
        }
    }
    m_strText = m_strText.left(fits) + suffix;
}

bool CSimpleText::wrap(int limit, int maxLines, const QString& suffix)
{
    const QStringList paragraphs = m_strText.split(QRegularExpression(QStringLiteral("[\r\n]")));
    const int suffixWidth = suffix.isEmpty() || m_pFont == nullptr ? 0 : width(suffix);
    bool whole = true;
    int lines = 0;
    QStringList output;
    for (const QString& paragraph : paragraphs) {
        if (lines >= maxLines) {
            break;
        }
        if (paragraph.isEmpty()) {
            continue;
        }
        QString rest = paragraph;
        QString joined;
        while (!rest.isEmpty() && lines < maxLines) {
            CSimpleText piece(rest, m_pColor, m_pFont);
            piece.elide(limit, QString());
            QString line = piece.text();
            if (lines == maxLines - 1 && line.size() < rest.size() && !suffix.isEmpty()) {
                CSimpleText shortened(rest, m_pColor, m_pFont);
                shortened.elide(limit - suffixWidth, QString());
                line = shortened.text() + suffix;
                whole = false;
                rest.clear();
            } else {
                rest = rest.mid(line.size());
            }
            joined += line;
            ++lines;
        }
        output << joined;
    }
    m_strText = output.join(QStringLiteral("\r\n"));
    return whole;
}

QSize CSimpleText::textSize(const QString& text, const QString& fontKey)
{
    return textSizeForFont(text, &CUIResMgr::getInstance()->font(fontKey));
}

QSize CSimpleText::textSizeForFont(const QString& text, const QFont* font)
{
    if (text.isEmpty() || font == nullptr) {
        return QSize(0, 0);
    }
    return QFontMetrics(*font).size(0, text);
}

}  // namespace norva::pylon::uicore
