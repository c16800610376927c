#include "Store/CloudShopChanges.h"

namespace {
namespace cloudchanges {

// Moves at every change sent and answered; 0 is no stamp.
quint64 epoch = 1;
int onTheirWay = 0;

}
}

namespace CloudShopChanges {

quint64 readStamp()
{
    return cloudchanges::onTheirWay > 0 ? 0 : cloudchanges::epoch;
}

bool isCurrent(quint64 stamp)
{
    return stamp != 0 && stamp == cloudchanges::epoch && cloudchanges::onTheirWay == 0;
}

void changeSent()
{
    ++cloudchanges::epoch;
    ++cloudchanges::onTheirWay;
}

void changeAnswered()
{
    ++cloudchanges::epoch;
    cloudchanges::onTheirWay = qMax(0, cloudchanges::onTheirWay - 1);
}

}
