#pragma once
// CMetaFileDC: a device context that records a picture (platform/win's metafiles: a
// QPicture, played back through any context's painter and written as SVG). Output goes to
// the recording; attributes (device capabilities, text metrics) are answered by the
// attribute context when one is set, else by the recording itself. Changes of mapping and
// selection go to both, as for every CDC.

#include "platform/classlib/gdi.h"

class CMetaFileDC : public CDC {
public:
    CMetaFileDC() = default;
    // A recording never closed is closed and its picture deleted.
    ~CMetaFileDC() override;

    // Starts a recording in memory; FALSE for a file name (pictures are not written in the
    // Windows record format) or when one is already running.
    BOOL Create(LPCSTR lpszFilename = nullptr);
    // Ends the recording and answers the picture (the caller deletes it with DeleteMetaFile);
    // null when nothing was recorded.
    HMETAFILE Close();
    // The context that answers attributes; null: the recording.
    void SetAttribDC(HDC hDC);
};
