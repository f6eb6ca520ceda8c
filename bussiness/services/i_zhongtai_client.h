#pragma once

#include <memory>

#include <QObject>

namespace norva::pylon::datacenter {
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

signals:
    // The socket.io thread: the code of the answer to the "auth" event.
    void sigAuthCode(int code);
};

}  // namespace norva::pylon::zhongtai
