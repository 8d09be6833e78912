/*
 * Keeps the earliest problems by place in a heap of limited size. Add fills it, then lets a
 * newcomer replace the front only when it comes before it. Listed sorts a copy, so the heap stays
 * valid for further Adds.
 */
#include "changes/ProblemList.h"

#include <algorithm>
#include <tuple>

QString EditOrigin::Text() const {
    return QStringLiteral("%1:%2").arg(file).arg(line);
}

QString EditProblem::Text() const {
    return origin.Text() + QStringLiteral(": ") + message;
}

bool ProblemList::Before(const Kept& a, const Kept& b) {
    return std::tie(a.file, a.problem.origin.line, a.found) <
           std::tie(b.file, b.problem.origin.line, b.found);
}

void ProblemList::Add(qsizetype file, EditProblem problem) {
    // The running count doubles as the tie-breaker for problems on the same line.
    Kept kept{file, count_++, std::move(problem)};
    if (kept_.size() < most_) {
        kept_.push_back(std::move(kept));
        std::push_heap(kept_.begin(), kept_.end(), Before);
    } else if (!kept_.empty() && Before(kept, kept_.front())) {
        std::pop_heap(kept_.begin(), kept_.end(), Before);
        kept_.back() = std::move(kept);
        std::push_heap(kept_.begin(), kept_.end(), Before);
    }
}

std::vector<EditProblem> ProblemList::Listed() const {
    std::vector<Kept> sorted = kept_;
    std::sort(sorted.begin(), sorted.end(), Before);
    std::vector<EditProblem> listed;
    listed.reserve(sorted.size());
    for (Kept& kept : sorted) {
        listed.push_back(std::move(kept.problem));
    }
    return listed;
}
