#include "core/UiCore/Widgets/msg_deliver.h"

namespace norva::pylon::uicore {

void CMsgDeliver::deliverMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, const QString& text, void* data)
{
    // A loop in place of the recursion: each hop still gets its own copy of the text.
    for (CMsgDeliver* next = m_pNextDeliver; next != nullptr; next = next->m_pNextDeliver) {
        if (next->handleMsg(code, w, l, text, data)) {
            return;
        }
    }
}

}  // namespace norva::pylon::uicore
