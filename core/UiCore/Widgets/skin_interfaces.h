#pragma once

#include <QObject>
#include <QString>

namespace norva::pylon::uicore {

// Reaches every widget of a window when the skin changes; found on a widget by
// qobject_cast<ISkin*>.
class ISkin
{
public:
    virtual ~ISkin() = default;
    virtual void updateSkin() = 0;
    virtual void reservedSkinHook() {}

    // The default update: ISkin::updateSkin on every direct child that implements it, in child
    // order. A plain Qt widget in between ends the walk.
    static void forwardSkin(QObject* owner);
};

// Marks a widget as a target of the help overlay.
class IHelpWidget
{
public:
    virtual ~IHelpWidget() = default;

    const QString& helpText() const { return m_strHelpText; }
    void setHelpText(const QString& text) { m_strHelpText = text; }

private:
    QString m_strHelpText;
};

}  // namespace norva::pylon::uicore

Q_DECLARE_INTERFACE(norva::pylon::uicore::ISkin, "ISkin")
Q_DECLARE_INTERFACE(norva::pylon::uicore::IHelpWidget, "IHelpWidget")
