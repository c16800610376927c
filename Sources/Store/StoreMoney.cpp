/*
 * Multiplies money by a count after widening both factors to 64 bits.
 */
#include "Store/StoreMoney.h"

namespace StoreMoney {

qint64 times(qint32 amount, qint32 quantity)
{
    return qint64(amount) * qint64(quantity);
}

}
