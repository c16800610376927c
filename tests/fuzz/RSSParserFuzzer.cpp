// The feed parser on arbitrary bytes: it must never crash, hang or leak,
// whatever a server sends.
#include "Feeds/RSSParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RSSParser parser(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    const bool parsed = parser.parse();
    // Walk what was read, as a manager does, so a broken value would show.
    qsizetype length = parsed ? 1 : 0;
    for (const QVariant& item : parser.items())
        for (const QVariant& value : item.toMap())
            length += value.toString().size() + value.toList().size();
    for (const QVariant& value : parser.header())
        length += value.toString().size();
    return length < 0;
}
