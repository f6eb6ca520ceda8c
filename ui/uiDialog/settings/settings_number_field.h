#pragma once

#include <functional>
#include <optional>

class QWidget;

namespace norva::pylon::uicore {
class CLineEdit;
}

namespace norva::pylon::ui {

// The settings pages' small whole-number field (the option alert's multiple, the idle lock's
// minutes), 36 x 18. It takes numbers as the ticket cells do, through their validator: spaces
// around a number go, a key or a paste that makes no number ("１０", "-", a letter) is refused and
// onRefused runs so that the page says so; a number outside the page's range stays as typed for
// the page to refuse. GUI thread.
uicore::CLineEdit* makeWholeNumberField(int id, QWidget* parent, std::function<void()> onRefused);

// The field's number as the ticket cells read it ("1,000" is 1000); none when it holds no number
// (nothing, or "1,0").
std::optional<int> wholeNumberOf(const uicore::CLineEdit* field);

}  // namespace norva::pylon::ui
