#pragma once

#include <QString>

#include <cstddef>
#include <vector>

struct EditOrigin {
    QString file;
    int line = 0;

    // "FILE:LINE"
    [[nodiscard]] QString Text() const;
};

struct EditProblem {
    EditOrigin origin;
    QString message;

    // "FILE:LINE: message"
    [[nodiscard]] QString Text() const;
};

// The most problems an import lists; the rest are counted.
constexpr std::size_t kMaxListedProblems = 100;

// The problems of an import, in the order of their places (the file's position among the files
// read, then the line, then the order they were found), keeping only the first `most` of them and
// counting the rest: a file of a million faults costs no more memory than `most` of them.
class ProblemList {
public:
    explicit ProblemList(std::size_t most) : most_(most) {}

    void Add(qsizetype file, EditProblem problem);

    // Every problem added, listed or not.
    [[nodiscard]] std::size_t Count() const { return count_; }
    // The first problems by place, at most `most`, in that order.
    [[nodiscard]] std::vector<EditProblem> Listed() const;

private:
    struct Kept {
        qsizetype file;
        std::size_t found;
        EditProblem problem;
    };
    [[nodiscard]] static bool Before(const Kept& a, const Kept& b);

    std::size_t most_;
    std::size_t count_ = 0;
    std::vector<Kept> kept_;  // a heap whose front is the last kept by place
};
