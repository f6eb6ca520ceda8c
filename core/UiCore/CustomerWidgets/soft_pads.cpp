/*
 * Builds the keyboard, digit, amount and price-step pads and chooses a pad for a keyboard type. A
 * constructor reads sizes from the skin, fixes the pad's size and fills rows with keys that carry
 * an id. A click comes back to handleMsg as a command with that id in w and the caption in text;
 * the pad answers with a signal to append, replace or delete, and the operator does the editing.
 * Ids mean something within one pad only: 0 is Backspace on the full keyboard but a character on
 * the digit pad.
 */
#include "core/UiCore/CustomerWidgets/soft_pads.h"

#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "core/UiCore/CustomerWidgets/soft_time.h"

#include <QBoxLayout>
#include <QRandomGenerator>

#include <vector>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/utils/format_utils.h"

namespace norva::pylon::uicore {

namespace {

// Applies to all four sides; the + 20 in each setFixedSize is twice this value, so the two change
// together.
constexpr int kPadMargin = 10;

int skinSize(const char* key)
{
    return CUIResMgr::getInstance()->size(QString::fromLatin1(key));
}

QVBoxLayout* padLayout(QWidget* pad)
{
    auto* layout = new QVBoxLayout(pad);
    layout->setContentsMargins(kPadMargin, kPadMargin, kPadMargin, kPadMargin);
    // Gaps are made by hand: addSpacing between rows, stretches between keys.
    layout->setSpacing(0);
    return layout;
}

QHBoxLayout* addRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    return row;
}

// A number below n that the used list does not hold yet, drawn uniformly.
int drawUnused(int n, std::vector<int>& used)
{
    int r = 0;
    // used must lack at least one number below n, or the loop never ends.
    do {
        r = static_cast<int>(QRandomGenerator::system()->bounded(static_cast<quint32>(n)));
    } while (std::find(used.begin(), used.end(), r) != used.end());
    used.push_back(r);
    return r;
}

struct DigitPadSizes
{
    int keyHeight = skinSize("siz_soft_digitpad_key_height");
    int keyWidth = skinSize("siz_soft_digitpad_key_width");
    int horizontal = skinSize("siz_soft_digitpad_horizontal_space");
    int vertical = skinSize("siz_soft_digitpad_vertical_space");
};

CSoftPushKey* pushKey(QWidget* pad, const DigitPadSizes& sizes, const QString& caption, int id)
{
    auto* key = new CSoftPushKey(caption, id, pad);
    key->setFixedSize(sizes.keyWidth, sizes.keyHeight);
    return key;
}

}  // namespace

// Full keyboard

