// The page engine's object store: kinds, handles, the tree and attribute checks.

#include "engines/pagewin/model/attribute_schema.h"
#include "engines/pagewin/model/object_store.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using pagewin::Handle;
using pagewin::Kind;
using pagewin::ObjectStore;

// Works on ObjectStore and the attribute schema directly, with no window or engine entry in
// between. Create hands out a handle, links the object under its parent and fills in the
// attributes the schema lists for its kind; Find, KindOf and the attribute calls then go by that
// handle. Handle 0 stands for no object throughout. Handles are unique across stores, not just
// within one, so a handle kept too long cannot come to name a newer object.
TEST(ObjectStore, CreatesObjectsOfTheKnownKindsOnly) {
    ObjectStore store;
    // Runs past both ends of the known range, 1 to 14. With 11 left out, 13 objects are made,
    // which is the count checked below.
    for (int number = 0; number <= 16; ++number) {
        const Kind kind = static_cast<Kind>(number);
        const bool known = number >= 1 && number <= 14 && number != 11; // 11: foreign objects
        const Handle object = store.Create(kind, 0);
        EXPECT_EQ(object != 0, known) << number;
        // A refused Create gives 0, and asking for the kind of 0 gives None.
        EXPECT_EQ(store.KindOf(object), known ? kind : Kind::None) << number;
    }
    EXPECT_EQ(store.Count(), 13u);
    EXPECT_EQ(store.Create(Kind::Text, 0x7FFFFFF0), 0u); // no such parent
    EXPECT_EQ(store.Count(), 13u);
}

TEST(ObjectStore, NewObjectsStartWithTheirKindsAttributes) {
    ObjectStore store;
    const Handle page = store.Create(Kind::Page, 0);
    const Handle text = store.Create(Kind::Text, page);
    EXPECT_EQ(store.Find(page)->attributes.size(), pagewin::AttributesOf(Kind::Page).size());
    // The 0u matters: values carry their type, and this one must compare as an unsigned number.
    EXPECT_EQ(store.Find(page)->attributes.at(pagewin::kPageDataLink), pagewin::AttributeValue(0u));
    const auto& attributes = store.Find(text)->attributes;
    EXPECT_EQ(attributes.size(), pagewin::AttributesOf(Kind::Text).size());
    for (const pagewin::AttributeSpec& row : pagewin::AttributesOf(Kind::Text)) {
        // The text's own attributes, and its place on the page that any drawn object has.
        EXPECT_TRUE(pagewin::KindOfCode(row.code) == Kind::Text || row.code == pagewin::kRectangle);
        // Stops the test before at(), which would throw for a missing code.
        ASSERT_EQ(attributes.count(row.code), 1u) << std::hex << row.code;
        EXPECT_EQ(attributes.at(row.code), row.initial);
        pagewin::AttributeValue initial = row.initial;
        // A starting value must itself be one the schema accepts.
        EXPECT_EQ(pagewin::CheckValue(row, initial), pagewin::kResultOk) << std::hex << row.code;
    }
}

TEST(ObjectStore, HandlesAreNeverReused) {
    // Outlives the first store, so its handles can be compared with those of the second.
    std::set<Handle> seen;
    {
        ObjectStore store;
        for (int i = 0; i < 50; ++i) {
            const Handle object = store.Create(Kind::Line, 0);
            EXPECT_TRUE(seen.insert(object).second);
            // Destroys every second object, leaving 25 for Clear, so handles freed in either way
            // are covered.
            if (i % 2)
                store.Destroy(object);
        }
        store.Clear();
        EXPECT_EQ(store.Count(), 0u);
    }
    ObjectStore other;
    // A new store must not start counting again, even though the first one is gone.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(seen.insert(other.Create(Kind::Fill, 0)).second);
    EXPECT_TRUE(seen.insert(ObjectStore::NewHandle()).second);
    EXPECT_EQ(seen.count(0), 0u);
}

