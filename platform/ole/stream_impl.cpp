/*
 * Reads and writes one storage element through a stream handle, and walks a fixed list of elements
 * through an enumerator. A stream keeps only its mode and position; the bytes live in the content
 * of a node that clones share, so a write through one shows in the others. Its calls test for the
 * reverted state before touching the node, because invalidation drops it. An enumerator shares its
 * constant item list with its clones, and each moves its own cursor.
 */
#include "platform/ole/storage_impl.h"

#include <algorithm>
#include <new>

namespace ole::detail {

// The parent must not be null. It records the new stream as a raw pointer and neither side takes a
// reference, so the stream has to leave that list before it is deleted, or be invalidated first.
StreamImpl::StreamImpl(StorageImpl* parent, std::shared_ptr<WNode> node, DWORD mode,
                       std::shared_ptr<PageStore> store)
    : mode_(mode) {
    parent_ = parent;
    node_ = std::move(node);
    ++node_->openCount;
    store_ = std::move(store);
    parent->children_.push_back(this);
}

void StreamImpl::FinalRelease() {
    // Invalidate has already lowered the open count and cleared the parent, so leaving again would
    // count the handle twice and use a null parent.
    if (!reverted_)
        LeaveParent();
    delete this;
}

void StreamImpl::Invalidate() {
    // A second call must do nothing, since the node is gone after the first and its open count may
    // drop only once for this handle.
    if (reverted_)
        return;
    reverted_ = true;
    --node_->openCount;
    node_.reset();
    parent_ = nullptr;
}

HRESULT StreamImpl::Read(void* pv, ULONG cb, ULONG* pcbRead) {
    if (pcbRead != nullptr)
        *pcbRead = 0;
    if (reverted_)
        return STG_E_REVERTED;
    if (pv == nullptr && cb > 0)
        return STG_E_INVALIDPOINTER;
    if (!Reads(mode_))
        return STG_E_ACCESSDENIED;
    // A node without content counts as an empty stream.
    const std::uint64_t size = node_->content ? node_->content->Size() : 0;
    // The position may lie past the end, so it is compared first to keep the unsigned subtraction
    // from wrapping. With size 100 and position 90, a request for 20 gives 10; at position 100 it
    // gives 0 and still S_OK.
    const ULONG n = pos_ >= size ? 0 : static_cast<ULONG>(std::min<std::uint64_t>(cb, size - pos_));
    if (n > 0) {
        const HRESULT hr = node_->content->Read(pos_, pv, n);
        if (FAILED(hr))
            return hr;
    }
    pos_ += n;
    if (pcbRead != nullptr)
        *pcbRead = n;
    return S_OK;
}

HRESULT StreamImpl::Write(const void* pv, ULONG cb, ULONG* pcbWritten) try {
    if (pcbWritten != nullptr)
        *pcbWritten = 0;
    if (reverted_)
        return STG_E_REVERTED;
    if (pv == nullptr && cb > 0)
        return STG_E_INVALIDPOINTER;
    if (!Writes(mode_))
        return STG_E_ACCESSDENIED;
    // Leaving here keeps an empty write from marking the element as changed.
    if (cb == 0)
        return S_OK;
    auto content = WritableContent(&node_->content, store_);
    // The node is marked before the write, so it counts as changed even if the write then fails;
    // the position moves only on success.
    node_->MarkDirty();
    const HRESULT hr = content->Write(pos_, pv, cb);
    if (FAILED(hr))
        return hr;
    pos_ += cb;
    if (pcbWritten != nullptr)
        *pcbWritten = cb;
    return S_OK;
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

HRESULT StreamImpl::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) {
    if (reverted_)
        return STG_E_REVERTED;
    std::int64_t origin = 0;
    switch (dwOrigin) {
    case STREAM_SEEK_SET:
        origin = 0;
        break;
    case STREAM_SEEK_CUR:
        origin = static_cast<std::int64_t>(pos_);
        break;
    case STREAM_SEEK_END:
        origin = static_cast<std::int64_t>(node_->content ? node_->content->Size() : 0);
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    const std::int64_t move = dlibMove.QuadPart;
    // The origin is not negative here, so adding a negative move cannot overflow, while a positive
    // one is checked by subtraction. From the end of a 100-byte stream, -30 gives 70 and -101 is
    // refused. Positions past the end are accepted.
    if ((move < 0 && origin + move < 0) || (move > 0 && move > INT64_MAX - origin))
        return STG_E_INVALIDFUNCTION;
    pos_ = static_cast<std::uint64_t>(origin + move);
    if (plibNewPosition != nullptr)
        plibNewPosition->QuadPart = pos_;
    return S_OK;
}

HRESULT StreamImpl::SetSize(ULARGE_INTEGER libNewSize) try {
    if (reverted_)
        return STG_E_REVERTED;
    if (!Writes(mode_))
        return STG_E_ACCESSDENIED;
    const std::uint64_t size = node_->content ? node_->content->Size() : 0;
    // An unchanged size must not mark the element as changed.
    if (libNewSize.QuadPart == size)
        return S_OK;
    auto content = WritableContent(&node_->content, store_);
    node_->MarkDirty();
    // The position stays where it was, so after shrinking it can lie past the end, where Read
    // returns no bytes.
    return content->SetSize(libNewSize.QuadPart);
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

HRESULT StreamImpl::CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                           ULARGE_INTEGER* pcbWritten) try {
    if (pcbRead != nullptr)
        pcbRead->QuadPart = 0;
    if (pcbWritten != nullptr)
        pcbWritten->QuadPart = 0;
    if (reverted_)
        return STG_E_REVERTED;
    if (pstm == nullptr)
        return STG_E_INVALIDPOINTER;
    std::vector<std::uint8_t> buffer(64 * 1024);
    std::uint64_t left = cb.QuadPart;
    std::uint64_t read = 0;
    std::uint64_t written = 0;
    HRESULT hr = S_OK;
    while (left > 0) {
        ULONG got = 0;
        hr = Read(buffer.data(), static_cast<ULONG>(std::min<std::uint64_t>(left, buffer.size())), &got);
        // Reading nothing means the end of the stream, which is a success even when more was asked
        // for. Asking for 100000 bytes of a 70000-byte stream reads 65536, then 4464, then 0.
        if (FAILED(hr) || got == 0)
            break;
        read += got;
        ULONG put = 0;
        hr = pstm->Write(buffer.data(), got, &put);
        written += put;
        // The chunk is already in the read count and the position has moved past it, so after a
        // failed write the two totals can differ. Both are still reported below.
        if (FAILED(hr))
            break;
        left -= got;
    }
    if (pcbRead != nullptr)
        pcbRead->QuadPart = read;
    if (pcbWritten != nullptr)
        pcbWritten->QuadPart = written;
    return hr;
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

HRESULT StreamImpl::Commit(DWORD) {
    // Writes go straight to the node, so a stream holds nothing back to commit, and Revert
    // likewise undoes nothing.
    return reverted_ ? STG_E_REVERTED : S_OK;
}

HRESULT StreamImpl::Revert() {
    return reverted_ ? STG_E_REVERTED : S_OK;
}

HRESULT StreamImpl::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return reverted_ ? STG_E_REVERTED : STG_E_INVALIDFUNCTION;
}

HRESULT StreamImpl::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return reverted_ ? STG_E_REVERTED : STG_E_INVALIDFUNCTION;
}

HRESULT StreamImpl::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
    if (pstatstg == nullptr)
        return STG_E_INVALIDPOINTER;
    if (reverted_)
        return STG_E_REVERTED;
    *pstatstg = STATSTG();
    // The name is a CoTaskMemAlloc block that the caller must free; with STATFLAG_NONAME it stays
    // null.
    if ((grfStatFlag & STATFLAG_NONAME) == 0)
        pstatstg->pwcsName = TaskString(std::string(node_->meta.name.utf8.view()));
    pstatstg->type = STGTY_STREAM;
    pstatstg->cbSize.QuadPart = node_->content ? node_->content->Size() : 0;
    pstatstg->grfMode = mode_;
    return S_OK;
}

