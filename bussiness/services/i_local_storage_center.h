#pragma once

#include <QObject>

namespace norva::pylon::local {

// The local market-data cache's task centre. GUI thread for construction.
class ILocalStorageCenter : public QObject
{
    Q_OBJECT

public:
    explicit ILocalStorageCenter(QObject* parent = nullptr);
    ~ILocalStorageCenter() override;
};

}  // namespace norva::pylon::local
