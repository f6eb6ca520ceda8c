#pragma once

#include <QList>

#include "core/UiCore/CustomerWidgets/soft_keyboard.h"

class QBoxLayout;

namespace norva::pylon::uicore {

class CSimpleTextWidget;

// The full keyboard (type 0): digits, symbols and letters in an order shuffled every time one is
// built, Shift for one character, Caps Lock for letters only, Backspace.
class CSoftKeyboardWidget : public ISoftKeyboardWidget
{
    Q_OBJECT

public:
    explicit CSoftKeyboardWidget(QWidget* parent = nullptr);
    ~CSoftKeyboardWidget() override;

    int keyboardType() const override { return 0; }
    const QList<CSoftKeyboardKey*>& keys() const { return m_keys; }
    bool isShift() const { return m_bShift; }
    bool isCaps() const { return m_bCaps; }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    CSoftKeyboardKey* addKey(QBoxLayout* row, CSoftKeyboardKey* key, int width);
    void repaintKeys();

    int m_nKeyHeight;
    int m_nKeyWidth;
    QList<CSoftKeyboardKey*> m_keys;
    bool m_bShift = false;
    bool m_bCaps = false;
};

// Digits, "." and "←" (type 1): each key appended when the edit's validator allows it.
class CSoftDigitPadWidget : public ISoftKeyboardWidget
{
    Q_OBJECT

public:
    explicit CSoftDigitPadWidget(QWidget* parent = nullptr);
    int keyboardType() const override { return 1; }
    const QList<CSoftPushKey*>& keys() const { return m_keys; }
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    QList<CSoftPushKey*> m_keys;
};

// Fixed amounts (type 2): a key replaces the edit's text by its caption.
class CSoftAmountPadWidget : public ISoftKeyboardWidget
{
    Q_OBJECT

public:
    explicit CSoftAmountPadWidget(QWidget* parent = nullptr);
    int keyboardType() const override { return 2; }
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;
};

// Multiples of a price step (type 3), with a sign key: ×3 on step 0.5 with the sign writes -1.5.
class CSoftRatioPadWidget : public ISoftKeyboardWidget
{
    Q_OBJECT

public:
    CSoftRatioPadWidget(QWidget* parent, double priceStep, const QString& label);
    int keyboardType() const override { return 3; }
    bool isNegative() const { return m_bNegative; }
    CSoftKeyboardKey* signKey() const { return m_pSignKey; }
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override;

private:
    double m_dPriceStep;
    QString m_strLabel;
    bool m_bNegative = false;
    CSoftKeyboardKey* m_pSignKey = nullptr;
    CSimpleTextWidget* m_pStepText = nullptr;
};

}  // namespace norva::pylon::uicore
