#pragma once

#include <QtGlobal>

// Money is a whole number of hundredths of the shop's currency unit. A price
// and a quantity are 32-bit; their product is taken in 64 bits, where it
// always fits, so a large order line never wraps around to a wrong total.
namespace StoreMoney {

qint64 times(qint32 amount, qint32 quantity);

}
