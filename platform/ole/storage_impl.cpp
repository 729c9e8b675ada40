/*
 * Creates, opens, copies, moves and commits storages by editing trees of WNode in memory and
 * freezing them into Elem snapshots. A root and a transacted storage each edit a tree of their
 * own; a direct storage below a root builds none and has just the node it was opened on. Commit on
 * a transacted child puts its snapshot into that node, while on a root it becomes the image that
 * goes to the file, at once or at the end of a save scope. Each storage lists the handles opened
 * below it so that it can invalidate them, and a node's open count guards elements in use.
 * FinishScope and AbandonScope need a successful BeginScope first.
 */
#include "platform/ole/storage_impl.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>
#include <unistd.h>

namespace ole::detail {

namespace {

// A call that answers a new object: the out pointer cleared first, the handle's own state
// checked, then `make`, which sets *out on success; an allocation that fails on the way is
// answered as such.
template <class Object, class Make>
HRESULT HandOut(Object** out, bool reverted, Make make) try {
    if (out == nullptr)
        return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (reverted)
        return STG_E_REVERTED;
    return make();
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

constexpr DWORD kKnownModeBits = 0x3u | 0x70u | STGM_TRANSACTED | STGM_CREATE | STGM_CONVERT | STGM_PRIORITY |
                                 STGM_DELETEONRELEASE | STGM_NOSCRATCH | STGM_NOSNAPSHOT | STGM_SIMPLE |
                                 STGM_DIRECT_SWMR;

// The two names of a rename or a move, the first checked first.
HRESULT MakeNames(LPCOLESTR fromText, LPCOLESTR toText, Name* from, Name* to) {
    const HRESULT hr = MakeName(fromText, from);
    return FAILED(hr) ? hr : MakeName(toText, to);
}

// Modes of elements opened or created below a root: they must be share-exclusive;
// streams are never transacted.
HRESULT CheckChildMode(DWORD mode, bool stream) {
    if ((mode & ~kKnownModeBits) != 0 || AccessOf(mode) == 3)
        return STG_E_INVALIDFLAG;
    // An exact comparison, so a mode that leaves the share field at 0 is refused as well.
    if ((mode & 0x70u) != STGM_SHARE_EXCLUSIVE)
        return STG_E_INVALIDFLAG;
    // STGM_CREATE is missing from this list on purpose of the two callers: NewChild gives it a
    // meaning, and FindChildToOpen refuses it itself.
    if ((mode & (STGM_CONVERT | STGM_PRIORITY | STGM_DELETEONRELEASE | STGM_SIMPLE | STGM_DIRECT_SWMR)) != 0)
        return STG_E_INVALIDFLAG;
    if (stream && (mode & STGM_TRANSACTED) != 0)
        return STG_E_INVALIDFLAG;
    return S_OK;
}

// The name of a child to open or create read (whole, or only its key) and the mode checked.
HRESULT ReadChildName(LPCOLESTR text, Name* name) {
    return MakeName(text, name);
}
HRESULT ReadChildName(LPCOLESTR text, Key* key) {
    return MakeNameKey(text, key);
}
// The type of `name` picks the overload: NewChild passes a Name, which the new node keeps, and
// FindChildToOpen a Key, which is enough for a lookup. A bad name is reported before a bad mode.
template <class Read>
HRESULT CheckChild(LPCOLESTR text, DWORD mode, bool stream, Read* name) {
    const HRESULT hr = ReadChildName(text, name);
    return FAILED(hr) ? hr : CheckChildMode(mode, stream);
}

void FillStat(STATSTG* stat, const std::string& name, DWORD grfStatFlag) {
    // The text is a task-memory block that the caller of Stat frees. It is null when the caller
    // declined the name and also when the allocation fails.
    stat->pwcsName = (grfStatFlag & STATFLAG_NONAME) != 0 ? nullptr : TaskString(name);
}

// An element under another name: a shallow copy of its committed form.
ElemPtr Renamed(const ElemPtr& elem, const Name& name) {
    // The name is set on a copy because other snapshots may share the original. The child map is a
    // shared pointer, so renaming a large storage copies one Elem and not its tree.
    auto copy = std::make_shared<Elem>(*elem);
    copy->meta.name = name;
    return copy;
}

// IID_IStorage leaves out storages and IID_IStream streams; other ids have no effect. A null id
// array is skipped whatever its count says.
bool Excluded(std::u16string_view key, DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude,
              Kind kind) {
    for (DWORD i = 0; rgiidExclude != nullptr && i < ciidExclude; ++i) {
        if ((rgiidExclude[i] == IID_IStorage && kind != Kind::Stream) ||
            (rgiidExclude[i] == IID_IStream && kind == Kind::Stream))
            return true;
    }
    for (SNB name = snbExclude; name != nullptr && *name != nullptr; ++name) {
        // Listed names go through MakeName so that they are compared by key, as elements are
        // looked up. An entry that is not a valid name can match nothing and is passed over.
        Name n;
        if (SUCCEEDED(MakeName(*name, &n)) && n.key.view() == key)
            return true;
    }
    return false;
}

} // namespace

LPOLESTR TaskString(const std::string& text) {
    // The extra byte holds the terminator, which the copy from c_str() includes: "abc" takes 4
    // bytes.
    auto* block = static_cast<char*>(CoTaskMemAlloc(text.size() + 1));
    if (block != nullptr)
        std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
}

// ---- life ----

StorageImpl::StorageImpl(std::unique_ptr<RootState> root, ElemPtr image, DWORD mode,
                         std::shared_ptr<PageStore> store)
    : mode_(mode), transacted_((mode & STGM_TRANSACTED) != 0), root_(std::move(root)) {
    store_ = std::move(store);
    // Image and written start as the same pointer. CommitRoot compares them by identity, not
    // content, to learn whether the file is behind the image.
    root_->image = image;
    root_->written = image;
    base_ = image;
    work_ = WNode::FromElem(image);
}

StorageImpl::StorageImpl(StorageImpl* parent, std::shared_ptr<WNode> node, DWORD mode)
    : mode_(mode), transacted_((mode & STGM_TRANSACTED) != 0) {
    parent_ = parent;
    node_ = std::move(node);
    // Counts this handle as an open of the element. LeaveParent or Invalidate takes it back, and
    // exactly one of them must run, or the element stays locked or is freed too early.
    ++node_->openCount;
    store_ = parent->store_;
    // A transacted storage works on a tree built from a snapshot of the node, so its changes stay
    // out of the parent's view until Commit. A direct one leaves base_ and work_ empty.
    if (transacted_) {
        base_ = node_->Freeze();
        work_ = WNode::FromElem(base_);
    }
    // The list holds plain pointers, so a handle has to leave it before it is deleted; LeaveParent
    // sees to that.
    parent->children_.push_back(this);
}

StorageImpl::~StorageImpl() = default;

// Answers null for a storage of another implementation, which CopyTo and MoveElementTo then refuse
// because they need its tree.
StorageImpl* StorageImpl::From(IStorage* storage) {
    return dynamic_cast<StorageImpl*>(storage);
}

// The order matters for a root: the last write comes while the tree, the registration and the lock
// are still held, then the handles below are cut off, and only then are the path and the lock
// given up for others to take.
void StorageImpl::FinalRelease() {
    if (root_) {
        RootState& r = *root_;
        if (!reverted_ && !transacted_ && r.kind == RootKind::File && !r.readOnly) {
            // A direct root writes what changed when it goes; there is nobody left to
            // tell of a failure.
            if (work_->dirty || r.image != r.written || !r.fileExists)
                CommitRoot();
        }
        InvalidateChildren();
        if (r.registered)
            UnregisterOpenFile(r.path);
        ReleaseLock(&r.lock);
        // Deletes only a file this root made itself, so a file that was there before and was not
        // replaced by a creation survives a failed or missing save.
        if (r.deleteOnRelease && r.createdFile && !r.path.empty())
            ::unlink(r.path.c_str());
    } else if (!reverted_) {
        // A storage that was reverted is already out of its parent's list and has no node left, so
        // it goes straight to the delete.
        InvalidateChildren();
        LeaveParent();
    }
    delete this;
}

// The count drops first, so that the node no longer counts as open when its parent is asked to let
// it go. node_ keeps the node alive through the call.
void Handle::LeaveParent() {
    --node_->openCount;
    if (parent_ != nullptr)
        parent_->RemoveChild(this);
    if (node_->parent != nullptr)
        node_->parent->DropIfUnchanged(node_.get());
}

// Cuts the handle off while its owner still holds a reference: the object lives on and answers
// STG_E_REVERTED. Callers have taken it out of the parent's list already, so it does not call
// RemoveChild. A second call does nothing.
void StorageImpl::Invalidate() {
    if (reverted_)
        return;
    reverted_ = true;
    InvalidateChildren();
    // A root has no node; for the others this gives back the open counted in the constructor.
    if (node_) {
        --node_->openCount;
        node_.reset();
    }
    work_.reset();
    base_.reset();
    parent_ = nullptr;
}

void StorageImpl::InvalidateChildren() {
    std::vector<Handle*> children;
    // The list is emptied before the walk, so nothing that happens during an invalidation can
    // change the vector being iterated.
    children.swap(children_);
    for (Handle* child : children) {
        child->parent_ = nullptr;
        child->Invalidate();
    }
}

// Handles are matched by the address of their node, not by name. The list is split and put back
// before the first Invalidate, for the same reason as in InvalidateChildren.
void StorageImpl::InvalidateOpenOn(const WNode* node) {
    std::vector<Handle*> keep;
    std::vector<Handle*> gone;
    for (Handle* child : children_)
        (child->Node().get() == node ? gone : keep).push_back(child);
    children_.swap(keep);
    for (Handle* child : gone) {
        child->parent_ = nullptr;
        child->Invalidate();
    }
}

void StorageImpl::RemoveChild(Handle* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

bool StorageImpl::CanWrite() const {
    // Below a root opened for reading, every change still stays in memory; only the
    // writing of the file is refused. Other storages opened for reading take no changes.
    return root_ != nullptr || Writes(mode_);
}

// ---- elements ----

// A new child element, made and put in place after the checks: a valid name and mode, a
// writable storage, an element of that name replaced only under STGM_CREATE and only while it
// is closed, and a storage no deeper than the format allows.
HRESULT StorageImpl::NewChild(LPCOLESTR pwcsName, DWORD grfMode, bool stream, std::shared_ptr<WNode>* child) {
    Name name;
    if (const HRESULT hr = CheckChild(pwcsName, grfMode, stream, &name); FAILED(hr))
        return hr;
    if (!CanWrite())
        return STG_E_ACCESSDENIED;
    WNode* dir = Dir();
    // Without STGM_CREATE an existing element stops the call here, before it is loaded. With it, a
    // closed element is replaced by the Put at the end, whether it was a stream or a storage.
    if (dir->Has(name.key)) {
        if ((grfMode & STGM_CREATE) == 0)
            return STG_E_FILEALREADYEXISTS;
        if (dir->Load(name.key)->openCount > 0)
            return STG_E_ACCESSDENIED;
    }
    if (!stream) {
        // Starts at 1 for the new storage and adds one for each node from here up the parent
        // chain. A storage made directly in a root thus has depth 2. Streams are not counted.
        int depth = 1;
        for (const WNode* n = dir; n != nullptr; n = n->parent)
            ++depth;
        if (depth > kMaxDepth)
            return STG_E_DOCFILETOOLARGE;
    }
    *child = stream ? WNode::NewStream(name) : WNode::NewStorage(name);
    // The first change to the tree; each refusal above returns with the directory's elements as
    // they were.
    dir->Put(*child);
    return S_OK;
}

HRESULT StorageImpl::FindChildToOpen(LPCOLESTR pwcsName, DWORD grfMode, bool stream,
                                     std::shared_ptr<WNode>* child) {
    Key key;
    HRESULT hr = CheckChild(pwcsName, grfMode, stream, &key);
    if (FAILED(hr))
        return hr;
    // Creation has its own call, so the flag is an error here and not ignored.
    if ((grfMode & STGM_CREATE) != 0)
        return STG_E_INVALIDFLAG;
    if (Writes(grfMode) && !CanWrite())
        return STG_E_ACCESSDENIED;
    WNode* dir = Dir();
    auto node = dir->Load(key.view());
    if (!node)
        return STG_E_FILENOTFOUND;
    // An element of the other kind is answered as missing, so opening a stream by a storage's name
    // gives STG_E_FILENOTFOUND. The node was loaded just for this look and is dropped again unless
    // it carries changes.
    if ((node->kind == Kind::Stream) != stream) {
        dir->DropIfUnchanged(node.get());
        return STG_E_FILENOTFOUND;
    }
    if (node->openCount > 0)
        return STG_E_ACCESSDENIED;
    // The content is checked before a handle exists, so damage it finds is answered by the open
    // and not by a later read.
    if (stream && node->content) {
        hr = node->content->Check();
        if (FAILED(hr)) {
            dir->DropIfUnchanged(node.get());
            return hr;
        }
    }
    *child = std::move(node);
    return S_OK;
}

void StorageImpl::HandOn(const std::shared_ptr<WNode>& node, DWORD mode, IStream** out) {
    *out = new StreamImpl(this, node, mode, store_);
}

void StorageImpl::HandOn(const std::shared_ptr<WNode>& node, DWORD mode, IStorage** out) {
    *out = new StorageImpl(this, node, mode);
}

// Whether a stream or a storage is meant follows from the type of `out` at compile time, which
// also selects the HandOn overload.
template <class Object>
HRESULT StorageImpl::HandOutChild(Object** out, ChildStep step, LPCOLESTR name, DWORD mode) {
    return HandOut(out, reverted_, [&]() -> HRESULT {
        // Refusal is a step inside HandOut, not an early return in the callers, so that the out
        // pointer is cleared and a null pointer or a reverted storage is reported first.
        if (step == ChildStep::Refuse)
            return STG_E_INVALIDPARAMETER;
        constexpr bool stream = std::is_same_v<Object, IStream>;
        std::shared_ptr<WNode> node;
        const HRESULT hr = step == ChildStep::Create ? NewChild(name, mode, stream, &node)
                                                     : FindChildToOpen(name, mode, stream, &node);
        if (SUCCEEDED(hr))
            HandOn(node, mode, out);
        return hr;
    });
}

HRESULT StorageImpl::CreateStream(LPCOLESTR pwcsName, DWORD grfMode, DWORD, DWORD, IStream** ppstm) {
    return HandOutChild(ppstm, ChildStep::Create, pwcsName, grfMode);
}

HRESULT StorageImpl::OpenStream(LPCOLESTR pwcsName, void* reserved1, DWORD grfMode, DWORD reserved2,
                                IStream** ppstm) {
    // A reserved argument that is set turns the open into a refusal; the create calls ignore
    // theirs.
    const bool reserved = reserved1 != nullptr || reserved2 != 0;
    return HandOutChild(ppstm, reserved ? ChildStep::Refuse : ChildStep::Open, pwcsName, grfMode);
}

HRESULT StorageImpl::CreateStorage(LPCOLESTR pwcsName, DWORD grfMode, DWORD, DWORD, IStorage** ppstg) {
    return HandOutChild(ppstg, ChildStep::Create, pwcsName, grfMode);
}

HRESULT StorageImpl::OpenStorage(LPCOLESTR pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                                 DWORD reserved, IStorage** ppstg) {
    // Priority storages and exclusion lists are not supported when opening, so passing either is
    // an invalid parameter.
    const bool unsupported = pstgPriority != nullptr || snbExclude != nullptr || reserved != 0;
    return HandOutChild(ppstg, unsupported ? ChildStep::Refuse : ChildStep::Open, pwcsName, grfMode);
}

HRESULT StorageImpl::DestroyElement(LPCOLESTR pwcsName) {
    if (reverted_)
        return STG_E_REVERTED;
    Name name;
    HRESULT hr = MakeName(pwcsName, &name);
    if (FAILED(hr))
        return hr;
    if (!CanWrite())
        return STG_E_ACCESSDENIED;
    WNode* dir = Dir();
    if (!dir->Has(name.key))
        return STG_E_FILENOTFOUND;
    // An element destroyed while open: its handles are reverted.
    const auto it = dir->loaded.find(name.key);
    // An open element is necessarily loaded, so looking among the loaded nodes finds it without
    // reading anything in. The handles go before the node is removed, since they are found by its
    // address.
    if (it != dir->loaded.end() && it->second->openCount > 0)
        InvalidateOpenOn(it->second.get());
    dir->Remove(name.key);
    return S_OK;
}

HRESULT StorageImpl::RenameElement(LPCOLESTR pwcsOldName, LPCOLESTR pwcsNewName) try {
    if (reverted_)
        return STG_E_REVERTED;
    Name from;
    Name to;
    if (const HRESULT hr = MakeNames(pwcsOldName, pwcsNewName, &from, &to); FAILED(hr))
        return hr;
    if (!CanWrite())
        return STG_E_ACCESSDENIED;
    WNode* dir = Dir();
    if (!dir->Has(from.key))
        return STG_E_FILENOTFOUND;
    // The same key is allowed so that a rename can change just the case, such as "Data" to "DATA";
    // any other existing name blocks it.
    if (to.key != from.key && dir->Has(to.key))
        return STG_E_ACCESSDENIED;
    auto node = dir->Load(from.key);
    if (node->openCount > 0)
        return STG_E_ACCESSDENIED;
    // The node leaves the directory under its old key before its name changes, and goes back in
    // under the new one. Changing the name in place would leave it filed under the old key.
    dir->Remove(from.key);
    node->meta.name = to;
    // Marked as changed because the new name exists nowhere but in memory until a commit.
    node->MarkDirty();
    dir->Put(node);
    return S_OK;
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

// A null name means this storage itself. The access time is accepted and ignored, and a null time
// leaves the stored one as it is.
HRESULT StorageImpl::SetElementTimes(LPCOLESTR pwcsName, const FILETIME* pctime, const FILETIME*,
                                     const FILETIME* pmtime) {
    if (reverted_)
        return STG_E_REVERTED;
    if (!CanWrite())
        return STG_E_ACCESSDENIED;
    WNode* target = Dir();
    // Holds the loaded child for the rest of the call, as `target` is a plain pointer.
    std::shared_ptr<WNode> keep;
    if (pwcsName != nullptr) {
        Name name;
        const HRESULT hr = MakeName(pwcsName, &name);
        if (FAILED(hr))
            return hr;
        keep = Dir()->Load(name.key);
        if (!keep)
            return STG_E_FILENOTFOUND;
        // An open storage may be transacted and work on its own copy of these times, so it is
        // refused. Streams are never transacted and may be open.
        if (keep->openCount > 0 && !keep->IsStream())
            return STG_E_ACCESSDENIED;
        target = keep.get();
    }
    if (pctime != nullptr)
        target->meta.ctime = *pctime;
    if (pmtime != nullptr)
        target->meta.mtime = *pmtime;
    target->MarkDirty();
    return S_OK;
}

HRESULT StorageImpl::SetClass(REFCLSID clsid) {
    if (reverted_)
        return STG_E_REVERTED;
    if (!CanWrite())
        return STG_E_ACCESSDENIED;
    Dir()->meta.clsid = clsid;
    Dir()->MarkDirty();
    return S_OK;
}

HRESULT StorageImpl::SetStateBits(DWORD grfStateBits, DWORD grfMask) {
    if (reverted_)
        return STG_E_REVERTED;
    if (!CanWrite())
        return STG_E_ACCESSDENIED;
    WNode* dir = Dir();
    // Bits outside the mask keep their value and those inside take the new one. With 0x5 stored,
    // new bits 0x2 and mask 0x3, 0x4 is kept and 0x2 added, giving 0x6.
    dir->meta.stateBits = (dir->meta.stateBits & ~grfMask) | (grfStateBits & grfMask);
    dir->MarkDirty();
    return S_OK;
}

HRESULT StorageImpl::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
    if (pstatstg == nullptr)
        return STG_E_INVALIDPOINTER;
    if (reverted_)
        return STG_E_REVERTED;
    const Meta& meta = Dir()->meta;
    *pstatstg = STATSTG();
    // A root answers the path of its file and other storages their element name. A temporary root
    // was given no path, so its name is an empty string. The size and access time keep the zero or
    // default from the reset above.
    FillStat(pstatstg, root_ ? root_->path : std::string(meta.name.utf8.view()), grfStatFlag);
    pstatstg->type = STGTY_STORAGE;
    pstatstg->ctime = meta.ctime;
    pstatstg->mtime = meta.mtime;
    pstatstg->grfMode = mode_;
    pstatstg->clsid = meta.clsid;
    pstatstg->grfStateBits = meta.stateBits;
    return S_OK;
}

HRESULT StorageImpl::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** ppenum) {
    return HandOut(ppenum, reverted_, [&]() -> HRESULT {
        // The listing is copied into plain items now, so elements added, renamed or destroyed
        // later do not disturb an enumerator already handed out.
        auto items = std::make_shared<std::vector<EnumImpl::Item>>();
        Dir()->List([&](const WNode::Listing& l) {
            EnumImpl::Item item;
            item.name = std::string(l.meta->name.utf8.view());
            item.type = l.kind == Kind::Stream ? STGTY_STREAM : STGTY_STORAGE;
            item.size = l.size;
            item.ctime = l.meta->ctime;
            item.mtime = l.meta->mtime;
            item.clsid = l.meta->clsid;
            item.stateBits = l.meta->stateBits;
            items->push_back(std::move(item));
        });
        *ppenum = new EnumImpl(std::move(items));
        return S_OK;
    });
}

// ---- copies ----

// A merge that would replace or merge into an element that is open is refused before
// anything changes.
HRESULT StorageImpl::MergeCheck(const WNode& dest, const ChildMap& source,
                                const std::vector<bool>* skip) const {
    // `skip` runs parallel to the source map, one flag per element in map order, so the index has
    // to advance for skipped elements too.
    std::size_t index = 0;
    for (const auto& [key, elem] : source) {
        const bool skipped = skip != nullptr && (*skip)[index];
        ++index;
        if (skipped)
            continue;
        const auto it = dest.loaded.find(key);
        // An element that is not loaded cannot be open, so there is nothing to refuse and no need
        // to read it in.
        if (it == dest.loaded.end())
            continue;
        if (it->second->openCount > 0)
            return STG_E_ACCESSDENIED;
    }
    return S_OK;
}

// Changes the destination without checking for open elements, so MergeCheck must have passed over
// the same trees first. The source is frozen and stays as it is.
void StorageImpl::MergeApply(WNode* dest, const ChildMap& source, const std::vector<bool>* skip) {
    std::size_t index = 0;
    for (const auto& [key, elem] : source) {
        const bool skipped = skip != nullptr && (*skip)[index];
        ++index;
        if (skipped)
            continue;
        Kind kind;
        // Only a storage meeting a storage is merged. In the other cases, such as a stream meeting
        // a storage of the same name, the source element replaces what is there.
        if (!elem->IsStream() && dest->Has(key, &kind) && kind != Kind::Stream) {
            // Storages merge: the destination keeps what the source does not have.
            auto into = dest->Load(key);
            // The class id follows the source, while the state bits and times of the destination
            // storage stay.
            into->meta.clsid = elem->meta.clsid;
            into->MarkDirty();
            // Exclusions apply to the top level alone, so below it no flags are passed and
            // everything is copied.
            MergeApply(into.get(), *elem->children, nullptr);
            continue;
        }
        auto node = WNode::FromElem(elem);
        dest->Put(node);
    }
}

HRESULT StorageImpl::CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude,
                            IStorage* pstgDest) try {
    if (pstgDest == nullptr)
        return STG_E_INVALIDPOINTER;
    if (reverted_)
        return STG_E_REVERTED;
    StorageImpl* dest = From(pstgDest);
    if (dest == nullptr)
        return STG_E_INVALIDPARAMETER;
    // Copying a storage onto itself would replace its elements with themselves, so it is refused.
    if (dest == this)
        return STG_E_ACCESSDENIED;
    if (dest->reverted_)
        return STG_E_REVERTED;
    if (!dest->CanWrite())
        return STG_E_ACCESSDENIED;
    // What this storage shows now: its own changes and what its open children committed.
    const ElemPtr snapshot = Dir()->Freeze();
    std::vector<bool> skip;
    skip.reserve(snapshot->children->size());
    // The flags are worked out once from the snapshot and serve both the check and the merge,
    // which walk the same map and so agree on the order.
    for (const auto& [key, elem] : *snapshot->children)
        skip.push_back(Excluded(key, ciidExclude, rgiidExclude, snbExclude, elem->kind));
    // Merging into storages that are open below the destination is refused, whatever
    // the depth; an open element that would be replaced is refused too.
    std::vector<std::pair<const WNode*, const ChildMap*>> checks{{dest->Dir(), snapshot->children.get()}};
    bool top = true;
    // Walks the pairs of storages that would merge before anything is changed, so a refusal deep
    // in the tree leaves the destination untouched. The first pair is the top one; after it the
    // flags no longer apply.
    while (!checks.empty()) {
        auto [d, s] = checks.back();
        checks.pop_back();
        HRESULT hr = MergeCheck(*d, *s, top ? &skip : nullptr);
        if (FAILED(hr))
            return hr;
        std::size_t index = 0;
        for (const auto& [key, elem] : *s) {
            const bool skipped = top && skip[index];
            ++index;
            if (skipped || elem->IsStream())
                continue;
            const auto it = d->loaded.find(key);
            // Goes down only where the destination storage is loaded, because an unloaded one has
            // no open elements below it.
            if (it != d->loaded.end() && !it->second->IsStream())
                checks.emplace_back(it->second.get(), elem->children.get());
        }
        top = false;
    }
    WNode* into = dest->Dir();
    // The class id of the storage itself is copied along with its elements; its state bits are
    // not.
    into->meta.clsid = snapshot->meta.clsid;
    into->MarkDirty();
    MergeApply(into, *snapshot->children, &skip);
    return S_OK;
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

HRESULT StorageImpl::MoveElementTo(LPCOLESTR pwcsName, IStorage* pstgDest, LPCOLESTR pwcsNewName,
                                   DWORD grfFlags) try {
    if (pstgDest == nullptr)
        return STG_E_INVALIDPOINTER;
    if (reverted_)
        return STG_E_REVERTED;
    if (grfFlags != STGMOVE_MOVE && grfFlags != STGMOVE_COPY)
        return STG_E_INVALIDFLAG;
    Name from;
    Name to;
    if (const HRESULT hr = MakeNames(pwcsName, pwcsNewName, &from, &to); FAILED(hr))
        return hr;
    StorageImpl* dest = From(pstgDest);
    if (dest == nullptr)
        return STG_E_INVALIDPARAMETER;
    if (dest->reverted_)
        return STG_E_REVERTED;
    // A copy just reads its source, so only a move needs write access on both sides.
    if (!dest->CanWrite() || (grfFlags == STGMOVE_MOVE && !CanWrite()))
        return STG_E_ACCESSDENIED;
    WNode* dir = Dir();
    if (!dir->Has(from.key))
        return STG_E_FILENOTFOUND;
    const auto open = dir->loaded.find(from.key);
    // An open element may be copied, in the state its node has now, but not moved, because its
    // handle would be left on a removed node.
    if (grfFlags == STGMOVE_MOVE && open != dir->loaded.end() && open->second->openCount > 0)
        return STG_E_ACCESSDENIED;
    // Source and target are the same element: the move is already done and answers success without
    // a change, while a copy would overwrite its own source.
    if (dest == this && from.key == to.key)
        return grfFlags == STGMOVE_MOVE ? S_OK : STG_E_ACCESSDENIED;
    WNode* target = dest->Dir();
    const auto there = target->loaded.find(to.key);
    // An open target blocks the call; a closed one of that name is replaced by the Put below.
    if (there != target->loaded.end() && there->second->openCount > 0)
        return STG_E_ACCESSDENIED;
    const ElemPtr elem = dir->FreezeChild(from.key);
    target->Put(WNode::FromElem(Renamed(elem, to)));
    // The source goes last, so if memory runs out while the new node is built the element is still
    // in its old place.
    if (grfFlags == STGMOVE_MOVE)
        dir->Remove(from.key);
    return S_OK;
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

// ---- transactions ----

HRESULT StorageImpl::Commit(DWORD grfCommitFlags) try {
    if (reverted_)
        return STG_E_REVERTED;
    // The four defined flags are 1, 2, 4 and 8, together 0xF. They are accepted but change nothing
    // in what follows.
    if ((grfCommitFlags & ~0xFu) != 0)
        return STG_E_INVALIDFLAG;
    if (root_)
        return CommitRoot();
    // A direct storage has nothing to publish, and a transacted one without changes returns before
    // its modification time is touched.
    if (!transacted_ || !work_->dirty)
        return S_OK;
    // Publish to the parent only: its view of this element becomes this level's tree.
    work_->meta.mtime = FileTimeNow();
    // The time is set before the freeze so that the snapshot carries it. The same snapshot then
    // becomes base_, the state a later Revert returns to.
    const ElemPtr frozen = work_->Freeze();
    node_->ResetTo(frozen);
    base_ = frozen;
    work_->Settle();
    return S_OK;
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

HRESULT StorageImpl::CommitRoot() {
    RootState& r = *root_;
    // A clean tree keeps the image pointer it has. Freezing regardless could give a new pointer
    // and make an unchanged root look as if it had to be written.
    if (work_->dirty) {
        work_->meta.mtime = FileTimeNow();
        r.image = work_->Freeze();
        base_ = r.image;
        work_->Settle();
    }
    // Comes before the read-only test, so inside a scope a commit succeeds even on a read-only
    // root, and the refusal waits for FinishScope.
    if (r.inScope || r.kind == RootKind::Temporary)
        return S_OK;
    // The file is refused, yet the image above has taken the changes, so they stay visible through
    // this root.
    if (r.kind == RootKind::Memory || r.readOnly)
        return STG_E_ACCESSDENIED;
    // Nothing was committed since the last write. A root whose file does not exist yet goes on,
    // although its image and the written one may still be the same pointer.
    if (r.fileExists && r.image == r.written)
        return S_OK;
    return WriteFile(nullptr);
}

HRESULT StorageImpl::Revert() try {
    if (reverted_)
        return STG_E_REVERTED;
    if (!transacted_)
        return S_OK;
    // Handles opened below sit on nodes of the tree about to be replaced, so they have to be cut
    // off first.
    InvalidateChildren();
    // A root returns to its image, not to its file: what was committed inside a save scope and
    // never written survives a revert.
    work_ = WNode::FromElem(root_ ? root_->image : base_);
    if (root_)
        base_ = root_->image;
    return S_OK;
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

// Swaps the snapshots held here for the ones the map gives. Each transacted storage keeps a base
// and a tree of its own, so the walk visits the open storages at every depth; a direct one has no
// tree, hence the null test.
void StorageImpl::RebaseTrees(const RebaseMap& map) {
    base_ = map.MapElem(base_);
    if (work_)
        work_->Rebase(map);
    for (Handle* child : children_) {
        if (auto* storage = dynamic_cast<StorageImpl*>(child))
            storage->RebaseTrees(map);
    }
}

// ---- save scopes ----

HRESULT StorageImpl::BeginScope() {
    if (reverted_)
        return STG_E_REVERTED;
    // Storages below a root, and roots that are temporary or in memory, have no file for a scope
    // to write.
    if (!root_ || root_->kind != RootKind::File)
        return E_INVALIDARG;
    if (root_->inScope)
        return STG_E_INUSE;
    // From here until the scope ends, CommitRoot stops after updating the image.
    root_->inScope = true;
    return S_OK;
}

HRESULT StorageImpl::FinishScope(bool* createdFile) try {
    *createdFile = false;
    // The scope ends before anything can fail, so after a failed save the root commits normally
    // and a new scope can begin.
    root_->inScope = false;
    if (reverted_)
        return STG_E_REVERTED;
    if (root_->readOnly)
        return STG_E_ACCESSDENIED;
    // Unlike CommitRoot, this does not test for an unchanged image, so finishing a scope asks for
    // a write even if no item committed anything.
    return WriteFile(createdFile);
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

void StorageImpl::AbandonScope() {
    // The image keeps what was committed in the scope and so differs from the written one, which
    // makes the next commit outside a scope write it.
    root_->inScope = false;
}

} // namespace ole::detail
