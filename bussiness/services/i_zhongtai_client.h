#pragma once

#include <functional>
#include <memory>

#include <QObject>

namespace norva::pylon::datacenter {
class CAccountData;
class CUserData;
}

namespace norva::pylon::zhongtai {

// The socket.io trade client as the login facade and the business center use it. It connects
// later, on its first request.
class IZhongTaiClient : public QObject
{
    Q_OBJECT

public:
    IZhongTaiClient();
    ~IZhongTaiClient() override;

    // Any thread. Keeps the logged-in user's data for account and token lookups.
    virtual void SetUserData(std::shared_ptr<datacenter::CUserData> userData) = 0;

    // The account store a trade login or logout hands to the subscription quote client; the
    // business center sets it. Any thread.
    using QuoteAccountSink = std::function<void(std::shared_ptr<datacenter::CAccountData>)>;
    virtual void SetQuoteAccountSink(QuoteAccountSink) {}

signals:
    // The socket.io thread: the code of the answer to the "auth" event.
    void sigAuthCode(int code);
};

}  // namespace norva::pylon::zhongtai