CSoftKeyboardWidget::CSoftKeyboardWidget(QWidget* parent)
    : ISoftKeyboardWidget("img_soft_input_dialog", 8, 28, 8, 27, parent),
      m_nKeyHeight(skinSize("siz_soft_keyboard_key_height")),
      m_nKeyWidth(skinSize("siz_soft_keyboard_key_default_width"))
{
    const int horizontal = skinSize("siz_soft_keyboard_horizontal_space");
    const int vertical = skinSize("siz_soft_keyboard_vertical_space");
    // Thirteen keys and twelve gaps across, four rows down: with keys of 30 by 30 and spaces of 4
    // and 5 that is 390 + 48 + 20 = 458 by 120 + 15 + 20 = 155.
    setFixedSize(13 * m_nKeyWidth + 12 * horizontal + 20, 4 * m_nKeyHeight + 3 * vertical + 20);
    setMouseTracking(true);
    QVBoxLayout* layout = padLayout(this);

    static const char* const kDigitRow[11][2] = {{"1", "!"}, {"2", "@"}, {"3", "#"}, {"4", "$"},
                                                 {"5", "%"}, {"6", "^"}, {"7", "&"}, {"8", "*"},
                                                 {"9", "("}, {"0", ")"}, {"`", "~"}};
    static const char* const kSymbols[10][2] = {{"-", "_"}, {"=", "+"}, {"[", "{"},  {"]", "}"},  {"\\", "|"},
                                                {";", ":"}, {"'", "\""}, {",", "<"}, {".", ">"}, {"/", "?"}};

    QHBoxLayout* row = addRow(layout);
    std::vector<int> used;
    // The order is drawn once per pad object and stays while the pad lives. A draw picks a pair,
    // so a digit moves together with its shifted sign. Character keys share id 3, and the caption
    // tells them apart.
    for (int i = 0; i < 11; ++i) {
        const int r = drawUnused(11, used);
        addKey(row,
               new CSoftKeyboardKey(QString::fromLatin1(kDigitRow[r][0]), QString::fromLatin1(kDigitRow[r][1]),
                                    CSoftKeyboardKey::DigitRowKey, 3, this),
               m_nKeyWidth);
        row->addStretch();
    }
    addKey(row, new CSoftKeyboardKey(QStringLiteral("Backspace"), 0, this), skinSize("siz_soft_keyboard_key_back_width"));
    layout->addSpacing(vertical);

    row = addRow(layout);
    CSoftKeyboardKey* shift =
        addKey(row, new CSoftKeyboardKey(QStringLiteral("Shift"), 1, this), skinSize("siz_soft_keyboard_key_shift_width"));
    shift->setCheckMode(1);
    row->addStretch();
    // All eleven numbers are taken by now; without the clear the first draw below 10 could never
    // end.
    used.clear();
    for (int i = 0; i < 10; ++i) {
        const int r = drawUnused(10, used);
        addKey(row,
               new CSoftKeyboardKey(QString::fromLatin1(kSymbols[r][0]), QString::fromLatin1(kSymbols[r][1]),
                                    CSoftKeyboardKey::SymbolKey, 3, this),
               m_nKeyWidth);
        row->addStretch();
    }
    CSoftKeyboardKey* caps = addKey(row, new CSoftKeyboardKey(QStringLiteral("Caps Lock"), 2, this),
                                    skinSize("siz_soft_keyboard_key_caps_width"));
    caps->setCheckMode(1);
    layout->addSpacing(vertical);

    // Rows 3 and 4 share one draw so that every letter appears once.
    used.clear();
    for (int line = 0; line < 2; ++line) {
        row = addRow(layout);
        for (int i = 0; i < 13; ++i) {
            const int r = drawUnused(26, used);
            const QChar letter(QLatin1Char(static_cast<char>('a' + r)));
            // Letter keys are 2 pixels wider, 26 over a row, taken from the twelve gaps: with a
            // space of 4 they keep 22 of 48 pixels. A space under 3 would be too small for the
            // row.
            addKey(row, new CSoftKeyboardKey(QString(letter), QString(letter.toUpper()), CSoftKeyboardKey::LetterKey, 3, this),
                   m_nKeyWidth + 2);
            if (i < 12) {
                row->addStretch();
            }
        }
        if (line == 0) {
            layout->addSpacing(vertical);
        }
    }
}

CSoftKeyboardWidget::~CSoftKeyboardWidget() = default;

CSoftKeyboardKey* CSoftKeyboardWidget::addKey(QBoxLayout* row, CSoftKeyboardKey* key, int width)
{
    key->setFixedSize(width, m_nKeyHeight);
    row->addWidget(key);
    // m_keys lists the keys for shifting and repainting; the pad owns them as its children.
    m_keys.append(key);
    return key;
}

void CSoftKeyboardWidget::repaintKeys()
{
    for (CSoftKeyboardKey* key : m_keys) {
        key->update();
    }
    update();
}

