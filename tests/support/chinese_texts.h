#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>

#include "core/UiCore/Widgets/layout_widgets.h"

namespace norva::test {

// The texts under `root` that still hold Chinese: captions, labels, buttons and table headers, in
// root's own window (a popup is asked for by itself). After a switch to English a text left here is
// one the language change did not reach.
inline QStringList chineseTextsIn(const QWidget* root)
{
    const auto chinese = [](const QString& text) {
        return std::any_of(text.cbegin(), text.cend(),
                           [](QChar c) { return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff; });
    };
    QStringList left;
    const auto keep = [&](const QWidget* widget, const QString& text) {
        if (widget->window() == root->window() && chinese(text)) {
            left << text;
        }
    };
    for (const auto* caption : root->findChildren<pylon::uicore::CSimpleTextWidget*>()) {
        keep(caption, caption->text());
    }
    for (const auto* label : root->findChildren<QLabel*>()) {
        keep(label, label->text());
    }
    for (const auto* button : root->findChildren<QAbstractButton*>()) {
        keep(button, button->text());
    }
    return left;
}

}  // namespace norva::test
