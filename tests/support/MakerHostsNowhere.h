#pragma once

#include "support/TestEventLoop.h"

#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <gtest/gtest.h>

// For tests of modules that fetch as they load (a Twitter page asks the
// maker's store for its account): while it lives, the maker's services
// point at a loopback port nothing listens on, so those requests fail at
// once instead of asking a host outside. On going it waits until the
// requests set going meanwhile have ended: none outlives its test into the
// next one's settle(). Declare it before the modules, so it goes after them.
class MakerHostsNowhere {
public:
    MakerHostsNowhere()
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const QByteArray nowhere = "http://127.0.0.1:" + QByteArray::number(closed.serverPort());
        closed.close();
        qputenv("ORVALIS_WEBAPI_HOST", nowhere);
        qputenv("ORVALIS_STORE_HOST", nowhere);
    }
    ~MakerHostsNowhere()
    {
        EXPECT_TRUE(settle(30000)) << "the requests the test set going did not end";
        qunsetenv("ORVALIS_WEBAPI_HOST");
        qunsetenv("ORVALIS_STORE_HOST");
    }
    MakerHostsNowhere(const MakerHostsNowhere&) = delete;
    MakerHostsNowhere& operator=(const MakerHostsNowhere&) = delete;
};
