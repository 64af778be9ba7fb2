/*
 * Feeds hand-built byte streams to readGraph and checks either the objects it returns, looked up
 * by id, or the error it throws. StreamBytes appends one field at a time after a 17-byte stream
 * header whose root id is 1 by default, so a field's byte offset can be worked out by adding
 * sizes. The first two tests also pass their bytes to decodeLevelList, to show that a stream can
 * be well formed and still be refused as a level list. The last test runs a table of damaged
 * streams and compares messages.
 */
#include "game/levels/NrbfReader.h"

#include <gtest/gtest.h>

#include "game/levels/LevelListCodec.h"
#include "game/levels/NrbfError.h"
#include "LevelTestSupport.h"
#include "StreamBytes.h"

namespace orchard::game::nrbf {
namespace {

using testing::StreamBytes;
using R = RecordType;

// StreamBytes::u8 takes a plain byte, and a scoped enum does not convert to one by itself.
constexpr std::uint8_t kInt32 = static_cast<std::uint8_t>(PrimitiveType::Int32);

// An object array of one element holding `element` (already encoded).
std::string objectArrayHolding(std::string_view element) {
    // The element starts at byte 26: 17 for the header, 1 for the record type, 4 for the id and 4
    // for the length. Messages that name an offset inside the element rely on this.
    return StreamBytes().record(R::ArraySingleObject).i32(1).i32(1).raw(element).end();
}

TEST(NrbfReader, ReadsRecordsBeyondTheLevelListIntoTheGraph) {
    // Six slots under object 1: a string with id 2, a double, a two-byte character, a null, a
    // reference back to the string, and a 2 by 3 array with id 3 whose 24 bytes are six 4-byte
    // integers. The double is passed with an explicit length because a literal would end at its
    // first zero byte.
    const std::string bytes = StreamBytes()
                                  .record(R::ArraySingleObject)
                                  .i32(1)
                                  .i32(6)
                                  .record(R::BinaryObjectString)
                                  .i32(2)
                                  .text("fruit")
                                  .record(R::MemberPrimitiveTyped)
                                  .u8(static_cast<std::uint8_t>(PrimitiveType::Double))
                                  .raw(std::string("\x00\x00\x00\x00\x00\x00\xf8\x3f", 8))
                                  .record(R::MemberPrimitiveTyped)
                                  .u8(static_cast<std::uint8_t>(PrimitiveType::Char))
                                  .raw("\xc3\xa9")
                                  .record(R::ObjectNull)
                                  .record(R::MemberReference)
                                  .i32(2)
                                  .record(R::BinaryArray)
                                  .i32(3)
                                  .u8(2)
                                  .i32(2)
                                  .i32(2)
                                  .i32(3)
                                  .u8(static_cast<std::uint8_t>(BinaryType::Primitive))
                                  .u8(kInt32)
                                  .raw(std::string(24, '\x01'))
                                  .end();
    const Graph graph = readGraph(bytes);

    // std::get throws when the object is of another kind, so these lookups check the kind as well
    // as the content.
    const auto& root = std::get<ArrayObject>(graph.object(1));
    // The length counts slots and elements holds index and value pairs for non-null slots: six
    // slots with one null leave five pairs.
    ASSERT_EQ(root.length, 6);
    ASSERT_EQ(root.elements.size(), 5u);
    EXPECT_EQ(std::get<StringObject>(graph.object(2)).text, "fruit");
    // Primitive values are kept as raw bits, so the double is compared as a 64-bit pattern and not
    // as a number.
    EXPECT_EQ(std::get<PrimitiveValue>(root.elements[1].second).bits, 0x3FF8000000000000u);
    EXPECT_EQ(std::get<PrimitiveValue>(root.elements[2].second).text, "\xc3\xa9");
    EXPECT_EQ(root.elements[3].first, 4);  // index 3 is the null
    EXPECT_EQ(std::get<ObjectRef>(root.elements[3].second).id, 2);
    // The length of a rectangular array is the product of its dimensions, 2 * 3 = 6.
    EXPECT_EQ(std::get<ArrayObject>(graph.object(3)).length, 6);
    // The graph reads well, but its root is an array and not a list object, which is a type error
    // and not a format error.
    EXPECT_THROW(decodeLevelList(bytes), LevelListTypeError);
}

// The class record carries no member types, so its integers come with a MemberPrimitiveTyped
// prefix. Its _items reference points forward to object 2, which follows after the library record
// that the array needs. _size and the array length agree, which leaves the null slots as the
// reason for refusal.
TEST(NrbfReader, KeepsLongNullRunsWithoutMemoryAndRejectsThemAsRecordsQuickly) {
    // _size and _items length at the largest count, every slot null: five bytes of nulls.
    const std::string bytes = StreamBytes()
                                  .record(R::SystemClassWithMembers)
                                  .i32(1)
                                  .text("List")
                                  .i32(3)
                                  .text("_items")
                                  .text("_size")
                                  .text("_version")
                                  .record(R::MemberReference)
                                  .i32(2)
                                  .record(R::MemberPrimitiveTyped)
                                  .u8(kInt32)
                                  .i32(0x7FFFFFFF)
                                  .record(R::MemberPrimitiveTyped)
                                  .u8(kInt32)
                                  .i32(0)
                                  .record(R::BinaryLibrary)
                                  .i32(5)
                                  .text("Game")
                                  .record(R::BinaryArray)
                                  .i32(2)
                                  .u8(0)
                                  .i32(1)
                                  .i32(0x7FFFFFFF)
                                  .u8(static_cast<std::uint8_t>(BinaryType::Class))
                                  .text("Map")
                                  .i32(5)
                                  .record(R::ObjectNullMultiple)
                                  .i32(0x7FFFFFFF)
                                  .end();
    const Graph graph = readGraph(bytes);
    EXPECT_EQ(std::get<ArrayObject>(graph.object(2)).length, 0x7FFFFFFF);
    // Null slots leave no entry behind, so memory follows the number of non-null elements and not
    // the declared length.
    EXPECT_TRUE(std::get<ArrayObject>(graph.object(2)).elements.empty());
    // Decoding has to stop at the first null slot; the message names record 1, not the last one.
    testing::expectErrorContaining<LevelListTypeError>([&] { decodeLevelList(bytes); },
                                                       "record 1 of 2147483647 is null");
}

TEST(NrbfReader, RejectsDamagedStreamsNamingTheFault) {
    // Begins with a header and then opens 200 arrays, each the single element of the one before.
    // Ids run from 1 to 200, so no duplicate id can stop the reader first. Nothing closes the
    // chain, so the depth limit must act before the input runs out, or the message would be "cut
    // short".
    std::string deep = StreamBytes().bytes();
    for (int i = 0; i < 200; ++i) {
        deep += StreamBytes::fragment().record(R::ArraySingleObject).i32(i + 1).i32(1).bytes();
    }
    // Offsets in the messages are sums of field sizes: the library id sits at 17 + 1 + 4 + 2 + 4 =
    // 28, and the stray "x" at 17 + 1 + 4 + 2 + 1 = 25. Text lengths use seven bits per byte, so
    // ff ff 03 means 65535 and ff ff ff ff 0f means 4294967295, beyond 31 bits. Dimensions of
    // 0x10000 by 0x10000 multiply to 2^32 elements. The "id 0" case also names 0 as the root, so
    // the id itself is what gets refused.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty input", "", "empty input"},
        {"no stream header", std::string("\x01\x00", 2), "not a serialization stream"},
        {"other version", StreamBytes(1, 2, 0).end(), "unsupported stream version 2.0"},
        {"header only", StreamBytes().bytes(), "cut short"},
        {"cut inside the header", StreamBytes().bytes().substr(0, 9), "cut short"},
        {"unknown record", StreamBytes().u8(0x20).end(), "unknown record type 32 at byte 17"},
        {"remoting call", StreamBytes().record(R::MethodCall).end(), "unexpected MethodCall record"},
        {"reference outside an object", StreamBytes().record(R::MemberReference).i32(1).end(),
         "unexpected MemberReference record"},
        {"header inside an object", objectArrayHolding(std::string(1, '\0')),
         "unexpected SerializedStreamHeader record inside"},
        {"reference to an absent object",
         objectArrayHolding(StreamBytes::fragment().record(R::MemberReference).i32(7).bytes()),
         "reference to object 7 at byte 26, which never appears"},
        {"id used twice",
         StreamBytes()
             .record(R::BinaryObjectString)
             .i32(1)
             .text("a")
             .record(R::BinaryObjectString)
             .i32(1)
             .text("b")
             .end(),
         "object id 1 appears twice"},
        {"id 0", StreamBytes(0).record(R::BinaryObjectString).i32(0).text("a").end(), "object id 0"},
        {"class of an absent object", StreamBytes().record(R::ClassWithId).i32(1).i32(9).end(),
         "refers to the class of object 9, which has not appeared"},
        {"library never given", StreamBytes().record(R::ClassWithMembers).i32(1).text("C").i32(0).i32(4).end(),
         "use of library 4 at byte 28, which never appears"},
        {"library given twice",
         StreamBytes().record(R::BinaryLibrary).i32(2).text("a").record(R::BinaryLibrary).i32(2).text("a").end(),
         "library id 2 appears twice"},
        {"root never given", StreamBytes(3).record(R::BinaryObjectString).i32(1).text("a").end(),
         "the root object 3 never appears"},
        {"text length over 31 bits",
         StreamBytes().record(R::BinaryObjectString).i32(1).raw("\xff\xff\xff\xff\x0f").end(),
         "text length out of range"},
        {"text longer than the input", StreamBytes().record(R::BinaryObjectString).i32(1).raw("\xff\xff\x03").end(),
         "cut short"},
        {"member count beyond the input",
         StreamBytes().record(R::SystemClassWithMembers).i32(1).text("C").i32(0x7FFFFFFF).end(),
         "member count 2147483647 does not fit"},
        {"negative length", StreamBytes().record(R::ArraySingleObject).i32(1).i32(-1).end(), "negative element count"},
        {"values beyond the input",
         StreamBytes().record(R::ArraySinglePrimitive).i32(1).i32(0x7FFFFFFF).u8(kInt32).end(),
         "array of 2147483647 values does not fit"},
        {"unknown primitive type", StreamBytes().record(R::ArraySinglePrimitive).i32(1).i32(1).u8(17).end(),
         "unknown primitive type 17"},
        {"unknown member kind",
         StreamBytes().record(R::SystemClassWithMembersAndTypes).i32(1).text("C").i32(1).text("m").u8(8).end(),
         "unknown member type kind 8"},
        {"null run past the end",
         objectArrayHolding(StreamBytes::fragment().record(R::ObjectNullMultiple256).u8(2).bytes()),
         "run of 2 nulls is longer than the 1 elements left"},
        {"empty null run", objectArrayHolding(StreamBytes::fragment().record(R::ObjectNullMultiple).i32(0).bytes()),
         "empty run of nulls"},
        {"rank 0", StreamBytes().record(R::BinaryArray).i32(1).u8(0).i32(0).end(), "array rank 0 out of range"},
        {"too many elements", StreamBytes().record(R::BinaryArray).i32(1).u8(2).i32(2).i32(0x10000).i32(0x10000).end(),
         "array too large"},
        {"unknown array shape", StreamBytes().record(R::BinaryArray).i32(1).u8(6).end(), "unknown array shape 6"},
        {"malformed character",
         objectArrayHolding(StreamBytes::fragment().record(R::MemberPrimitiveTyped).u8(3).u8(0x80).bytes()),
         "malformed character"},
        {"nested too deeply", deep, "objects nested too deeply"},
        {"no message end", StreamBytes().record(R::BinaryObjectString).i32(1).text("a").bytes(), "cut short"},
        {"data after the message end", StreamBytes().record(R::BinaryObjectString).i32(1).text("a").end() + "x",
         "data after the message end at byte 25"},
    };
    for (const auto& c : cases) {
        // Names the failing case, since the expectation below sits in a shared helper and would
        // look the same for each of them.
        SCOPED_TRACE(c.name);
        // The message is matched as a substring, so a case may give just the part that identifies
        // its fault. An exception of a type other than NrbfError fails the test.
        testing::expectErrorContaining<NrbfError>([&] { readGraph(c.bytes); }, c.message);
    }
}

}  // namespace
}  // namespace orchard::game::nrbf
