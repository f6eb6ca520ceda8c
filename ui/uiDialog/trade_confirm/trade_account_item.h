#pragma once

#include <QByteArray>
#include <QString>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::pylon::uicore {
class CLabel;
}

namespace norva::pylon::ui {

// One figure of a trade page's account bar: a title, a stretch and the value ("--" until set).
class CTradeAccountItem : public uicore::CBaseWidget
{
    Q_OBJECT

public:
    explicit CTradeAccountItem(QWidget* parent = nullptr);

    void setTitle(const QString& text);
    void setValue(const QString& text);
    void setValueColor(const QString& colorKey);

    QString title() const;
    QString value() const;
    uicore::CLabel* titleLabel() const { return m_pTitle; }
    uicore::CLabel* valueLabel() const { return m_pValue; }

    // A skin change shows the value in the default colour again until the owner colours it anew.
    void updateSkin() override;

private:
    uicore::CLabel* m_pTitle;
    uicore::CLabel* m_pValue;
    // The label keeps the key's pointer: the bytes must outlive it.
    QByteArray m_valueColorKey;
};

}  // namespace norva::pylon::ui