HRESULT StreamImpl::Clone(IStream** ppstm) try {
    if (ppstm == nullptr)
        return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    if (reverted_ || parent_ == nullptr)
        return STG_E_REVERTED;
    // The clone registers with the same parent and raises the open count again, so each handle is
    // released or invalidated on its own. It starts at this position and then moves independently.
    auto* clone = new StreamImpl(parent_, node_, mode_, store_);
    clone->pos_ = pos_;
    *ppstm = clone;
    return S_OK;
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

// ---- element lists ----

HRESULT EnumImpl::Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) {
    if (pceltFetched != nullptr)
        *pceltFetched = 0;
    if (rgelt == nullptr && celt > 0)
        return STG_E_INVALIDPOINTER;
    ULONG fetched = 0;
    while (fetched < celt && pos_ < items_->size()) {
        // The cursor moves with each item handed out, so the next call continues from there. With
        // 5 items and the cursor at 3, asking for 4 yields 2 and S_FALSE.
        const Item& item = (*items_)[pos_++];
        STATSTG& s = rgelt[fetched++];
        s = STATSTG();
        s.pwcsName = TaskString(item.name);
        s.type = item.type;
        s.cbSize.QuadPart = item.size;
        s.ctime = item.ctime;
        s.mtime = item.mtime;
        s.clsid = item.clsid;
        s.grfStateBits = item.stateBits;
    }
    if (pceltFetched != nullptr)
        *pceltFetched = fetched;
    return fetched == celt ? S_OK : S_FALSE;
}

HRESULT EnumImpl::Skip(ULONG celt) {
    // The cursor never passes the end of the list, so this cannot wrap. Skipping 4 with 2 left
    // stops at the end and returns S_FALSE.
    const std::size_t left = items_->size() - pos_;
    pos_ += std::min<std::size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
}

HRESULT EnumImpl::Reset() {
    pos_ = 0;
    return S_OK;
}

HRESULT EnumImpl::Clone(IEnumSTATSTG** ppenum) try {
    if (ppenum == nullptr)
        return STG_E_INVALIDPOINTER;
    auto* clone = new EnumImpl(items_);
    clone->pos_ = pos_;
    *ppenum = clone;
    return S_OK;
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

} // namespace ole::detail
