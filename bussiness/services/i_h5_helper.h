#pragma once

#include <QObject>

namespace norva::pylon::h5 {

// The web-page bridge object the business center creates once and hands out. GUI thread.
class IH5Helper : public QObject
{
    Q_OBJECT

public:
    explicit IH5Helper(QObject* parent = nullptr);
    ~IH5Helper() override;

public slots:
    // Sends the theme, colour mode and language to every embedded page. The default only logs.
    virtual void slotSettingDataChanged();
    // Ends the web-page popup when it is shown. The default only logs.
    virtual void closeWeb();
};

}  // namespace norva::pylon::h5
