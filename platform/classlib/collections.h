#pragma once
// The class library's lists: CObList (object pointers), CPtrList (plain pointers) and
// CStringList, walked with POSITION values:
//
//     for (POSITION pos = list.GetHeadPosition(); pos;) {
//         CObject* item = list.GetNext(pos);
//         ...
//     }
//
// A POSITION stays valid until its element is removed. The block size of the constructors
// is accepted for compatibility; memory is taken per element.

#include "platform/classlib/object.h"
#include "platform/classlib/string.h"

struct CorvidaListPosition;
using POSITION = CorvidaListPosition*;

template <typename T>
class CTypedListBase {
public:
    explicit CTypedListBase(int nBlockSize = 10) { (void)nBlockSize; }
    ~CTypedListBase() { RemoveAll(); }
    CTypedListBase(const CTypedListBase&) = delete;
    CTypedListBase& operator=(const CTypedListBase&) = delete;

    int GetCount() const { return count_; }
    int GetSize() const { return count_; }
    BOOL IsEmpty() const { return count_ == 0; }

    // The list must not be empty.
    T& GetHead() { return head_->value; }
    const T& GetHead() const { return head_->value; }
    T& GetTail() { return tail_->value; }
    const T& GetTail() const { return tail_->value; }
    T RemoveHead() {
        T value = head_->value;
        Unlink(head_);
        return value;
    }
    T RemoveTail() {
        T value = tail_->value;
        Unlink(tail_);
        return value;
    }

    POSITION AddHead(const T& value) { return InsertBefore(GetHeadPosition(), value); }
    POSITION AddTail(const T& value) { return InsertAfter(GetTailPosition(), value); }

protected:
    // A list may be added to itself: only the elements it had are walked.
    void AddHeadList(const CTypedListBase* pNewList) {
        POSITION pos = pNewList->GetTailPosition();
        for (int n = pNewList->GetCount(); n > 0; --n)
            AddHead(pNewList->GetPrev(pos));
    }
    void AddTailList(const CTypedListBase* pNewList) {
        POSITION pos = pNewList->GetHeadPosition();
        for (int n = pNewList->GetCount(); n > 0; --n)
            AddTail(pNewList->GetNext(pos));
    }

public:
    void RemoveAll() {
        while (head_)
            Unlink(head_);
    }

    POSITION GetHeadPosition() const { return ToPos(head_); }
    POSITION GetTailPosition() const { return ToPos(tail_); }
    // The element at rPosition; rPosition moves on (null after the last).
    T& GetNext(POSITION& rPosition) {
        Node* node = FromPos(rPosition);
        rPosition = ToPos(node->next);
        return node->value;
    }
    const T& GetNext(POSITION& rPosition) const {
        const Node* node = FromPos(rPosition);
        rPosition = ToPos(node->next);
        return node->value;
    }
    T& GetPrev(POSITION& rPosition) {
        Node* node = FromPos(rPosition);
        rPosition = ToPos(node->prev);
        return node->value;
    }
    const T& GetPrev(POSITION& rPosition) const {
        const Node* node = FromPos(rPosition);
        rPosition = ToPos(node->prev);
        return node->value;
    }
    T& GetAt(POSITION position) { return FromPos(position)->value; }
    const T& GetAt(POSITION position) const { return FromPos(position)->value; }
    void SetAt(POSITION pos, const T& value) { FromPos(pos)->value = value; }
    void RemoveAt(POSITION position) { Unlink(FromPos(position)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, const T& value) {
        Node* next = position ? FromPos(position) : head_;
        Node* node = new Node{value, next ? next->prev : tail_, next};
        Link(node);
        return ToPos(node);
    }
    POSITION InsertAfter(POSITION position, const T& value) {
        Node* prev = position ? FromPos(position) : tail_;
        Node* node = new Node{value, prev, prev ? prev->next : nullptr};
        Link(node);
        return ToPos(node);
    }

    // The first element equal to value after startAfter (from the head when null).
    POSITION Find(const T& value, POSITION startAfter = nullptr) const {
        const Node* node = startAfter ? FromPos(startAfter)->next : head_;
        for (; node; node = node->next)
            if (node->value == value)
                return ToPos(node);
        return nullptr;
    }
    // The position of the element of index nIndex (from 0), null when out of range.
    POSITION FindIndex(int nIndex) const {
        if (nIndex < 0 || nIndex >= count_)
            return nullptr;
        const Node* node = head_;
        while (nIndex-- > 0)
            node = node->next;
        return ToPos(node);
    }

private:
    struct Node {
        T value;
        Node* prev;
        Node* next;
    };

    static POSITION ToPos(const Node* node) { return reinterpret_cast<POSITION>(const_cast<Node*>(node)); }
    static Node* FromPos(POSITION pos) { return reinterpret_cast<Node*>(pos); }

    void Link(Node* node) {
        (node->prev ? node->prev->next : head_) = node;
        (node->next ? node->next->prev : tail_) = node;
        ++count_;
    }
    void Unlink(Node* node) {
        (node->prev ? node->prev->next : head_) = node->next;
        (node->next ? node->next->prev : tail_) = node->prev;
        --count_;
        delete node;
    }

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int count_ = 0;
};

class CObList : public CObject, public CTypedListBase<CObject*> {
    DECLARE_DYNAMIC(CObList)
public:
    explicit CObList(int nBlockSize = 10) : CTypedListBase<CObject*>(nBlockSize) {}
    using CTypedListBase<CObject*>::AddHead;
    using CTypedListBase<CObject*>::AddTail;
    // Adds the elements of another list.
    void AddHead(CObList* pNewList) { this->AddHeadList(pNewList); }
    void AddTail(CObList* pNewList) { this->AddTailList(pNewList); }
};

class CPtrList : public CObject, public CTypedListBase<void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(int nBlockSize = 10) : CTypedListBase<void*>(nBlockSize) {}
    using CTypedListBase<void*>::AddHead;
    using CTypedListBase<void*>::AddTail;
    // Adds the elements of another list.
    void AddHead(CPtrList* pNewList) { this->AddHeadList(pNewList); }
    void AddTail(CPtrList* pNewList) { this->AddTailList(pNewList); }
};

class CStringList : public CObject, public CTypedListBase<CString> {
    DECLARE_DYNAMIC(CStringList)
public:
    explicit CStringList(int nBlockSize = 10) : CTypedListBase<CString>(nBlockSize) {}
    // Also by text.
    using CTypedListBase<CString>::AddHead;
    using CTypedListBase<CString>::AddTail;
    void AddHead(CStringList* pNewList) { this->AddHeadList(pNewList); }
    void AddTail(CStringList* pNewList) { this->AddTailList(pNewList); }
    POSITION AddHead(const char* text) { return AddHead(CString(text)); }
    POSITION AddTail(const char* text) { return AddTail(CString(text)); }
    POSITION Find(const char* text, POSITION startAfter = nullptr) const {
        return CTypedListBase<CString>::Find(CString(text), startAfter);
    }
};
