#pragma once

#include <QString>

#include <cstdint>
#include <set>
#include <vector>

#include "core/UiCore/Widgets/base_widget.h"

namespace norva::test {

// One message as a host saw it.
struct RecordedMsg
{
    std::uint32_t code;
    std::uint32_t w;
    std::uint32_t l;
    QString text;
    void* data;
};

// A CBaseWidget that records every message it is offered and answers true for the codes it is
// told to take.
class CRecordingHost : public pylon::uicore::CBaseWidget
{
public:
    explicit CRecordingHost(QWidget* parent = nullptr) : CBaseWidget(parent) {}

    void take(std::uint32_t code) { m_taken.insert(code); }

    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        m_messages.push_back({code, w, l, text, data});
        return m_taken.count(code) != 0;
    }

    const std::vector<RecordedMsg>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

    // The recorded messages of one code.
    std::vector<RecordedMsg> of(std::uint32_t code) const
    {
        std::vector<RecordedMsg> found;
        for (const RecordedMsg& message : m_messages) {
            if (message.code == code) {
                found.push_back(message);
            }
        }
        return found;
    }

private:
    std::set<std::uint32_t> m_taken;
    std::vector<RecordedMsg> m_messages;
};

}  // namespace norva::test
