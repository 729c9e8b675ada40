/*
 * Checks the list classes through their positions: finding, inserting, removing and walking in
 * both directions, and joining whole lists. A position belongs to one element, and null means
 * either not found or past the end. Joined turns a text list into one string, so that a single
 * comparison covers contents and order.
 */
#include "platform/classlib/collections.h"

#include "test_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// GetNext returns the element at the position and then moves on, to null after the last. Each
// element gets a comma, so an empty list gives an empty string.
std::string Joined(const CStringList& list) {
    std::string out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out += list.GetNext(pos).str() + ",";
    return out;
}

} // namespace

TEST(Lists, WalkInsertAndRemove) {
    CStringList list;
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail("b");
    list.AddTail("c");
    list.AddHead("a");
    EXPECT_EQ(Joined(list), "a,b,c,");
    POSITION b = list.Find("b");
    ASSERT_NE(b, nullptr);
    // The position found for "b" still names "b" after an element is inserted before it, so the
    // next call can use it too.
    list.InsertBefore(b, "ab");
    list.InsertAfter(b, "bc");
    EXPECT_EQ(Joined(list), "a,ab,b,bc,c,");
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), "bc");
    EXPECT_EQ(list.FindIndex(5), nullptr);
    // A search with a start position begins after that element, so the only "b" is not found
    // again.
    EXPECT_EQ(list.Find("b", b), nullptr);

    // Removing while walking: take the position, move on, then remove.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // Removing an element ends its position, so GetNext must have moved on before that. Only
        // "ab" and "bc" have two letters and go.
        POSITION current = pos;
        if (list.GetNext(pos).GetLength() == 2)
            list.RemoveAt(current);
    }
    EXPECT_EQ(Joined(list), "a,b,c,");
    EXPECT_EQ(list.RemoveHead(), "a");
    EXPECT_EQ(list.RemoveTail(), "c");
    EXPECT_EQ(list.GetHead(), "b");
    EXPECT_EQ(list.GetTail(), "b");
    // Walking backwards.
    list.AddTail("z");
    POSITION pos = list.GetTailPosition();
    EXPECT_EQ(list.GetPrev(pos), "z");
    EXPECT_EQ(list.GetPrev(pos), "b");
    EXPECT_EQ(pos, nullptr);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(Lists, ObjectAndPointerLists) {
    // The lists hold bare pointers to these stack objects, so they must not delete their elements.
    CTestPoint p1(1, 1), p2(2, 2);
    CObList objects(10);
    objects.AddTail(&p1);
    objects.AddTail(&p2);
    CObList copy;
    copy.AddTail(&objects);
    // Adding a list at the head keeps its order: the result is p1, p2, p1, p2, while adding the
    // elements one by one would put p2 first.
    copy.AddHead(&objects);
    EXPECT_EQ(copy.GetCount(), 4);
    EXPECT_EQ(copy.GetHead(), &p1);
    EXPECT_EQ(copy.GetAt(copy.FindIndex(1)), &p2);
    EXPECT_EQ(copy.Find(&p2), copy.FindIndex(1));
    copy.AddTail(&copy); // a list added to itself doubles
    EXPECT_EQ(copy.GetCount(), 8);
    EXPECT_EQ(copy.GetTail(), &p2);
    copy.SetAt(copy.GetHeadPosition(), &p2);
    EXPECT_EQ(copy.GetHead(), &p2);

    int value = 0;
    CPtrList pointers;
    pointers.AddTail(&value);
    EXPECT_EQ(pointers.GetHead(), &value);
    EXPECT_TRUE(pointers.IsKindOf(RUNTIME_CLASS(CPtrList)));
}
