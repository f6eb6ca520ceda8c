#pragma once

#include <QObject>

namespace norva::pylon::tradehelper {

// Translation contexts of the trade texts; they hold nothing.
class CFutureHelper : public QObject
{
    Q_OBJECT
};

class CStockHelper : public QObject
{
    Q_OBJECT
};

class CMt5Helper : public QObject
{
    Q_OBJECT
};

class CAccHelper : public QObject
{
    Q_OBJECT
};

class CTradeHelper : public QObject
{
    Q_OBJECT
};

}  // namespace norva::pylon::tradehelper
