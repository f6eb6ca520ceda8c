#pragma once

// What the smart keyboard's test executables share: the fixture instruments (protoc-encoded from
// fixtures/instruments.txtpb), the process's contract data and a widget recording the messages
// that climb to it.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <memory>
#include <vector>

#include "bussiness/bussiness_center.h"
#include "bussiness/meta_types.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiComponent/smartKeyboard/hpf_smart_keyboard_model.h"

// Readable failures: the texts, not their code units.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace norva::test::smart_keyboard {

inline std::vector<pylon::ui::SmartKeyboardInstrument> fixtureInstruments()
{
    QFile file(QStringLiteral(NORVA_SK_INSTRUMENTS_BIN));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    norva::common::InstrumentInfos list;
    EXPECT_TRUE(list.ParseFromString(file.readAll().toStdString()));
    std::vector<pylon::ui::SmartKeyboardInstrument> out;
    for (const auto& info : list.infos()) {
        out.push_back(std::make_shared<norva::common::InstrumentInfo>(info));
    }
    return out;
}

inline std::shared_ptr<pylon::datacenter::CContractData> contracts()
{
    return pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter()->getContractData();
}

// The business center once per process, then the contract data of the fixture.
inline void loadFixtureContracts()
{
    static const bool once = [] {
        pylon::utils::InitMessageTypeRegistry();
        pylon::bussiness::registerMetaTypes();
        pylon::bussiness::CBussinessCenter::getInstance()->Init();
        return true;
    }();
    Q_UNUSED(once);
    contracts()->Initialize(fixtureInstruments(), false);
}

struct RecordedMsg
{
    std::uint32_t code;
    std::uint32_t w;
    QString text;
};

// The messages of the UI codes (5000000 and above) that reach it.
template <class Base>
class CRecorderT : public Base
{
public:
    using Base::Base;
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t, QString text, void*) override
    {
        if (code >= 5000000) {
            msgs.push_back({code, w, text});
        }
        return true;
    }
    std::vector<RecordedMsg> msgs;
};

}  // namespace norva::test::smart_keyboard