// Shift and Caps Lock exclude each other, as pressing one clears the other's flag. Shift lasts for
// one character; Caps Lock lasts until it or Shift is pressed. An unused id is swallowed.
bool CSoftKeyboardWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code != msg::MsgCommand) {
        return CBaseWidget::handleMsg(code, w, l, std::move(text), data);
    }
    switch (w) {
    case 3:
        // Shift is on only while Caps Lock is off, so unshifting every key here loses no Caps Lock
        // state.
        if (m_bShift) {
            m_bShift = false;
            for (CSoftKeyboardKey* key : m_keys) {
                key->setShifted(false);
            }
            repaintKeys();
        }
        // The caption at the click: a shifted character is written shifted.
        emit sigSelectText(text);
        break;
    case 1:
        m_bCaps = false;
        m_bShift = !m_bShift;
        for (CSoftKeyboardKey* key : m_keys) {
            const bool isShiftKey = key->keyType() == CSoftKeyboardKey::SpecialKey && key->id() == 1;
            // Groups as (character key or Shift key) ? m_bShift : false, so Caps Lock loses its
            // shifted colour when Shift takes over.
            key->setShifted(key->keyType() != CSoftKeyboardKey::SpecialKey || isShiftKey ? m_bShift : false);
        }
        repaintKeys();
        break;
    case 2:
        m_bShift = false;
        m_bCaps = !m_bCaps;
        for (CSoftKeyboardKey* key : m_keys) {
            const bool isCapsKey = key->keyType() == CSoftKeyboardKey::SpecialKey && key->id() == 2;
            // Only letters and the Caps Lock key follow the flag: with Caps Lock on, the 1 key
            // still writes 1.
            key->setShifted(key->keyType() == CSoftKeyboardKey::LetterKey || isCapsKey ? m_bCaps : false);
        }
        repaintKeys();
        break;
    case 0:
        emit sigBackspace();
        break;
    default:
        break;
    }
    return true;
}

// Digit pad

CSoftDigitPadWidget::CSoftDigitPadWidget(QWidget* parent) : ISoftKeyboardWidget("img_soft_input_dialog", 5, 32, 5, 31, parent)
{
    const DigitPadSizes sizes;
    setFixedSize(3 * sizes.keyWidth + 2 * sizes.horizontal + 20, 4 * sizes.keyHeight + 3 * sizes.vertical + 20);
    QVBoxLayout* layout = padLayout(this);
    for (int line = 0; line < 3; ++line) {
        QHBoxLayout* row = addRow(layout);
        for (int i = 0; i < 3; ++i) {
            m_keys.append(pushKey(this, sizes, QString::number(line * 3 + i + 1), 0));
            row->addWidget(m_keys.last());
            if (i < 2) {
                row->addStretch();
            }
        }
        layout->addSpacing(sizes.vertical);
    }
    QHBoxLayout* row = addRow(layout);
    m_keys.append(pushKey(this, sizes, QStringLiteral("."), 0));
    row->addWidget(m_keys.last());
    row->addStretch();
    m_keys.append(pushKey(this, sizes, QStringLiteral("0"), 0));
    row->addWidget(m_keys.last());
    row->addStretch();
    // Id 1 marks the arrow as the delete key; with id 0 its caption would be sent as text.
    m_keys.append(pushKey(this, sizes, QString(QChar(0x2190)), 1));
    row->addWidget(m_keys.last());
}

bool CSoftDigitPadWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code != msg::MsgCommand) {
        return CBaseWidget::handleMsg(code, w, l, std::move(text), data);
    }
    if (w == 0) {
        // A second point is sent like any other key; if the edit has a validator, slotSelectText
        // leaves the refusal to it.
        emit sigSelectText(text);
    } else if (w == 1) {
        emit sigBackspace();
    }
    return true;
}

// Amount pad

CSoftAmountPadWidget::CSoftAmountPadWidget(QWidget* parent)
    : ISoftKeyboardWidget("img_soft_input_dialog", 5, 32, 5, 31, parent)
{
    const DigitPadSizes sizes;
    setFixedSize(3 * sizes.keyWidth + 2 * sizes.horizontal + 20, 3 * sizes.keyHeight + 2 * sizes.vertical + 20);
    QVBoxLayout* layout = padLayout(this);
    static const int kAmounts[3][3] = {{1, 2, 3}, {5, 10, 15}, {20, 30, 50}};
    for (int line = 0; line < 3; ++line) {
        QHBoxLayout* row = addRow(layout);
        for (int i = 0; i < 3; ++i) {
            row->addWidget(pushKey(this, sizes, QString::number(kAmounts[line][i]), 0));
            if (i < 2) {
                row->addStretch();
            }
        }
        if (line < 2) {
            layout->addSpacing(sizes.vertical);
        }
    }
}

bool CSoftAmountPadWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code != msg::MsgCommand) {
        return CBaseWidget::handleMsg(code, w, l, std::move(text), data);
    }
    if (w == 0) {
        // Replaces the whole text: 10 followed by 50 leaves 50, not 1050.
        emit sigResetText(text);
    }
    return true;
}

// Price-step pad

