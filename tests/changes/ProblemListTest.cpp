/*
 * Checks a list that counts every problem added but keeps only a limited number of them. The
 * problems arrive out of order and must come back by file, then line, then order of finding,
 * whatever was dropped on the way.
 */
#include "changes/ProblemList.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

EditProblem At(const char* file, int line, const char* message) {
    return {{QString::fromLatin1(file), line}, QString::fromLatin1(message)};
}

QStringList Texts(const std::vector<EditProblem>& problems) {
    QStringList texts;
    for (const EditProblem& problem : problems) {
        texts.append(problem.Text());
    }
    return texts;
}

TEST(ProblemListTest, ListsTheFirstByFileLineAndFindingOrderAndCountsTheRest) {
    ProblemList list(3);
    list.Add(1, At("b.csv", 1, "later file"));
    list.Add(0, At("a.json", 9, "late line"));
    list.Add(0, At("a.json", 4, "first on line 4"));
    list.Add(0, At("a.json", 4, "second on line 4"));
    list.Add(0, At("a.json", 2, "found last, listed first"));
    EXPECT_EQ(list.Count(), 5u);
    EXPECT_EQ(Texts(list.Listed()),
              QStringList({"a.json:2: found last, listed first", "a.json:4: first on line 4",
                           "a.json:4: second on line 4"}));
}

TEST(ProblemListTest, AMillionProblemsKeepOnlyTheListedOnes) {
    ProblemList list(kMaxListedProblems);
    // Going down from the last line makes each new problem belong before those already kept;
    // keeping the first ones found would leave the highest lines.
    for (int line = 1'000'000; line > 0; --line) {
        list.Add(0, At("big.json", line, "unknown field"));
    }
    EXPECT_EQ(list.Count(), 1'000'000u);
    const std::vector<EditProblem> listed = list.Listed();
    ASSERT_EQ(listed.size(), kMaxListedProblems);
    EXPECT_EQ(listed.front().origin.line, 1);
    EXPECT_EQ(listed.back().origin.line, 100);
}

}  // namespace
