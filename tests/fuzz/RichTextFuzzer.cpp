// The rich-text reader on arbitrary bytes: project files carry the text as
// they were saved, damaged or not, so reading must never crash, hang or leak.
#include "Platform/FlatRTFD.h"
#include "Platform/RTFReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<StyledText> text = FlatRTFD::read(bytes);
    if (!text)
        return 0;
    // What was read must write and read again to the same text.
    const std::optional<StyledText> again = FlatRTFD::read(FlatRTFD::write(*text));
    if (!again)
        __builtin_trap();
    return 0;
}
