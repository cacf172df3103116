// libFuzzer target for the weight frame's rules: any bytes a poll of the scale
// port may find are read as a frame, and the rules of WeightFrameInvariants.h
// must hold (the display, the kilograms for two decimal settings, the preview).
// Built and run by scripts/fuzz.

#include "WeightFrameInvariants.h"

#include <QLocale>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool turkish = [] {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        return true;
    }();
    (void)turkish;
    const QByteArrayView frame(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const char* fault = serial::weightFrameFault(frame)) {
        std::fprintf(stderr, "weight frame: %s\n", fault);
        __builtin_trap();
    }
    return 0;
}
