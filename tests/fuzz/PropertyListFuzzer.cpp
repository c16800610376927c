// The property-list reader on arbitrary bytes: it must never crash, hang or
// leak, and whatever it reads must come back the same from a write and a read.
#include "Platform/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QVariant> first = PropertyList::fromData(bytes);
    if (!first)
        return 0;
    // Compared as written text: a NaN is unequal to itself as a value, and the
    // first write may round a date to whole seconds.
    const QByteArray written = PropertyList::toXml(*first);
    QString error;
    const std::optional<QVariant> second = PropertyList::fromData(written, &error);
    if (!second || PropertyList::toXml(*second) != written)
        std::abort();
    return 0;
}
