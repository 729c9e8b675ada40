#pragma once
// CDIB: one device-independent bitmap held in memory, its header with colour table and its
// pixel bits. It reads the bitmap file format (a "BM" file header, then a 40-byte Windows
// header or a 12-byte core header, a colour table and the bits) from any file object at the
// file's position, writes it back always with a Windows header, is archived as exactly such
// a file image, and draws itself one to one at a point of a device context.

#include "platform/classlib/object.h"
#include "platform/win/gdi.h"

#include <cstddef>
#include <memory>

class CArchive;
class CDC;
class CFile;

class CDIB : public CObject {
    DECLARE_SERIAL(CDIB)
public:
    CDIB() = default;
    ~CDIB() override = default;
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;

    // Storing writes the file image at the archive's position, loading reads one there; the
    // archive goes on after the image's last byte. A failed load leaves the bitmap held before.
    void Serialize(CArchive& ar) override;
    // Reads a bitmap file image from the file's position. FALSE, with the object as it was,
    // when the image is short, not a bitmap or of a header kind other than the two.
    virtual BOOL Read(CFile* pFile);
    // Draws the bitmap at (x, y) of the context without scaling. Only bitmaps with a colour
    // table (1, 4 and 8 bits per pixel) are drawn.
    virtual void Draw(CDC* pDC, int x, int y);
    // Writes the bitmap file image at the file's position; FALSE when the file refused a
    // write (what was written stays).
    virtual BOOL Write(CFile* pFile);

    // Makes the object hold a bitmap of this header (its size field is set to 40) with the
    // colour table of NumColors entries, and bits of one row length x height; the bits start
    // cleared. FALSE, leaving the object as it was, for a size the bitmap cannot have.
    BOOL Create(const BITMAPINFOHEADER& header, const RGBQUAD* colors);

    BOOL IsEmpty() const { return m_pBMI == nullptr; }
    // The header block, usable as a BITMAPINFO; null when empty.
    BITMAPINFO* GetInfo() const { return reinterpret_cast<BITMAPINFO*>(m_pBMI.get()); }
    BYTE* GetBits() const { return m_pBits.get(); }
    std::size_t GetBitsSize() const { return m_nBitsSize; }
    int GetColorCount() const { return m_nColors; }
    long GetWidth() const;
    long GetHeight() const;
    // The bytes of one row: width x bits per pixel rounded up to whole bytes, then to a
    // multiple of 4.
    long GetRowLength() const;

    // 2, 16 or 256 for headers of 1, 4 or 8 bits per pixel, else 0; a 12-byte header is read
    // as a core header.
    static int NumColors(const void* header);
    // Whether the header is a Windows header (its size field is not 12).
    static BOOL IsWinDIB(const void* header);
    static long RowLength(long width, int bitCount);

private:
    // The bytes the held bits must have for the rows the header describes.
    std::size_t RowsSize() const;

    int m_nColors = 0;
    std::unique_ptr<BYTE[]> m_pBMI;
    std::unique_ptr<BYTE[]> m_pBits;
    std::size_t m_nBitsSize = 0;
};
