#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace norva::pylon::datacenter {
class CUserData;
class IDataCenter;
}  // namespace norva::pylon::datacenter

namespace norva::pylon::ui {

// The page API the broker's pages see as "h5api": each slot takes one JSON text and answers, when
// it answers, with one compact JSON text (keys in byte order, UTF-8 unescaped) on its signal,
// repeating the request's "callback". One object per page connection, so a reply reaches only the
// page that asked. Token values never reach the log. GUI thread.
class CH5Aip : public QObject
{
    Q_OBJECT

public:
    // The user data is that of the logged-in user (the empty id) at creation.
    CH5Aip(std::shared_ptr<datacenter::IDataCenter> dataCenter, QObject* parent = nullptr);
    ~CH5Aip() override;

    // The settings push of the channel and the app info: Common/skin, Common/upColor and the user's
    // language as their page texts ("" for a value outside the known ones).
    static QString themeText(int skin);
    static QString klineThemeText(int upColor);
    static QString languageText(int language);
    // {"appTheme":..,"klineTheme":..,"language":..} of the current configuration.
    static QString settingsPush();

signals:
    void sigConfigChange(QString param);
    void sigSendText(QString text);
    void sigGetAccessToken(QString text);
    void sigGetAppInfo(QString text);
    void sigOpenPdf(QString text);
    void sigGetOptionalStock(QString text);
    void sigStartNvWeb(QString text);
    void sigStartLogin(QString text);
    void sigMt5Acc(QString text);
    void sigEnterQuotation(QString qsExchange, QString qsProduct);
    void sigNotfiyStartNvWeb(QString url, QString title, QString theme);
    void sigNotfiyOpenPdf(QString url, QString title, bool bAuth);
    void sigStartLoginMessageToPc();

public slots:
    void receiveText(QString text);
    void getAccessToken(QString param);
    void enterQuotation(QString param);
    void getAppInfo(QString param);
    void openPdf(QString param);
    void getOptionalStock(QString param);
    void startNvWeb(QString param);
    void startLogin(QString param);
    void getMt5Acc();
    void sendAccountNumberSLOT(QString param);

private:
    std::shared_ptr<datacenter::IDataCenter> m_dataCenter;
    std::shared_ptr<datacenter::CUserData> m_userData;
    QString m_callback;
};

}  // namespace norva::pylon::ui
