// The Tables view's monsters sheet: filling it, and refreshing it after one edit, each beside a
// table view over a trivial model of the same size doing the same.
#include "bench/BenchImage.h"
#include "changes/GameTable.h"
#include "document/RomDocument.h"
#include "tables/GameTableModel.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 300;
constexpr int kEditedMonster = 80;

// As many rows and columns as the monsters table with the same row labels, each cell the same
// short text.
class TrivialModel : public QAbstractTableModel {
public:
    explicit TrivialModel(const GameTableModel& sized)
        : rows_(sized.rowCount()), columns_(sized.columnCount()) {
        for (int row = 0; row < rows_; ++row) {
            labels_.append(sized.LabelAt(row));
        }
    }
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns_;
    }
    [[nodiscard]] QVariant data(const QModelIndex& /*index*/, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("3C")) : QVariant();
    }
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override {
        if (role == Qt::DisplayRole && orientation == Qt::Vertical) {
            return labels_.value(section);
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    void Touch(int row) { emit dataChanged(index(row, 0), index(row, columns_ - 1)); }

private:
    int rows_;
    int columns_;
    QStringList labels_;
};

const GameTable& Monsters() {
    return *FindGameTable(u"monsters");
}

// A view showing `model` as the sheet shows it, painted once.
void ShowIn(QTableView& view, QAbstractItemModel& model) {
    view.resize(kViewWidth, kViewHeight);
    view.setModel(&model);
    view.resizeColumnsToContents();
    benchmark::DoNotOptimize(view.grab());
}

void BM_FillMonstersSheet(benchmark::State& state) {
    LoadBenchImage();
    RomDocument document;
    for (auto _ : state) {
        GameTableModel model(Monsters(), document);
        QTableView view;
        ShowIn(view, model);
    }
}
BENCHMARK(BM_FillMonstersSheet)->Unit(benchmark::kMillisecond);

void BM_FillMonstersSheet_Baseline(benchmark::State& state) {
    LoadBenchImage();
    RomDocument document;
    const GameTableModel sized(Monsters(), document);
    for (auto _ : state) {
        TrivialModel model(sized);
        QTableView view;
        ShowIn(view, model);
    }
}
BENCHMARK(BM_FillMonstersSheet_Baseline)->Unit(benchmark::kMillisecond);

// One HP edit made and recorded, then the view repainted.
void BM_RefreshMonstersSheet(benchmark::State& state) {
    LoadBenchImage();
    RomDocument document;
    GameTableModel model(Monsters(), document);
    QTableView view;
    ShowIn(view, model);
    const int hp = Monsters().FieldIndex(u"HP");
    std::uint8_t value = 0;
    for (auto _ : state) {
        if (!model.setData(model.index(kEditedMonster, hp), QString::number(++value, 16),
                           Qt::EditRole)) {
            state.SkipWithError("the edit was refused");
        }
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_RefreshMonstersSheet)->Unit(benchmark::kMillisecond);

void BM_RefreshMonstersSheet_Baseline(benchmark::State& state) {
    LoadBenchImage();
    RomDocument document;
    const GameTableModel sized(Monsters(), document);
    TrivialModel model(sized);
    QTableView view;
    ShowIn(view, model);
    for (auto _ : state) {
        model.Touch(kEditedMonster);
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_RefreshMonstersSheet_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
