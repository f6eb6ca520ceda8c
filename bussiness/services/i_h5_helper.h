#pragma once

#include <QObject>

namespace norva::pylon::h5 {

// The web-page bridge object the business center creates once and hands out.
class IH5Helper : public QObject
{
    Q_OBJECT

public:
    explicit IH5Helper(QObject* parent = nullptr);
    ~IH5Helper() override;
};

}  // namespace norva::pylon::h5
