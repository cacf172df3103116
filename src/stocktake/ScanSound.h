#pragma once
// The sounds of a stocktake's scans: one for a scan that was counted, another
// for a barcode no product has (or a scan refused). The desk decides which;
// the window plays them (Qt Multimedia, the system beep as fall-back); tests
// record the calls.

namespace stocktake {

class ScanSound {
public:
    virtual ~ScanSound() = default;
    virtual void counted() = 0;
    virtual void unknown() = 0;
};

class SilentScanSound : public ScanSound {
public:
    void counted() override {}
    void unknown() override {}
};

} // namespace stocktake