CSoftRatioPadWidget::CSoftRatioPadWidget(QWidget* parent, double priceStep, const QString& label)
    : ISoftKeyboardWidget("img_soft_input_dialog", 5, 32, 5, 31, parent), m_dPriceStep(priceStep), m_strLabel(label)
{
    const DigitPadSizes sizes;
    setFixedSize(4 * sizes.keyWidth + 3 * sizes.horizontal + 20, 3 * sizes.keyHeight + 2 * sizes.vertical + 20);
    QVBoxLayout* layout = padLayout(this);

    QHBoxLayout* row = addRow(layout);
    auto* title = new CSimpleTextWidget(0, -1, label.isEmpty() ? tr("最小价格 ") : label + QLatin1Char(' '), this);
    title->setFixedHeight(sizes.keyHeight);
    row->addWidget(title);
    m_pStepText = new CSimpleTextWidget(0, -1, QString::asprintf("%.1f", priceStep), this);
    m_pStepText->setColorKey(QStringLiteral("clr_soft_keyboard_shifted"));
    m_pStepText->setFixedHeight(sizes.keyHeight);
    row->addWidget(m_pStepText);
    row->addStretch();
    row->addWidget(pushKey(this, sizes, QStringLiteral("C"), 0));
    // The same gap as between the columns below, so C and the sign key stand over the third and
    // fourth multiplier.
    row->addSpacing(sizes.horizontal);
    // A CSoftKeyboardKey, because setShifted shows the negative mode by colour. Id -1 stays clear
    // of the multipliers and of the 0 of C.
    m_pSignKey = new CSoftKeyboardKey(QString(QChar(0x2014)), -1, this);
    m_pSignKey->setFixedSize(sizes.keyWidth, sizes.keyHeight);
    row->addWidget(m_pSignKey);
    layout->addSpacing(sizes.vertical);

    static const int kMultipliers[2][4] = {{1, 2, 3, 5}, {10, 20, 30, 50}};
    for (int line = 0; line < 2; ++line) {
        row = addRow(layout);
        for (int i = 0; i < 4; ++i) {
            const int multiplier = kMultipliers[line][i];
            // The multiplier is the id, so handleMsg never has to parse the caption.
            row->addWidget(pushKey(this, sizes, QString(QChar(0x00D7)) + QString::number(multiplier), multiplier));
            if (i < 3) {
                row->addStretch();
            }
        }
        if (line == 0) {
            layout->addSpacing(sizes.vertical);
        }
    }
}

bool CSoftRatioPadWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code != msg::MsgCommand) {
        return CBaseWidget::handleMsg(code, w, l, std::move(text), data);
    }
    // w is unsigned; the cast turns 4294967295 back into the sign key's -1.
    const int id = static_cast<int>(w);
    if (id == -1) {
        // The sign affects the multipliers clicked from now on and holds until the next click on
        // the key; the edit's text stays as it is.
        m_bNegative = !m_bNegative;
        m_pSignKey->setShifted(m_bNegative);
        return true;
    }
    const double sign = m_bNegative ? -1.0 : 1.0;
    // With step 0.2, the sign on and multiplier 30, the value to format is -1 * (30 * 0.2) = -6. C
    // has id 0, so its product is zero.
    emit sigResetText(formatByStep(sign * (id * m_dPriceStep), m_dPriceStep));
    return true;
}

// Factory

ISoftKeyboardWidget* createSoftKeyboard(int keyboardType, QWidget* parent)
{
    // The parent owns the new pad. Types 4 and 5 also make CSoftKeyboardLineEdit read-only, so a
    // new pick-only type needs a change in its constructor too.
    switch (keyboardType) {
    case 0:
        return new CSoftKeyboardWidget(parent);
    case 1:
        return new CSoftDigitPadWidget(parent);
    case 2:
        return new CSoftAmountPadWidget(parent);
    case 3:
        return new CSoftRatioPadWidget(parent, 0.0, QString());
    case 4:
        return new CSoftCalendarWidget(parent);
    case 5:
        return new CSoftTimeWidget(parent);
    default:
        // Callers have to test for this, as CSoftKeyboardLineEdit does before it attaches the pad.
        return nullptr;
    }
}

}  // namespace norva::pylon::uicore
