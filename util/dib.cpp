/*
 * Holds a device-independent bitmap in memory, and loads, saves and draws it. An object owns two
 * blocks: m_pBMI, a Windows info header followed directly by its colour table, and m_pBits, the
 * pixel rows. Read and Create build both blocks in local pointers and move them into the members
 * only when nothing more can fail; Write, Draw and the size queries work from the members and
 * answer FALSE, nothing or 0 while there is no bitmap. Serialize passes the archive's file to Read
 * or Write. The file helpers turn class-library exceptions into false.
 */
#include "util/dib.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/file.h"
#include "platform/classlib/gdi.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

IMPLEMENT_SERIAL(CDIB, CObject, 0)

namespace {

constexpr WORD kBitmapFileType = 0x4D42; // "BM"
constexpr DWORD kWinHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr DWORD kCoreHeaderSize = sizeof(BITMAPCOREHEADER);
constexpr DWORD kFileHeaderSize = sizeof(BITMAPFILEHEADER);

// Reads exactly count bytes; a short read or a failing file gives false.
bool ReadExactly(CFile* pFile, void* buffer, std::size_t count) {
    if (count > std::numeric_limits<UINT>::max())
        return false;
    try {
        return pFile->Read(buffer, static_cast<UINT>(count)) == count;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

bool SeekTo(CFile* pFile, ULONGLONG position) {
    try {
        return pFile->Seek(static_cast<LONGLONG>(position), CFile::begin) == position;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

bool WriteGuarded(CFile* pFile, const void* buffer, std::size_t count) {
    if (count > std::numeric_limits<UINT>::max())
        return false;
    try {
        pFile->Write(buffer, static_cast<UINT>(count));
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

// The bytes of rows of this length; 0 when they could be no bitmap's (overflow).
std::uint64_t RowsBytes(long rowLength, long height) {
    // Widened before the sign change, since the lowest 32-bit height has no positive counterpart
    // in 32 bits.
    const std::uint64_t rows = height < 0 ? static_cast<std::uint64_t>(-static_cast<long long>(height))
                                          : static_cast<std::uint64_t>(height);
    if (rowLength <= 0 || rows == 0)
        return 0;
    const auto length = static_cast<std::uint64_t>(rowLength);
    // Dividing first tests for a product above 32 bits without forming it.
    if (rows > std::numeric_limits<std::uint32_t>::max() / length)
        return 0;
    return length * rows;
}

std::unique_ptr<BYTE[]> Allocate(std::size_t size) {
    // The trailing () zero-fills the block; lack of memory gives null instead of an exception, so
    // callers test the pointer.
    return std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[size == 0 ? 1 : size]());
}

} // namespace

long CDIB::RowLength(long width, int bitCount) {
    if (width <= 0 || bitCount <= 0)
        return 0;
    const long long bits = static_cast<long long>(width) * bitCount;
    // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 =
    // 8 units, 32 bytes.
    return static_cast<long>(((bits + 31) / 32) * 4);
}

int CDIB::NumColors(const void* header) {
    if (!header)
        return 0;
    WORD bitCount = 0;
    if (IsWinDIB(header)) {
        BITMAPINFOHEADER info;
        std::memcpy(&info, header, sizeof info);
        bitCount = info.biBitCount;
    } else {
        BITMAPCOREHEADER core;
        std::memcpy(&core, header, sizeof core);
        bitCount = core.bcBitCount;
    }
    // The depth alone sets the count; deeper bitmaps hold colours in their pixels and get no table
    // here.
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// Both header kinds start with their own size; sizes other than the core one count as Windows
// headers. The pointer must not be null.
BOOL CDIB::IsWinDIB(const void* header) {
    DWORD size = 0;
    std::memcpy(&size, header, sizeof size);
    return size != kCoreHeaderSize;
}

long CDIB::GetWidth() const {
    return m_pBMI ? GetInfo()->bmiHeader.biWidth : 0;
}

long CDIB::GetHeight() const {
    return m_pBMI ? GetInfo()->bmiHeader.biHeight : 0;
}

long CDIB::GetRowLength() const {
    return m_pBMI ? RowLength(GetInfo()->bmiHeader.biWidth, GetInfo()->bmiHeader.biBitCount) : 0;
}

std::size_t CDIB::RowsSize() const {
    if (!m_pBMI)
        return 0;
    // A compressed bitmap's bits are as long as they were read.
    if (GetInfo()->bmiHeader.biCompression != BI_RGB)
        return m_nBitsSize;
    return static_cast<std::size_t>(RowsBytes(GetRowLength(), GetHeight()));
}

BOOL CDIB::Read(CFile* pFile) {
    if (!pFile)
        return FALSE;
    ULONGLONG start = 0;
    ULONGLONG length = 0;
    try {
        // Offsets in the file header are counted from here, so a bitmap may sit in the middle of a
        // file.
        start = pFile->GetPosition();
        length = pFile->GetLength();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }

    BITMAPFILEHEADER fileHeader;
    if (!ReadExactly(pFile, &fileHeader, kFileHeaderSize) || fileHeader.bfType != kBitmapFileType)
        return FALSE;
    // Even a core bitmap has at least a Windows header's bytes after the file header.
    BITMAPINFOHEADER header;
    if (!ReadExactly(pFile, &header, kWinHeaderSize))
        return FALSE;
    const bool core = header.biSize == kCoreHeaderSize;
    if (core) {
        BITMAPCOREHEADER coreHeader;
        // The longer Windows header was read first, so the position has run past the core header
        // into what follows; go back and read the right length.
        if (!SeekTo(pFile, start + kFileHeaderSize) || !ReadExactly(pFile, &coreHeader, kCoreHeaderSize))
            return FALSE;
        // Zeroing leaves biCompression at BI_RGB, so the check of the rows below applies to core
        // bitmaps too.
        header = BITMAPINFOHEADER();
        header.biSize = kWinHeaderSize;
        header.biWidth = coreHeader.bcWidth;
        header.biHeight = coreHeader.bcHeight;
        header.biPlanes = coreHeader.bcPlanes;
        header.biBitCount = coreHeader.bcBitCount;
    } else if (header.biSize != kWinHeaderSize) {
        return FALSE;
    }

    const int colors = NumColors(&header);
    // An 8-bit bitmap takes 40 + 4 x 256 = 1064 bytes.
    const std::size_t infoSize = kWinHeaderSize + sizeof(RGBQUAD) * static_cast<std::size_t>(colors);
    std::unique_ptr<BYTE[]> info = Allocate(infoSize);
    if (!info)
        return FALSE;
    std::memcpy(info.get(), &header, kWinHeaderSize);
    BYTE* table = info.get() + kWinHeaderSize;
    if (core) {
        for (int i = 0; i < colors; ++i) {
            RGBTRIPLE triple;
            if (!ReadExactly(pFile, &triple, sizeof triple))
                return FALSE;
            // The table becomes four-byte entries, matching the converted header; after this loop
            // nothing depends on the file's core form.
            const RGBQUAD quad{triple.rgbtBlue, triple.rgbtGreen, triple.rgbtRed, 0};
            std::memcpy(table + sizeof(RGBQUAD) * static_cast<std::size_t>(i), &quad, sizeof quad);
        }
    } else if (!ReadExactly(pFile, table, sizeof(RGBQUAD) * static_cast<std::size_t>(colors))) {
        return FALSE;
    }

    // The bits run from the offset to the end of the image. Their size is checked against
    // what the file holds before anything is allocated for them, and an uncompressed bitmap
    // must hold all the rows its header describes, so drawing and writing stay inside them.
    if (fileHeader.bfSize < fileHeader.bfOffBits)
        return FALSE;
    const std::uint64_t bitsSize = fileHeader.bfSize - fileHeader.bfOffBits;
    const ULONGLONG bitsStart = start + fileHeader.bfOffBits;
    // Comparing with the remainder, once bitsStart is known to lie inside the file, avoids a sum
    // that could wrap.
    if (bitsStart > length || bitsSize > length - bitsStart)
        return FALSE;
    if (header.biCompression == BI_RGB) {
        const std::uint64_t rows = RowsBytes(RowLength(header.biWidth, header.biBitCount), header.biHeight);
        if (rows == 0 || bitsSize < rows)
            return FALSE;
    }
    std::unique_ptr<BYTE[]> bits = Allocate(static_cast<std::size_t>(bitsSize));
    if (!bits || !SeekTo(pFile, bitsStart) ||
        !ReadExactly(pFile, bits.get(), static_cast<std::size_t>(bitsSize)))
        return FALSE;

    // Nothing has touched the members until now, so a failed read leaves the earlier bitmap whole.
    m_pBMI = std::move(info);
    m_pBits = std::move(bits);
    m_nBitsSize = static_cast<std::size_t>(bitsSize);
    m_nColors = colors;
    return TRUE;
}

BOOL CDIB::Write(CFile* pFile) {
    if (!pFile || !m_pBMI || !m_pBits)
        return FALSE;
    const std::size_t infoSize = kWinHeaderSize + sizeof(RGBQUAD) * static_cast<std::size_t>(m_nColors);
    // May be less than was read: bytes after the last row of an uncompressed bitmap are not
    // written.
    const std::size_t bitsSize = RowsSize();
    BITMAPFILEHEADER fileHeader;
    fileHeader.bfType = kBitmapFileType;
    // 1078 for an 8-bit bitmap: 14 + 40 + 1024.
    fileHeader.bfOffBits = static_cast<DWORD>(kFileHeaderSize + infoSize);
    fileHeader.bfSize = static_cast<DWORD>(fileHeader.bfOffBits + bitsSize);
    if (!WriteGuarded(pFile, &fileHeader, kFileHeaderSize) || !WriteGuarded(pFile, m_pBMI.get(), infoSize) ||
        !WriteGuarded(pFile, m_pBits.get(), bitsSize))
        return FALSE;
    return TRUE;
}

void CDIB::Serialize(CArchive& ar) {
    // Read and Write bypass the archive's buffer; flushing first brings the file position in step
    // with what the archive has processed.
    ar.Flush();
    if (ar.IsStoring())
        Write(ar.GetFile());
    else
        Read(ar.GetFile());
}

void CDIB::Draw(CDC* pDC, int x, int y) {
    // Without a colour table, as with 24-bit bitmaps, nothing is drawn.
    if (!m_pBMI || !m_pBits || m_nColors == 0)
        return;
    const int width = static_cast<int>(GetWidth());
    // The size is given without sign; the header passed along still carries it and tells the row
    // order.
    const int height = static_cast<int>(std::labs(GetHeight()));
    StretchDIBits(pDC ? pDC->GetSafeHdc() : nullptr, x, y, width, height, 0, 0, width, height, m_pBits.get(),
                  GetInfo(), DIB_RGB_COLORS, SRCCOPY);
}

BOOL CDIB::Create(const BITMAPINFOHEADER& header, const RGBQUAD* colors) {
    BITMAPINFOHEADER held = header;
    held.biSize = kWinHeaderSize;
    held.biCompression = BI_RGB;
    const std::uint64_t rows = RowsBytes(RowLength(held.biWidth, held.biBitCount), held.biHeight);
    if (rows == 0)
        return FALSE;
    const int count = NumColors(&held);
    const std::size_t infoSize = kWinHeaderSize + sizeof(RGBQUAD) * static_cast<std::size_t>(count);
    std::unique_ptr<BYTE[]> info = Allocate(infoSize);
    // Zero-filled, so each pixel starts with the value 0.
    std::unique_ptr<BYTE[]> bits = Allocate(static_cast<std::size_t>(rows));
    if (!info || !bits)
        return FALSE;
    std::memcpy(info.get(), &held, kWinHeaderSize);
    // colors must hold count entries, 16 for 4 bits; without it the table stays zero, which is
    // black.
    if (colors && count > 0)
        std::memcpy(info.get() + kWinHeaderSize, colors, sizeof(RGBQUAD) * static_cast<std::size_t>(count));
    m_pBMI = std::move(info);
    m_pBits = std::move(bits);
    m_nBitsSize = static_cast<std::size_t>(rows);
    m_nColors = count;
    return TRUE;
}
