#pragma once

#include <string>

#include <QObject>

#include "common_type_def.pb.h"

namespace norva::pylon::oms {

// Tracks the trading status of markets for the account calculator. Made by the service factory;
// the real client belongs to the order-management link.
class ITradeStatusClient : public QObject
{
    Q_OBJECT

public:
    explicit ITradeStatusClient(QObject* parent = nullptr);
    ~ITradeStatusClient() override;

    // Starts tracking the market of (code, exchange number); changes come as sigUpdateTradeStatus.
    virtual void QueryTradeStatus(const std::string& code, int exchange) = 0;

signals:
    void sigUpdateTradeStatus(norva::common::ProductTradeStatus status);
};

}  // namespace norva::pylon::oms