TEST(ObjectStore, DestroyRemovesTheSubtreeAndTheParentsLink) {
    ObjectStore store;
    const Handle page = store.Create(Kind::Page, 0);
    const Handle graph = store.Create(Kind::Graph, page);
    const Handle plot = store.Create(Kind::Plot, graph);
    const Handle data = store.Create(Kind::PlotData, plot);
    const Handle axis = store.Create(Kind::Axis, graph);
    const Handle title = store.Create(Kind::Text, page);
    // Depth first, each parent before its children and siblings in order of creation; the starting
    // object itself is not listed.
    EXPECT_EQ(store.Descendants(page), (std::vector<Handle>{graph, plot, data, axis, title}));
    EXPECT_EQ(store.Find(graph)->parent, page);
    EXPECT_EQ(store.Find(page)->children, (std::vector<Handle>{graph, title}));

    EXPECT_TRUE(store.Destroy(graph));
    for (Handle gone : {graph, plot, data, axis})
        EXPECT_EQ(store.Find(gone), nullptr);
    EXPECT_EQ(store.Find(page)->children, (std::vector<Handle>{title}));
    EXPECT_EQ(store.Descendants(page), (std::vector<Handle>{title}));
    // Of six objects the graph took four with it, leaving the page and its title.
    EXPECT_EQ(store.Count(), 2u);
    // A handle already destroyed is refused without harm, as is 0.
    EXPECT_FALSE(store.Destroy(graph));
    EXPECT_FALSE(store.Destroy(0));
    EXPECT_TRUE(store.Descendants(graph).empty());
}

TEST(ObjectStore, AttributesAreTypedAndChecked) {
    ObjectStore store;
    const Handle text = store.Create(Kind::Text, 0);
    const Handle line = store.Create(Kind::Line, 0);
    pagewin::AttributeValue value;

    EXPECT_EQ(store.SetAttribute(text, pagewin::kTextFace, std::string("Liberation Mono")),
              pagewin::kResultOk);
    ASSERT_EQ(store.GetAttribute(text, pagewin::kTextFace, value), pagewin::kResultOk);
    EXPECT_EQ(value, pagewin::AttributeValue(std::string("Liberation Mono")));
    // A value of the wrong type, or text with a zero byte inside, is refused.
    EXPECT_EQ(store.SetAttribute(text, pagewin::kTextFace, std::uint32_t{5}), pagewin::kErrorBadValue);
    // The length of 3 is needed: without it the string would end at the zero byte and be a plain
    // "A".
    EXPECT_EQ(store.SetAttribute(text, pagewin::kTextFace, std::string("A\0B", 3)), pagewin::kErrorBadValue);
    EXPECT_EQ(store.SetAttribute(text, pagewin::kTextSize, std::string("12")), pagewin::kErrorBadValue);
    // The refused writes must have left the earlier face in place.
    ASSERT_EQ(store.GetAttribute(text, pagewin::kTextFace, value), pagewin::kResultOk);
    EXPECT_EQ(value, pagewin::AttributeValue(std::string("Liberation Mono")));

    // An on/off attribute accepts any nonzero number but keeps it as 1, so 9 reads back as 1.
    EXPECT_EQ(store.SetAttribute(text, pagewin::kTextItalic, std::uint32_t{9}), pagewin::kResultOk);
    ASSERT_EQ(store.GetAttribute(text, pagewin::kTextItalic, value), pagewin::kResultOk);
    EXPECT_EQ(value, pagewin::AttributeValue(std::uint32_t{1}));

    // The code exists, but belongs to text; on a line object it is unknown for reading and writing
    // alike.
    EXPECT_EQ(store.SetAttribute(line, pagewin::kTextSize, std::uint32_t{100}), pagewin::kErrorUnknownCode);
    EXPECT_EQ(store.GetAttribute(line, pagewin::kTextSize, value), pagewin::kErrorUnknownCode);
    EXPECT_EQ(store.SetAttribute(0, pagewin::kTextSize, std::uint32_t{100}), pagewin::kErrorNoObject);
}

TEST(AttributeSchema, CodesBelongToTheirKind) {
    EXPECT_EQ(pagewin::AttributeCode(Kind::Text, 0x11), pagewin::kTextSize);
    EXPECT_EQ(pagewin::KindOfCode(0x906), Kind::PlotData);
    // A code without a row gives null, which is why the next lookup is asserted before it is
    // dereferenced.
    EXPECT_EQ(pagewin::FindAttribute(0x5FF), nullptr);
    ASSERT_NE(pagewin::FindAttribute(pagewin::kTextRotation), nullptr);
    EXPECT_EQ(pagewin::FindAttribute(pagewin::kTextRotation)->code, pagewin::kTextRotation);
    // A kind may have no attributes at all; the list is then empty.
    EXPECT_TRUE(pagewin::AttributesOf(Kind::Embedded).empty());
}
