#pragma once
// A text file in the OEM character set (code page 437), read and written as Windows-1252.

#include "report/pad_tracking_file.h"

class COemTextFile : public CPadTrackingFile {
public:
    using CPadTrackingFile::CPadTrackingFile;

    UINT Read(void* lpBuf, UINT nCount) override;
    // Converts a copy: the caller's bytes stay as they were.
    void Write(const void* lpBuf, UINT nCount) override;
};
