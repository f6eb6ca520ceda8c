#pragma once

#include <QMargins>
#include <QString>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CSimpleTextWidget;
}

namespace norva::pylon::ui {

// One label-and-value row of the trade dialogs and result cards: a grey title at the left and the
// value hugging the right edge, always 24 px high.
class CAttributeItem : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    CAttributeItem(const QMargins& margins, const QString& fontKey, QWidget* parent = nullptr);
    explicit CAttributeItem(QWidget* parent = nullptr);

    void setTitle(const QString& text);
    void setValue(const QString& text);
    void setValueColor(const QString& colorKey);

    QString title() const;
    QString value() const;
    QString valueColor() const;
    uicore::CSimpleTextWidget* titleWidget() const { return m_pTitle; }
    uicore::CSimpleTextWidget* valueWidget() const { return m_pValue; }

private:
    void build();

    uicore::CSimpleTextWidget* m_pTitle = nullptr;
    uicore::CSimpleTextWidget* m_pValue = nullptr;
    QMargins m_margins;
    QString m_strFontKey;
};

}  // namespace norva::pylon::ui
