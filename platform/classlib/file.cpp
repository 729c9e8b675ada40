/*
 * Carries file operations to POSIX descriptors, and offers the same operations over a byte vector
 * in memory. A descriptor-backed object holds either hFileNull or a descriptor, and
 * m_bCloseOnDelete records whether the object has to close it; a successful Open sets both, Close
 * and Abort clear both. Operations turn errno values into thrown exceptions, while Open reports
 * through its return value and the caller's exception object. The memory file leaves the
 * descriptor null and keeps its own position, so it overrides reading, writing, seeking, sizing
 * and closing.
 */
#include "platform/classlib/file.h"

#include "platform/classlib/exception.h"
#include "platform/win/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(int hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

// Delegating to CFile() completes the object first, so the destructor still runs when the body
// throws. A virtual call made here reaches CFile::Open, not an override in a derived class.
CFile::CFile(const char* lpszFileName, UINT nOpenFlags) : CFile() {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

void CFile::ThrowErrno(int error) const {
    // Reading a file opened for writing only, or the reverse, is a denied access.
    if (error == EBADF && m_hFile != hFileNull)
        AfxThrowFileException(CFileException::accessDenied, error, m_strFileName);
    CFileException::ThrowErrno(error, m_strFileName);
}

// The previous file is let go before the new name is looked at, so a failed Open leaves the object
// without a file.
BOOL CFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError) {
    auto fail = [&](int cause, int error) {
        if (pError) {
            pError->m_cause = cause;
            pError->m_lOsError = error;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    };
    if (m_hFile != hFileNull)
        Abort();
    if (!lpszFileName || !*lpszFileName)
        return fail(CFileException::badPath, ENOENT);
    // The descriptor is closed in programs started by exec, whether or not modeNoInherit is given.
    int flags = O_CLOEXEC;
    // The low two bits hold the access mode: 0x1001 & 3 is 1, modeWrite. The value 3 names no mode
    // and fails.
    switch (nOpenFlags & 3) {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        return fail(CFileException::generic, EINVAL);
    }
    // modeCreate alone empties an existing file; with modeNoTruncate its contents stay. Without
    // modeCreate a missing file is an error.
    if (nOpenFlags & modeCreate)
        flags |= O_CREAT | ((nOpenFlags & modeNoTruncate) ? 0 : O_TRUNC);
    int fd;
    // A signal can interrupt open, which is then tried again. The process umask narrows 0666.
    do
        fd = ::open(lpszFileName, flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Later calls may change errno, so it is saved at once.
        const int error = errno;
        return fail(CFileException::ErrnoToException(error), error);
    }
    struct stat info {};
    // POSIX opens a directory for reading without complaint, so directories are turned away here.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(CFileException::accessDenied, EISDIR);
    }
    m_hFile = fd;
    m_bCloseOnDelete = TRUE;
    m_strFileName = lpszFileName;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (m_hFile == hFileNull)
        ThrowErrno(EBADF);
    auto* out = static_cast<char*>(lpBuf);
    UINT done = 0;
    // One read may bring fewer bytes than asked: a request for 100 may come as 60, then 40. Only a
    // read of 0, the end of the file, stops the loop early.
    while (done < nCount) {
        const ssize_t n = ::read(m_hFile, out + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    if (m_hFile == hFileNull)
        ThrowErrno(EBADF);
    // A nonzero answer is thrown as an errno before a single byte is written.
    if (const int injected = win::testing::InjectedWriteError(nCount))
        ThrowErrno(injected);
    const auto* in = static_cast<const char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t n = ::write(m_hFile, in + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        // No progress would repeat the loop forever, so it counts as a full disk.
        if (n == 0)
            ThrowErrno(ENOSPC);
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (m_hFile == hFileNull)
        ThrowErrno(EBADF);
    const int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0)
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    const off_t position = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
    if (position < 0) {
        const int error = errno;
        // lseek answers EINVAL for a position before the start, hence badSeek; other errors take
        // the usual mapping.
        AfxThrowFileException(error == EINVAL ? CFileException::badSeek
                                              : CFileException::ErrnoToException(error),
                              error, m_strFileName);
    }
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetPosition() const {
    if (m_hFile == hFileNull)
        ThrowErrno(EBADF);
    // Moving by 0 from the current position only reports it.
    const off_t position = ::lseek(m_hFile, 0, SEEK_CUR);
    if (position < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const {
    if (m_hFile == hFileNull)
        ThrowErrno(EBADF);
    struct stat info {};
    if (::fstat(m_hFile, &info) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(info.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    if (m_hFile == hFileNull)
        ThrowErrno(EBADF);
    // off_t is signed: a larger length would not survive the cast below.
    if (dwNewLen > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max()))
        ThrowErrno(EFBIG);
    // Growing fills with zero bytes. The file position does not move, even when it now lies past
    // the end.
    if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(errno);
}

void CFile::Flush() {
    if (m_hFile == hFileNull)
        return;
    // EINVAL and EROFS come from descriptors that cannot be synced, such as pipes, and are no
    // failure here.
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

// Both fields are cleared before the close, so an exception leaves the object closed and the
// destructor does not close the number a second time. A descriptor that is not owned is only
// forgotten.
void CFile::Close() {
    const int fd = m_hFile;
    m_hFile = hFileNull;
    const BOOL owned = m_bCloseOnDelete;
    m_bCloseOnDelete = FALSE;
    if (fd != hFileNull && owned && ::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

void CFile::Abort() {
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        ::close(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const {
    // The later separator of either kind wins: in "a/b\c.txt" it is at 3, and the name starts at
    // 4. With none, -1 + 1 takes the whole string.
    const int slash = std::max(m_strFileName.ReverseFind('/'), m_strFileName.ReverseFind('\\'));
    return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFilePath() const {
    return m_strFileName;
}

// Changes the stored name only; nothing is renamed on disk.
void CFile::SetFilePath(const char* lpszNewName) {
    m_strFileName = lpszNewName;
}

// Reserve divides by the step, so 0 becomes 1024.
CMemFile::CMemFile(UINT nGrowBytes) : growBytes_(nGrowBytes ? nGrowBytes : 1024) {}

CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes) {
    if (lpBuffer && nBufferSize)
        data_.assign(lpBuffer, lpBuffer + nBufferSize);
}

// Rounds up to whole steps, but grows by at least half the capacity so that many small writes do
// not copy the data each time. With a step of 1024, size 1500 gives 2048; size 4097 over a
// capacity of 4096 gives 6144, not 5120.
void CMemFile::Reserve(std::size_t size) {
    if (size <= data_.capacity())
        return;
    const std::size_t steps = (size + growBytes_ - 1) / growBytes_;
    try {
        data_.reserve(std::max(steps * growBytes_, data_.capacity() + data_.capacity() / 2));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    } catch (const std::length_error&) {
        AfxThrowMemoryException();
    }
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    // The position may lie past the end; the test also keeps the subtraction below from wrapping.
    if (position_ >= data_.size())
        return 0;
    const std::size_t n = std::min<std::size_t>(nCount, data_.size() - position_);
    std::memcpy(lpBuf, data_.data() + position_, n);
    position_ += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return;
    // Writing past the end fills the gap with zeros: with 10 bytes and position 20, writing 5
    // gives 25 bytes, 10 to 19 being zero.
    const std::size_t endPosition = position_ + nCount;
    Reserve(endPosition);
    if (data_.size() < endPosition)
        data_.resize(endPosition);
    std::memcpy(data_.data() + position_, lpBuf, nCount);
    position_ = endPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    LONGLONG base = nFrom == begin     ? 0
                    : nFrom == current ? static_cast<LONGLONG>(position_)
                    : nFrom == end     ? static_cast<LONGLONG>(data_.size())
                                       : -1;
    // An unknown origin has base -1 and fails here. Seeking past the end is allowed and does not
    // grow the data.
    if (base < 0 || (lOff < 0 && -lOff > base))
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    position_ = static_cast<std::size_t>(base + lOff);
    return position_;
}

ULONGLONG CMemFile::GetPosition() const {
    return position_;
}

ULONGLONG CMemFile::GetLength() const {
    return data_.size();
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    if (dwNewLen > std::numeric_limits<UINT>::max())
        AfxThrowMemoryException();
    Reserve(static_cast<std::size_t>(dwNewLen));
    data_.resize(static_cast<std::size_t>(dwNewLen));
    // Unlike the descriptor file, shrinking pulls the position back to the new end.
    if (position_ > data_.size())
        position_ = data_.size();
}

void CMemFile::Flush() {}

// Frees the bytes, so pointers from GetData end here; the object can be written again from empty.
void CMemFile::Close() {
    data_.clear();
    data_.shrink_to_fit();
    position_ = 0;
}

void CMemFile::Abort() {
    Close();
}
