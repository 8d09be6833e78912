#include "changes/JsonLineIndex.h"

#include <gtest/gtest.h>

namespace {

struct Lines {
    const char* text;
    int lineOfA;  // the line of the top object's member "a"; 1 when it is not found
};

// Text the JSON reader refuses is never given to the index, but the index reads any bytes
// without harm.
TEST(JsonLineIndexTest, ReadsAnyTextWithoutHarm) {
    const Lines cases[] = {
        {"\xEF\xBB\xBF{\n\"a\": 1}", 2},
        {"}\n]\n:\n,\n{\n\"a\": 1}", 6},
        {"\xEF\xBB\xBF\"a\":\n{}", 1},
        {"x{\n\"a\": 1}", 2},
        {"{\"a", 1},
        {"{\"\\", 1},
        {"[[[[", 1},
        {"::", 1},
        {"", 1},
    };
    for (const Lines& c : cases) {
        const JsonLineIndex index(c.text);
        EXPECT_EQ(index.Line(JsonLineIndex::Member(JsonLineIndex::kTop, u"a")), c.lineOfA)
            << c.text;
    }
}

}  // namespace
